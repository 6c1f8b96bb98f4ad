// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
// The window's timer sleeps while nothing changes. These tests drive the
// real window and hold its picture, after every event, against the redraw
// as written run on a surface of its own as a timer that never sleeps
// would run it.
#include "FailedConnections.h"
#include "form1_driver.h"
#include "tst_colour_driver.h"

#include "PaintedRedraw.h"
#include "RandomRun.h"
#include "SysUtils.h"
#include "SystemPalette.h"
#include "TBitmap.h"

#include <QAction>
#include <QRandomGenerator>
#include <QScreen>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

enum class Event {
    PanelAdd,
    MenuAdd,
    PanelDelete,
    MenuDelete,
    Drag,
    ScaleTyped,
    WidthTyped,
    WidthPicked,
    ObjectColourChosen,
    BackgroundColourCancelled,
    WindowTextPaletteChanged,
};

// The redraw as written, ticking over its own surface. Between two events
// of a user, a timer that never sleeps ticks many times; from the second
// tick on, each repeats the one before exactly, so three stand for them all.
class AsWritten final {
public:
    AsWritten(TForm1& form, QSize size)
        : form_(form)
        , bitmap_(size.width(), size.height())
    {
    }

    // The failure message of the last tick, empty when it drew everything.
    QString TicksAfterAnEvent()
    {
        QString failure;
        for (int tick = 0; tick < 3; ++tick) {
            // As the picture area hands its canvas the system colours.
            bitmap_.Canvas().SystemPalette = CurrentSystemColours();
            try {
                PaintedRedraw(
                    bitmap_.Canvas(), ObjectTable,
                    [this, text = QString()]() mutable -> const QString& {
                        return text = form_.ComboBoxEx1->currentText();
                    },
                    [this, text = QString()]() mutable -> const QString& {
                        return text = form_.ComboBoxEx2->currentText();
                    });
                failure.clear();
            } catch (const EConvertError& error) {
                failure = error.Message();
            }
        }
        return failure;
    }

    const QImage& Picture() const { return bitmap_.Image(); }
    int PenWidth() { return bitmap_.Canvas().Pen.Width; }

private:
    TForm1& form_;
    TBitmap bitmap_;
};

class EventSource final {
public:
    explicit EventSource(Form1Driver& driver)
        : driver_(driver)
    {
    }

    static constexpr quint32 Kinds = quint32(Event::WindowTextPaletteChanged) + 1;

    // The event, with the choices of the step's seed.
    void Apply(const RandomStep& step)
    {
        const auto event = static_cast<Event>(step.Kind);
        QRandomGenerator random = step.Choices();
        static const std::array<QString, 9> scales{u"1"_s,   u"2"_s, u"3"_s,  u"0"_s, u"-3"_s,
                                                   u"abc"_s, u""_s,  u" 2"_s, u"7"_s};
        static const std::array<QString, 8> widths{u"1"_s, u"2"_s, u"5"_s, u"0"_s, u"-2"_s, u"x"_s, u"3"_s, u"12"_s};
        static const std::array<QColor, 4> colours{Qt::red, Qt::black, QColor(0x12, 0x34, 0x56), Qt::white};
        static const std::array<QColor, 3> windowTexts{Qt::black, QColor(0x80, 0x00, 0x40), Qt::blue};
        TForm1& form = driver_.Form();
        switch (event) {
        case Event::PanelAdd: QTest::mouseClick(form.Button1, Qt::LeftButton); break;
        case Event::MenuAdd: form.N5->trigger(); break;
        case Event::PanelDelete: QTest::mouseClick(form.Button2, Qt::LeftButton); break;
        case Event::MenuDelete: form.N6->trigger(); break;
        case Event::Drag: {
            // Past the cleared square as well, where older drawings stay.
            const QPoint from(int(random.bounded(form.Image1->width())), int(random.bounded(300)));
            const QPoint to(int(random.bounded(-40, form.Image1->width() + 40)), int(random.bounded(-40, 360)));
            const Qt::MouseButton button = random.bounded(4) == 0 ? Qt::RightButton : Qt::LeftButton;
            driver_.Press(button, from);
            driver_.Move(to);
            driver_.Release(button, to);
            break;
        }
        case Event::ScaleTyped: driver_.Type(*form.ComboBoxEx1, scales[random.bounded(int(scales.size()))]); break;
        case Event::WidthTyped: driver_.Type(*form.ComboBoxEx2, widths[random.bounded(int(widths.size()))]); break;
        case Event::WidthPicked:
            QTest::keyClick(form.ComboBoxEx2, random.bounded(2) == 0 ? Qt::Key_Down : Qt::Key_Up);
            break;
        case Event::ObjectColourChosen: {
            ColourDialogUser user(colours[random.bounded(int(colours.size()))], DialogAnswer::Ok);
            QTest::mouseClick(form.Button3, Qt::LeftButton);
            break;
        }
        case Event::BackgroundColourCancelled: {
            ColourDialogUser user(colours[random.bounded(int(colours.size()))], DialogAnswer::Cancel);
            form.N8->trigger();
            break;
        }
        case Event::WindowTextPaletteChanged: {
            // Always another colour: setting the same palette again is no event.
            QPalette palette = QApplication::palette();
            const auto now = std::find(windowTexts.begin(), windowTexts.end(), palette.color(QPalette::WindowText));
            const auto skip = now == windowTexts.end() ? 0 : 1 + (now - windowTexts.begin());
            const auto next = (skip + random.bounded(int(windowTexts.size()) - 1)) % windowTexts.size();
            palette.setColor(QPalette::WindowText, windowTexts[next]);
            QApplication::setPalette(palette);
            // Widgets hear of it through posted events.
            QCoreApplication::sendPostedEvents();
            break;
        }
        }
    }

private:
    Form1Driver& driver_;
};

