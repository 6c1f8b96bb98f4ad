// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "RandomRun.h"
#include "Redraw.h"
#include "RedrawCycle.h"
#include "RedrawInputs.h"
#include "SysUtils.h"
#include "TBitmap.h"

#include <QImage>
#include <QTest>

#include <array>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

// What a redraw reads, compared: equal inputs let a tick be skipped, and
// inputs the same but for the newest symbol let it draw only that one, so a
// difference missed here is a stale picture.
class TestRedrawInputs final : public QObject {
    Q_OBJECT
private slots:
    void comparesWhatARedrawReads_data();
    void comparesWhatARedrawReads();
    void equalInputsRecordEqualLists_data();
    void equalInputsRecordEqualLists();
};

namespace {

struct Reading {
    TObjectTable table;
    QString scale = u"1"_s;
    QString width = u"1"_s;
    int penWidth = 1;
    TColor textColour = clBlack;
};

using Change = std::function<void(Reading&)>;

// Three symbols, the newest at (300, 100).
Reading ThreeSymbols()
{
    Reading reading;
    reading.table.Initialise();
    reading.table.Add();
    reading.table.Add();
    for (int symbol = 1; symbol <= 3; ++symbol) {
        reading.table.PosX.Set(symbol, 100 * symbol);
        reading.table.PosY.Set(symbol, 100);
    }
    return reading;
}

RedrawInputs Read(const Reading& reading)
{
    TCanvas canvas(QImage(8, 8, QImage::Format_RGB32));
    canvas.Pen.Width = reading.penWidth;
    canvas.Font.Color = reading.textColour;
    return RedrawInputs::Of(canvas, reading.table, reading.scale, reading.width);
}

} // namespace

Q_DECLARE_METATYPE(Change)

void TestRedrawInputs::comparesWhatARedrawReads_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("equal");
    QTest::addColumn<bool>("sameButNewest");
    QTest::newRow("nothing") << Change([](Reading&) {}) << true << true;
    QTest::newRow("newest moved") << Change([](Reading& r) { r.table.PosX.Set(3, 310); }) << false << true;
    QTest::newRow("older moved") << Change([](Reading& r) { r.table.PosY.Set(2, 140); }) << false << false;
    QTest::newRow("unused slot changed") << Change([](Reading& r) { r.table.PosX.Set(4, 7); }) << true << true;
    QTest::newRow("symbol added") << Change([](Reading& r) { r.table.Add(); }) << false << false;
    QTest::newRow("scale text") << Change([](Reading& r) { r.scale = u"2"_s; }) << false << false;
    QTest::newRow("width text") << Change([](Reading& r) { r.width = u" 1"_s; }) << false << false;
    QTest::newRow("pen width left by the last redraw") << Change([](Reading& r) { r.penWidth = 4; }) << false << false;
    QTest::newRow("symbol colour") << Change([](Reading& r) { r.table.ObjectColor = clRed; }) << false << false;
    QTest::newRow("background") << Change([](Reading& r) { r.table.BackColor = 0x123456; }) << false << false;
    QTest::newRow("font colour") << Change([](Reading& r) { r.textColour = clRed; }) << false << false;
}

namespace {

// A random table, box texts and canvas, and what a redraw of them records.
struct State {
    TObjectTable Table;
    QString Scale = u"1"_s;
    QString Width = u"1"_s;
    CanvasProperties Canvas;
};

// What changes between two readings: some of what a redraw reads, some of
// what it does not read or sets itself first.
enum class Step : quint32 {
    Add,
    Delete,
    MoveNewest,
    MoveOlder,
    SetUnusedSlot,
    Scale,
    Width,
    ObjectColour,
    BackColour,
    PenWidth,
    PenColour,
    BrushColour,
    FontHeight,
    FontName,
    FontColour,
    Palette,
    Kinds,
};

QString Apply(State& state, const RandomStep& step)
{
    QRandomGenerator random = step.Choices();
    static const std::array<QString, 6> texts{u"1"_s, u"2"_s, u"0"_s, u"-2"_s, u"x"_s, u"3"_s};
    static const std::array<TColor, 5> colours{clBlack, clWhite, clRed, clWindowText, clBtnFace};
    static const std::array<QString, 3> faces{u"MS Sans Serif"_s, u"DejaVu Serif"_s, u"DejaVu Sans Mono"_s};
    TObjectTable& table = state.Table;
    const auto pick = [&](const auto& values) { return values[random.bounded(int(values.size()))]; };
    switch (Step(step.Kind)) {
    case Step::Add: table.Add(); return u"add"_s;
    case Step::Delete: table.Delete(DeleteVariant::Menu); return u"delete"_s;
    case Step::MoveNewest:
        table.Drag(random.bounded(-50, 300), random.bounded(-50, 200), ssLeft);
        return u"move the newest"_s;
    case Step::MoveOlder: {
        const int slot = random.bounded(1, std::max(table.ObjectCount, 1) + 1);
        table.PosX.Set(slot, random.bounded(-50, 300));
        return u"move symbol %1"_s.arg(slot);
    }
    case Step::SetUnusedSlot: {
        const int slot = std::max(table.ObjectCount, 0) + 1 + random.bounded(3);
        table.PosY.Set(slot, random.bounded(300));
        return u"write slot %1, past the count"_s.arg(slot);
    }
    case Step::Scale: state.Scale = pick(texts); return u"scale '%1'"_s.arg(state.Scale);
    case Step::Width: state.Width = pick(texts); return u"width '%1'"_s.arg(state.Width);
    case Step::ObjectColour: table.ObjectColor = pick(colours); return u"object colour"_s;
    case Step::BackColour: table.BackColor = pick(colours); return u"background colour"_s;
    case Step::PenWidth: state.Canvas.Pen.Width = random.bounded(6); return u"pen width"_s;
    case Step::PenColour: state.Canvas.Pen.Color = pick(colours); return u"pen colour"_s;
    case Step::BrushColour: state.Canvas.Brush.Color = pick(colours); return u"brush colour"_s;
    case Step::FontHeight: state.Canvas.Font.Height = -random.bounded(8, 20); return u"font height"_s;
    case Step::FontName: state.Canvas.Font.Name = pick(faces); return u"font face"_s;
    case Step::FontColour: state.Canvas.Font.Color = pick(colours); return u"font colour"_s;
    case Step::Palette: state.Canvas.SystemPalette.WindowText = qRgb(random.bounded(256), 0, 0); return u"palette"_s;
    case Step::Kinds: break;
    }
    return {};
}

// What a redraw of the state records on the canvas, set to the state's
// properties whatever it held: one canvas, so that equal texts come out as
// the same masks.
DisplayList Recorded(TCanvas& canvas, const State& state)
{
    static_cast<CanvasProperties&>(canvas) = state.Canvas;
    try {
        const BoxText scale = [&]() -> const QString& { return state.Scale; };
        const BoxText width = [&]() -> const QString& { return state.Width; };
        Redraw(canvas, state.Table, scale, width);
    } catch (const EConvertError&) {
    }
    DisplayList recorded;
    recorded.Append(canvas.Recorded(), 0, canvas.Recorded().Size());
    canvas.Paint();
    return recorded;
}

} // namespace

