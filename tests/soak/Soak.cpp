// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "Soak.h"

#include <QColor>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

constexpr QRect Picture(0, 0, 740, 693);
// A tick that fails stops at the first symbol and is quick; the tick before
// it may be slow, with a wide pen over many symbols.
constexpr int MessageQuietMilliseconds = 500;
// Above this many symbols, large scales and wide pens make ticks slow
// enough (a wide pen filling the picture takes about half a millisecond a
// line) that a message comes later than the soak waits for it.
constexpr std::int64_t ManySymbols = 20;
constexpr int SmallValue = 4;
// How long a message for a bad text may take at most.
constexpr int ReportLimitMilliseconds = 10000;
// How long the program may take to handle the keys of a text once they are
// all sent.
constexpr int CatchUpLimitMilliseconds = 30000;
// The program gives its free heap pages back a quarter of a second after
// the last input; its memory is read after twice that.
constexpr int RestMilliseconds = 500;

// A text every prefix of which is an integer too, so that typing it can
// never pass through a failing text.
bool EveryPrefixValid(const QString& text)
{
    return !text.isEmpty() && text.size() <= 9
        && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

Soak::Soak(const SoakOptions& options)
    : options_(options)
    , program_(xdotool_)
    , window_(program_, xdotool_)
    , probe_(program_, window_, options.FailurePicture)
    , random_(options.Seed)
{
    texts_[0] = BoxText{QStringLiteral("1"), TextValidity::Valid};
    texts_[1] = BoxText{QStringLiteral("1"), TextValidity::Valid};
}

bool Soak::Failure(const QString& what)
{
    failures_.append(what);
    std::fprintf(stderr, "soak: FAILED after %.1f s: %s\n", clock_.elapsed() / 1000.0, qPrintable(what));
    return false;
}

bool Soak::Run()
{
    clock_.start();
    if (!options_.TracePath.isEmpty()) {
        trace_.setFileName(options_.TracePath);
        if (!trace_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            Failure(QStringLiteral("cannot write the trace to ") + options_.TracePath);
            PrintFigures();
            return false;
        }
    }
    if (!program_.Start(options_.Program, options_.ProgramLog)) {
        Failure(program_.Error());
        PrintFigures();
        return false;
    }
    Describe(QStringLiteral("warm-up"));
    const bool warmedUp = WarmUpTour();
    WriteTrace();
    if (!warmedUp) {
        PrintFigures();
        return false;
    }
    const qint64 end = qint64(options_.Seconds) * 1000;
    const qint64 warmUpEnd = qint64(options_.Seconds * options_.WarmUpShare * 1000);
    qint64 nextProbe = qint64(options_.ProbeIntervalSeconds) * 1000;
    while (clock_.elapsed() < end && failures_.isEmpty()) {
        if (clock_.elapsed() >= nextProbe) {
            nextProbe += qint64(options_.ProbeIntervalSeconds) * 1000;
            if (Probe() && !figures_.MemoryAfterWarmUp && clock_.elapsed() >= warmUpEnd) {
                figures_.MemoryAfterWarmUp = memory_;
                figures_.PartsAfterWarmUp = memoryParts_;
            }
        } else {
            Step();
        }
        WriteTrace();
        if (failures_.isEmpty() && !program_.Alive())
            Failure(QStringLiteral("the program ended"));
    }
    if (failures_.isEmpty() && Probe()) {
        figures_.MemoryAtEnd = memory_;
        figures_.PartsAtEnd = memoryParts_;
    }
    if (figures_.MemoryAfterWarmUp && figures_.MemoryAtEnd) {
        const auto before = double(*figures_.MemoryAfterWarmUp);
        const double growth = 100.0 * (double(*figures_.MemoryAtEnd) - before) / before;
        if (growth > options_.GrowthLimitPercent)
            Failure(QStringLiteral("resident memory grew by %1 % after the warm-up, more than %2 %")
                        .arg(growth, 0, 'f', 1)
                        .arg(options_.GrowthLimitPercent));
    }
    if (failures_.isEmpty())
        Exit();
    PrintFigures();
    program_.Stop();
    return failures_.isEmpty();
}

bool Soak::Exit()
{
    // "Выход" at last: the run must end cleanly, and a build with the leak
    // checker reports what was never freed.
    ++figures_.MenuChoices;
    if (!window_.Choose(MenuCommand::Exit))
        return Failure(window_.Error());
    constexpr int ExitLimitMilliseconds = 30000;
    const std::optional<int> status = program_.WaitForExit(ExitLimitMilliseconds);
    figures_.ExitStatus = status;
    if (!status)
        return Failure(QStringLiteral("the program did not end normally after Выход"));
    if (*status != 0)
        return Failure(QStringLiteral("the program ended with status %1 after Выход").arg(*status));
    return true;
}

bool Soak::WarmUpTour()
{
    // Every window and dialog once, a picture full of numbered symbols, and
    // messages with every kind of character and a very long text, so that
    // what the program allocates once for each of them (windows, rendered
    // numbers, glyphs) is in the memory figure taken after the warm-up.
    figures_.MenuChoices += 3;
    figures_.Clicks += 2;
    const bool toured = window_.Choose(MenuCommand::About) && window_.MoveAboutWindowAway() && Colour(true, false)
        && Colour(false, true) && window_.Choose(MenuCommand::Add) && window_.Choose(MenuCommand::Delete);
    model_.Add();
    model_.Delete(DeleteVariant::Menu);
    if (!toured)
        return Failure(window_.Error());
    const BoxText one{QStringLiteral("1"), TextValidity::Valid};
    if (!TypeText(ValueBox::Scale, one) || !TypeText(ValueBox::Width, one))
        return false;
    constexpr int Full = 1000;
    for (int add = 0; add < Full; ++add)
        model_.Add();
    // Room for the ticks to draw every number before the table empties.
    if (!window_.Click(PanelButton::Add, Full) || !CheckForMessageBoxes())
        return Failure(window_.Error());
    NoteCounters();
    QThread::msleep(500);
    // The widest pen the run draws a full picture with: its redraw keeps
    // the largest buffers, which later redraws reuse.
    const BoxText widest{QString::number(SmallValue), TextValidity::Valid};
    if (!TypeText(ValueBox::Scale, widest) || !TypeText(ValueBox::Width, widest))
        return false;
    QThread::msleep(500);
    if (!TypeText(ValueBox::Scale, one) || !TypeText(ValueBox::Width, one))
        return false;
    for (int step = 0; step < Full; ++step)
        model_.Delete(DeleteVariant::Button);
    if (!window_.Click(PanelButton::Delete, Full))
        return Failure(window_.Error());
    NoteCounters();
    if (!TypeText(ValueBox::Scale, {QString(1000, u'w'), TextValidity::Invalid}) || !TypeText(ValueBox::Scale, one))
        return false;
    // With a symbol on the table the message comes at the first bad key and
    // takes the keys after it, so the characters of other scripts rarely
    // reach the box; their first showing loads fallback fonts, shaping code
    // and Qt's gamma table for text. Typed while the table is empty,
    // the whole texts stay in the boxes, and each comes up in its message
    // once a symbol is back. Typed on their own and slowly, fewer of the
    // other scripts' characters are lost on the way.
    constexpr int Rounds = 3;
    for (int round = 0; round < Rounds; ++round) {
        const ValueBox first = round % 2 == 0 ? ValueBox::Scale : ValueBox::Width;
        const ValueBox second = round % 2 == 0 ? ValueBox::Width : ValueBox::Scale;
        ++figures_.MenuChoices;
        ++figures_.Clicks;
        if (!window_.Choose(MenuCommand::Delete))
            return Failure(window_.Error());
        model_.Delete(DeleteVariant::Menu);
        if (!TypeText(first, random_.EveryCharacter())
            || !TypeText(second, random_.EveryOtherScriptCharacter(), TypingPace::Slow))
            return false;
        model_.Add();
        if (!window_.Click(PanelButton::Add) || !CheckForMessageBoxes(MessageQuietMilliseconds))
            return failures_.isEmpty() ? Failure(window_.Error()) : false;
        if (!TypeText(ValueBox::Scale, one) || !TypeText(ValueBox::Width, one))
            return false;
    }
    return CheckForMessageBoxes();
}

bool Soak::Step()
{
    const int choice = random_.Between(0, 77);
    bool done = true;
    if (choice < 34 && model_.Count == ManySymbols && !KeepTicksShort())
        return false;
    if (choice < 12) {
        ++figures_.Clicks;
        Describe(QStringLiteral("click Add"));
        done = window_.Click(PanelButton::Add);
        model_.Add();
    } else if (choice < 22 && model_.Count > -30) {
        ++figures_.Clicks;
        Describe(QStringLiteral("click Delete"));
        done = window_.Click(PanelButton::Delete);
        model_.Delete(DeleteVariant::Button);
    } else if (choice < 28) {
        ++figures_.MenuChoices;
        Describe(QStringLiteral("menu Add"));
        done = window_.Choose(MenuCommand::Add);
        model_.Add();
    } else if (choice < 34 && model_.Count > -30) {
        ++figures_.MenuChoices;
        Describe(QStringLiteral("menu Delete"));
        done = window_.Choose(MenuCommand::Delete);
        model_.Delete(DeleteVariant::Menu);
    } else if (choice < 54) {
        done = RandomDrag();
    } else if (choice < 72) {
        return TypeRandomText();
    } else if (choice < 74) {
        done = Colour(random_.Chance(0.5), random_.Chance(0.5));
    } else if (choice < 75) {
        ++figures_.MenuChoices;
        Describe(QStringLiteral("menu About"));
        done = window_.Choose(MenuCommand::About) && window_.MoveAboutWindowAway();
    } else {
        done = Burst();
    }
    NoteCounters();
    if (!done)
        return failures_.isEmpty() ? Failure(window_.Error()) : false;
    return CheckForMessageBoxes();
}

bool Soak::TypeText(ValueBox box, const BoxText& text, TypingPace pace)
{
    const int index = box == ValueBox::Scale ? 0 : 1;
    const std::optional<BoxText> previous = texts_[index];
    ++figures_.TextsTyped;
    Describe(QStringLiteral("type %1 %2 characters '%3'")
                 .arg(box == ValueBox::Scale ? u"scale" : u"width")
                 .arg(text.Text.size())
                 .arg(text.Text.left(24)));
    const int delay = pace == TypingPace::Slow ? 20 : text.Text.size() > 100 ? 1 : 3;
    if (!window_.Type(box, text.Text, delay))
        return Failure(window_.Error());
    // Its message box, if any, comes only after the program has got to the
    // keys; waiting for it from when xdotool returns may be too early.
    if (!program_.CaughtUp(CatchUpLimitMilliseconds))
        return Failure(QStringLiteral("the program had not handled the keys of '%1' after %2 s")
                           .arg(text.Text.left(40))
                           .arg(CatchUpLimitMilliseconds / 1000));
    const int boxes = window_.CloseMessageBoxes(MessageQuietMilliseconds);
    if (boxes < 0)
        return Failure(window_.Error());
    figures_.MessageBoxes += boxes;
    boxesForCurrentTexts_ = boxes;
    // A box that came up half-way took the rest of the keys: what the box
    // holds now is not known. Under a window manager the message box has
    // the focus then, a space or Return among the keys closes it, and the
    // keys after that go on into whichever box has the focus: the other
    // one too (after a Tab).
    if (boxes == 0) {
        texts_[index] = text;
    } else {
        texts_[0].reset();
        texts_[1].reset();
    }

    const std::optional<BoxText>& other = texts_[1 - index];
    if (boxes > 0 && EveryPrefixValid(text.Text) && other && other->Validity == TextValidity::Valid)
        return Failure(
            QStringLiteral("a message box for the integers '%1' and '%2'").arg(text.Text, other->Text.left(40)));
    const bool changed = previous && previous->Text != text.Text;
    if (boxes == 0 && text.Validity == TextValidity::Invalid && changed && model_.Count >= 1) {
        // The message comes after the tick that failed; give a busy program
        // time before calling it missing.
        const int late = window_.WaitForMessageBoxes(ReportLimitMilliseconds);
        if (late <= 0)
            return Failure(QStringLiteral("no message box for the bad text '%1'").arg(text.Text.left(40)));
        figures_.MessageBoxes += late;
        boxesForCurrentTexts_ = late;
    }
    return true;
}

bool Soak::TypeRandomText()
{
    const bool scale = random_.Chance(0.5);
    const BoxText text = random_.Text(model_.Count > ManySymbols ? ValueRange::Small : ValueRange::Any);
    return TypeText(scale ? ValueBox::Scale : ValueBox::Width, text);
}

bool Soak::CheckForMessageBoxes(int waitMilliseconds)
{
    int boxes = 0;
    if (waitMilliseconds > 0) {
        boxes = window_.WaitForMessageBoxes(waitMilliseconds);
        if (boxes == 0)
            return true;
    } else {
        if (program_.MessageBoxes().isEmpty())
            return true;
        boxes = window_.CloseMessageBoxes(MessageQuietMilliseconds / 2);
    }
    if (boxes < 0)
        return Failure(window_.Error());
    figures_.MessageBoxes += boxes;
    const bool bothValid = texts_[0] && texts_[0]->Validity == TextValidity::Valid && texts_[1]
        && texts_[1]->Validity == TextValidity::Valid;
    if (bothValid)
        return Failure(QStringLiteral("a message box although both texts are integers"));
    // The first report may come late: a bad text typed while there was no
    // symbol fails once a symbol is back.
    if (boxesForCurrentTexts_ > 0 || boxes > 1)
        return Failure(QStringLiteral("the message box came again for texts already reported"));
    boxesForCurrentTexts_ = boxes;
    return true;
}

bool Soak::RandomDrag()
{
    ++figures_.Drags;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect window = program_.WindowOnScreen();
    const auto anyPoint = [&] {
        if (random_.Chance(0.6))
            return random_.PointIn(Picture.adjusted(2, 2, -2, -2));
        QPoint onScreen = random_.PointIn(screen);
        for (int attempt = 0; attempt < 20 && window.contains(onScreen); ++attempt)
            onScreen = random_.PointIn(screen);
        return onScreen - program_.InPicture({});
    };
    QPoint end = anyPoint();
    for (int attempt = 0; attempt < 50 && LivenessProbe::ReachesZone(end); ++attempt)
        end = anyPoint();
    if (LivenessProbe::ReachesZone(end))
        end = LivenessProbe::Parking();

    DragPlan plan;
    const int button = random_.Between(0, 19);
    plan.Button = button < 15 ? 1 : button < 17 ? 3 : button < 18 ? 2 : 0;
    static const QStringList modifiers = {u"ctrl"_s, u"shift"_s, u"alt"_s, u"ctrl+shift"_s};
    if (random_.Chance(0.25))
        plan.Modifiers = modifiers.at(random_.Between(0, 3));
    plan.DoubleClick = plan.Button != 0 && random_.Chance(0.05);
    plan.Path.append(program_.InPicture(random_.PointIn(Picture.adjusted(2, 2, -2, -2))));
    for (int step = random_.Between(0, 8); step > 0; --step)
        plan.Path.append(program_.InPicture(anyPoint()));
    plan.Path.append(program_.InPicture(end));
    Describe(QStringLiteral("drag with button %1%2%3 through %4 points")
                 .arg(plan.Button)
                 .arg(plan.Modifiers.isEmpty() ? QString() : u" and "_s + plan.Modifiers,
                      plan.DoubleClick ? u", double click"_s : QString())
                 .arg(plan.Path.size()));
    return window_.Drag(plan);
}

bool Soak::Colour(bool object, bool fromMenu)
{
    ++figures_.Dialogs;
    const bool opened = fromMenu ? window_.Choose(object ? MenuCommand::ObjectColour : MenuCommand::BackgroundColour)
                                 : window_.Click(object ? PanelButton::ObjectColour : PanelButton::BackgroundColour);
    std::optional<QString> html;
    if (random_.Chance(0.7))
        html = random_.HtmlColour();
    Describe(
        QStringLiteral("colour %1 from the %2, %3")
            .arg(object ? u"symbols" : u"background", fromMenu ? u"menu" : u"panel", html.value_or(u"cancelled"_s)));
    if (!opened || !window_.AnswerColourDialog(html))
        return false;
    QRgb& dialogColour = object ? model_.ObjectDialogColour : model_.BackDialogColour;
    if (html)
        dialogColour = QColor(*html).rgb();
    (object ? model_.ObjectColour : model_.BackColour) = dialogColour;
    return true;
}

bool Soak::Burst()
{
    ++figures_.Clicks;
    if (model_.Count <= 0 || random_.Chance(0.5)) {
        const int adds = random_.Chance(0.15) ? 1010 : random_.Between(20, 300);
        if (model_.Count + adds > ManySymbols && !KeepTicksShort())
            return false;
        // The Add that brings the first symbol back may bring the message
        // for a bad text too, and its modal box would take the clicks after
        // it: close the box before going on.
        const int toFirst = static_cast<int>(std::clamp<std::int64_t>(1 - model_.Count, 0, adds));
        if (toFirst > 0) {
            for (int add = 0; add < toFirst; ++add)
                model_.Add();
            if (!window_.Click(PanelButton::Add, toFirst) || !CheckForMessageBoxes(MessageQuietMilliseconds))
                return false;
        }
        Describe(QStringLiteral("burst of %1 Add").arg(adds));
        for (int add = toFirst; add < adds; ++add)
            model_.Add();
        return toFirst == adds || window_.Click(PanelButton::Add, adds - toFirst);
    }
    const int deletes = random_.Between(20, 300);
    Describe(QStringLiteral("burst of %1 Delete").arg(deletes));
    for (int step = 0; step < deletes; ++step)
        model_.Delete(DeleteVariant::Button);
    return window_.Click(PanelButton::Delete, deletes);
}

bool Soak::KeepTicksShort()
{
    // A failing text ends every tick at the first symbol; an integer must
    // be small.
    const BoxText one{QStringLiteral("1"), TextValidity::Valid};
    for (const ValueBox box : {ValueBox::Scale, ValueBox::Width}) {
        const std::optional<BoxText>& text = texts_[box == ValueBox::Scale ? 0 : 1];
        bool decimal = false;
        const int value = text ? text->Text.trimmed().toInt(&decimal) : 0;
        const bool small = text
            && (text->Validity == TextValidity::Invalid
                || (text->Validity == TextValidity::Valid && decimal && value <= SmallValue));
        if (!small && !TypeText(box, one))
            return false;
    }
    return true;
}

bool Soak::Probe()
{
    Describe(QStringLiteral("probe"));
    // Scale and width 1, typed until both boxes are known to hold them.
    const BoxText one{QStringLiteral("1"), TextValidity::Valid};
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!TypeText(ValueBox::Scale, one) || !TypeText(ValueBox::Width, one))
            return false;
        if (texts_[0] && texts_[1])
            break;
    }
    if (!texts_[0] || !texts_[1])
        return Failure(QStringLiteral("the boxes would not take the text 1"));
    if (const std::optional<QString> failed = probe_.Run(model_))
        return Failure(*failed);
    if (!CheckForMessageBoxes())
        return false;
    ++figures_.ProbesPassed;
    // The program at rest, once its heap trim after the last input is done.
    QThread::msleep(RestMilliseconds);
    memory_ = program_.ResidentKiB();
    memoryParts_ = program_.ResidentParts();
    if (memory_) {
        figures_.MemoryPeak = std::max(figures_.MemoryPeak, *memory_);
        figures_.MemorySamples.append(*memory_);
    }
    return true;
}