const char* Named(Event event)
{
    static const std::array<const char*, int(Event::WindowTextPaletteChanged) + 1> names{
        "panel Добавить",
        "menu Добавить",
        "panel Удалить",
        "menu Удалить",
        "drag",
        "scale typed",
        "width typed",
        "width picked from the list",
        "object colour chosen",
        "background colour dialog cancelled",
        "window text colour of the palette changed"};
    return names[std::size_t(event)];
}

// The redraw clears a square of this side before it draws; what lies past
// it keeps older drawings.
constexpr int ClearedSquare = 1000;

enum class Surface { PastTheClearedSquare, DesignSize };

} // namespace

Q_DECLARE_METATYPE(Surface)

class TestForm1Wakeups final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { palette_ = QApplication::palette(); }
    void init() { FailOnFailedConnections(); }
    void cleanup() { QApplication::setPalette(palette_); }
    void idleWindowSleeps();
    void showOrResizeBeforeTheSurfaceWakesTheTimer();
    void everyChangeWakesTheTimer_data();
    void everyChangeWakesTheTimer();
    void randomEventsGiveTheBitmapsOfEveryTick_data();
    void randomEventsGiveTheBitmapsOfEveryTick();

private:
    QPalette palette_;
};

void TestForm1Wakeups::idleWindowSleeps()
{
    Form1Driver driver;
    QVERIFY(driver.Show());
    QSignalSpy ticks(driver.Form().Timer1, &QTimer::timeout);
    QVERIFY(!driver.Form().Timer1->isActive());
    QTest::qWait(100);
    QCOMPARE(ticks.count(), 0);
}

void TestForm1Wakeups::showOrResizeBeforeTheSurfaceWakesTheTimer()
{
    Form1Driver driver;
    TForm1& form = driver.Form();
    // As if the first tick were held back until the window is ready.
    form.Timer1->stop();
    form.show();
    QVERIFY(form.Timer1->isActive());
    form.Timer1->stop();
    QVERIFY(form.Image1->Picture() == nullptr);

    form.resize(form.width() + 120, form.height() + 40);
    QTRY_VERIFY_WITH_TIMEOUT(form.Timer1->isActive(), WaitLimit);
    QVERIFY(driver.WaitForIdle());
    QVERIFY(form.Image1->Picture() != nullptr);
    QCOMPARE(form.Image1->Picture()->size(), form.Image1->size());
    QVERIFY(SymbolAt(*form.Image1->Picture(), {100, 100}, 1));
}

void TestForm1Wakeups::everyChangeWakesTheTimer_data()
{
    QTest::addColumn<Event>("event");
    for (int event = 0; event <= int(Event::WindowTextPaletteChanged); ++event)
        QTest::newRow(Named(Event(event))) << Event(event);
}

void TestForm1Wakeups::everyChangeWakesTheTimer()
{
    QFETCH(Event, event);
    Form1Driver driver;
    TForm1& form = driver.Form();
    QVERIFY(driver.Show());
    AsWritten asWritten(form, form.Image1->Picture()->size());
    asWritten.TicksAfterAnEvent();
    // Two symbols, so that either Удалить changes the picture too.
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QVERIFY(driver.WaitForIdle());
    asWritten.TicksAfterAnEvent();
    QVERIFY(*form.Image1->Picture() == asWritten.Picture());
    const QImage before = *form.Image1->Picture();
    MessageWatcher watcher(*form.Timer1);

    // A seed whose random choices make every one of these events change
    // the picture.
    EventSource(driver).Apply({quint32(event), 3});
    // The next tick is due within one period.
    QVERIFY(form.Timer1->isActive());
    QCOMPARE(form.Timer1->interval(), 1);
    QVERIFY(driver.WaitForIdle());
    asWritten.TicksAfterAnEvent();
    QVERIFY(*form.Image1->Picture() == asWritten.Picture());
    QVERIFY(*form.Image1->Picture() != before);
}