void TestRedrawInputs::equalInputsRecordEqualLists_data()
{
    QTest::addColumn<quint32>("seed");
    for (const quint32 seed : RandomRun::Seeds(1, 12))
        QTest::newRow(qPrintable(u"seed %1"_s.arg(seed))) << seed;
}

// The inputs are the canvas's properties as a whole, not a list of fields
// kept by hand beside what the redraw reads: over random tables, texts and
// canvases, two equal readings record equal lists, and after a change of
// the font, the pen width or the palette no tick is Unchanged.
void TestRedrawInputs::equalInputsRecordEqualLists()
{
    QFETCH(quint32, seed);
    const PlaySteps play = [](const RandomSteps& steps) -> std::optional<QString> {
        State state;
        state.Table.Initialise();
        TCanvas recorder(QImage(300, 200, QImage::Format_RGB32));
        TBitmap ticked(300, 200);
        RedrawCycle cycle;
        // What the last tick read of the canvas.
        std::optional<CanvasProperties> lastRead;
        for (std::size_t index = 0; index < steps.size(); ++index) {
            const State before = state;
            const QString what = Apply(state, steps[index]);
            const QString where = u"step %1 (%2)"_s.arg(index + 1).arg(what);
            TCanvas& reader = ticked.Canvas();
            static_cast<CanvasProperties&>(reader) = before.Canvas;
            const RedrawInputs first = RedrawInputs::Of(reader, before.Table, before.Scale, before.Width);
            static_cast<CanvasProperties&>(reader) = state.Canvas;
            const RedrawInputs second = RedrawInputs::Of(reader, state.Table, state.Scale, state.Width);
            if (first == second && !(Recorded(recorder, before) == Recorded(recorder, state)))
                return where + u": equal inputs recorded different lists"_s;
            // The tick reads the canvas as the step left it.
            static_cast<CanvasProperties&>(reader) = state.Canvas;
            const TickResult result = cycle.Tick(reader, state.Table, state.Scale, state.Width).Result;
            const bool canvasChanged = lastRead
                && (!(lastRead->Font == state.Canvas.Font) || lastRead->Pen.Width != state.Canvas.Pen.Width
                    || !(lastRead->SystemPalette == state.Canvas.SystemPalette));
            lastRead = state.Canvas;
            if (canvasChanged && result == TickResult::Unchanged)
                return where + u": a changed font, pen width or palette came out Unchanged"_s;
            // What the tick left is the next step's canvas.
            state.Canvas = reader.Properties();
        }
        return std::nullopt;
    };
    const NameStep name = [](const RandomStep& step) {
        State state;
        return Apply(state, step);
    };
    const RandomSteps steps = RandomRun::Draw(seed, 120, quint32(Step::Kinds));
    if (const std::optional<QString> failure = RandomRun::Check(seed, steps, play, name))
        QFAIL(qPrintable(*failure));
}

void TestRedrawInputs::comparesWhatARedrawReads()
{
    QFETCH(Change, change);
    QFETCH(bool, equal);
    QFETCH(bool, sameButNewest);
    const Reading before = ThreeSymbols();
    Reading after = before;
    change(after);
    QCOMPARE(Read(after) == Read(before), equal);
    QCOMPARE(Read(after).SameButNewest(Read(before)), sameButNewest);
}

QTEST_MAIN(TestRedrawInputs)
#include "tst_redraw_inputs.moc"