void Soak::PrintFigures()
{
    figures_.EventsSent = xdotool_.EventsSent();
    figures_.Print(clock_.elapsed() / 1000.0, options_.Seed, options_.WarmUpShare, options_.GrowthLimitPercent);
}

void Soak::NoteCounters()
{
    figures_.LowestCount = std::min(figures_.LowestCount, model_.Count);
    figures_.HighestCount = std::max(figures_.HighestCount, model_.Count);
    figures_.LowestLastIndex = std::min(figures_.LowestLastIndex, model_.LastIndex);
}

void Soak::Describe(const QString& what)
{
    if (trace_.isOpen())
        actionParts_.append(what);
}

void Soak::WriteTrace()
{
    if (!trace_.isOpen())
        return;
    const std::optional<MemoryParts> parts = program_.ResidentParts();
    const QString line = QStringLiteral("%1 %2 anonymous %3 files %4 shared %5: %6\n")
                             .arg(QDateTime::currentMSecsSinceEpoch() / 1000.0, 0, 'f', 3)
                             .arg(clock_.elapsed() / 1000.0, 0, 'f', 3)
                             .arg(parts ? parts->Anonymous : -1)
                             .arg(parts ? parts->Files : -1)
                             .arg(parts ? parts->Shared : -1)
                             .arg(actionParts_.join(u"; "_s));
    trace_.write(line.toUtf8());
    trace_.flush();
    actionParts_.clear();
}