void TestForm1Wakeups::randomEventsGiveTheBitmapsOfEveryTick_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<Surface>("surface");
    for (const quint32 seed : RandomRun::Seeds(1, 6))
        QTest::newRow(qPrintable(QStringLiteral("seed %1, past the cleared square").arg(seed)))
            << seed << Surface::PastTheClearedSquare;
    // Where the screen holds no window that large, the drawing at its
    // design size is checked all the same.
    for (const quint32 seed : RandomRun::Seeds(7, 9))
        QTest::newRow(qPrintable(QStringLiteral("seed %1, design size").arg(seed))) << seed << Surface::DesignSize;
}

void TestForm1Wakeups::randomEventsGiveTheBitmapsOfEveryTick()
{
    QFETCH(quint32, seed);
    QFETCH(Surface, surface);
    // Large enough for a surface past the cleared square, where the
    // platform lets a window be larger than the screen. Windows keeps it
    // within the screen (the program places it there too), and the suites'
    // 1280-pixel display leaves the picture narrower than the square.
    const auto scaled = [surface](TForm1& form) {
        if (surface == Surface::PastTheClearedSquare)
            form.ScaleBy(3, 2);
    };
    if (surface == Surface::PastTheClearedSquare) {
        Form1Driver driver;
        TForm1& form = driver.Form();
        scaled(form);
        const QSize asked = form.OuterSize();
        QVERIFY(driver.Show());
        if (form.OuterSize() != asked && form.Image1->Picture()->width() <= ClearedSquare)
            QSKIP(
                qPrintable(QStringLiteral("the window was kept within the screen, %1 by %2 pixels, and its picture is "
                                          "no wider than the cleared square")
                               .arg(form.screen()->availableGeometry().width())
                               .arg(form.screen()->availableGeometry().height())));
    }
    const PlaySteps play = [this, surface, scaled](const RandomSteps& steps) -> std::optional<QString> {
        // Every replay starts from the palette the test started with.
        QApplication::setPalette(palette_);
        Form1Driver driver;
        TForm1& form = driver.Form();
        scaled(form);
        if (!driver.Show())
            return u"the window did not show"_s;
        if (surface == Surface::PastTheClearedSquare && form.Image1->Picture()->width() <= ClearedSquare)
            return u"the window did not show a surface wider than the cleared square"_s;
        AsWritten asWritten(form, form.Image1->Picture()->size());
        asWritten.TicksAfterAnEvent();
        MessageWatcher watcher(*form.Timer1);
        EventSource events(driver);

        // A failure is reported once for as long as the same texts stay in
        // the boxes.
        QStringList expectedMessages;
        QString reportedTexts;
        for (std::size_t step = 0; step < steps.size(); ++step) {
            events.Apply(steps[step]);
            const QString where = QStringLiteral("step %1, event %2")
                                      .arg(step + 1)
                                      .arg(QString::fromUtf8(Named(Event(steps[step].Kind))));
            if (!driver.WaitForIdle())
                return where + u": the timer did not go to sleep"_s;
            const QString failure = asWritten.TicksAfterAnEvent();
            const QString texts = form.ComboBoxEx1->currentText() + QLatin1Char('\n') + form.ComboBoxEx2->currentText();
            if (!reportedTexts.isNull() && reportedTexts != texts)
                reportedTexts = QString();
            if (!failure.isEmpty() && reportedTexts.isNull()) {
                reportedTexts = texts;
                expectedMessages.append(failure + QLatin1Char('.'));
            }
            if (*form.Image1->Picture() != asWritten.Picture())
                return where + u": bitmaps differ"_s;
            if (form.Image1->Canvas().Pen.Width != asWritten.PenWidth())
                return where + u": pen widths differ"_s;
            QStringList shown;
            for (const MessageWatcher::Message& message : watcher.Shown())
                shown.append(message.Text);
            if (shown != expectedMessages)
                return where + u": messages differ"_s;
        }
        return std::nullopt;
    };
    const NameStep name = [](const RandomStep& step) {
        return QStringLiteral("%1 (seed %2)").arg(QString::fromUtf8(Named(Event(step.Kind)))).arg(step.Seed);
    };
    const RandomSteps steps = RandomRun::Draw(seed, 40, EventSource::Kinds);
    if (const std::optional<QString> failure = RandomRun::Check(seed, steps, play, name))
        QFAIL(qPrintable(*failure));
}

THYRISTOR_FORM_TEST_MAIN(TestForm1Wakeups)
#include "tst_form1_wakeups.moc"
