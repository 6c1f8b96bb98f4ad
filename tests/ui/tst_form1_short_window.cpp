// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "form1_driver.h"

#include "FailedConnections.h"
#include "TAlignArea.h"
#include "TLayoutScaling.h"

#include <QGroupBox>
#include <QScrollBar>
#include <QWheelEvent>

// The main window made shorter than its side panel, as on a small screen:
// the panel keeps its layout and scrolls, so that every control can still
// be reached with the mouse and with Tab.

namespace {

constexpr int PanelHeight = 693;
constexpr int ShortHeight = 450;
// The bottom of the colour buttons, the panel's lowest controls.
constexpr int LowestControlBottom = 488 + 193;

// The panel's height with its controls and its frame's bottom edge.
int LeastPanelHeight(TForm1& form)
{
    return LowestControlBottom + form.GroupBox1->contentsMargins().bottom();
}

QScrollBar* PanelScrollBar(TForm1& form)
{
    return form.ClientArea->findChild<QScrollBar*>(QStringLiteral("GroupBox1ScrollBar"), Qt::FindDirectChildrenOnly);
}

// The control's whole height shows in the client area, and its centre is
// where the mouse reaches it, not under the scroll bar.
bool ShowsWhole(TForm1& form, QWidget& control)
{
    const QRect inArea(control.mapTo(form.ClientArea, QPoint()), control.size());
    // A box's centre may be its line edit's, depending on the style.
    const QWidget* hit = form.ClientArea->childAt(inArea.center());
    return inArea.top() >= 0 && inArea.bottom() < form.ClientArea->height()
        && (hit == &control || control.isAncestorOf(hit));
}

QString Where(TForm1& form, QWidget& control)
{
    const QPoint top = control.mapTo(form.ClientArea, QPoint());
    return QStringLiteral("%1 at y %2..%3 of an area %4 high, scrolled %5")
        .arg(control.objectName())
        .arg(top.y())
        .arg(top.y() + control.height() - 1)
        .arg(form.ClientArea->height())
        .arg(PanelScrollBar(form)->value());
}

// One notch of the wheel over the widget, delivered as Qt delivers it: to
// the widget, then up to whichever parent takes it.
void Wheel(QWidget& over, int notches)
{
    const QPoint at = over.rect().center();
    QWheelEvent event(at, over.mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&over, &event);
}

bool ShowShort(Form1Driver& driver)
{
    TForm1& form = driver.Form();
    if (!driver.Show())
        return false;
    form.resize(form.width(), ShortHeight);
    return QTest::qWaitFor([&] { return form.height() == ShortHeight; }, WaitLimit);
}

} // namespace

class TestForm1ShortWindow final : public QObject {
    Q_OBJECT
private slots:
    void init() { FailOnFailedConnections(); }
    void panelFitsWhereThereIsRoom_data();
    void panelFitsWhereThereIsRoom();
    void panelScrollsInAShortWindow();
    void panelScrollsOnlyForItsControls_data();
    void panelScrollsOnlyForItsControls();
    void wheelReachesTheLastControl();
    void wheelOverABox_data();
    void wheelOverABox();
    void tabBringsTheFocusedControlIntoView();
};

void TestForm1ShortWindow::panelFitsWhereThereIsRoom_data()
{
    QTest::addColumn<int>("fontHeight");
    QTest::newRow("design font") << DesignFontHeight;
    // The panel's least height shrinks with the layout, so the window made
    // for the smaller font still has room for it.
    QTest::newRow("smaller font, 10 px") << 10;
}

void TestForm1ShortWindow::panelFitsWhereThereIsRoom()
{
    QFETCH(int, fontHeight);
    Form1Driver driver;
    TForm1& form = driver.Form();
    form.ScaleBy(fontHeight, DesignFontHeight);
    QVERIFY(driver.Show());
    // The window's outer size scales with the font and its frame does not,
    // so a thick frame can leave the smaller window too little room.
    if (form.ClientArea->height() < PanelHeight * fontHeight / DesignFontHeight)
        QSKIP("The window's frame leaves less room than the scaled panel needs");
    QVERIFY(PanelScrollBar(form) != nullptr);
    QVERIFY(!PanelScrollBar(form)->isVisible());
    QCOMPARE(form.GroupBox1->geometry().top(), 0);
    QCOMPARE(form.GroupBox1->height(), form.ClientArea->height());
}

void TestForm1ShortWindow::panelScrollsInAShortWindow()
{
    Form1Driver driver;
    TForm1& form = driver.Form();
    QVERIFY(ShowShort(driver));
    const int room = form.ClientArea->height();
    QVERIFY2(room < PanelHeight, qPrintable(QString::number(room)));

    // The panel keeps its layout, at the right edge, as tall as its controls
    // need, and the scroll bar lies over its far edge, from the top of the
    // area to the bottom.
    QCOMPARE(form.GroupBox1->geometry(), QRect(form.width() - 278, 0, 278, LeastPanelHeight(form)));
    QScrollBar* bar = PanelScrollBar(form);
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->maximum(), LeastPanelHeight(form) - room);
    QCOMPARE(bar->geometry().right(), form.ClientArea->width() - 1);
    QCOMPARE(bar->geometry().top(), 0);
    QCOMPARE(bar->height(), room);
    QVERIFY(ShowsWhole(form, *form.Button1));
    QVERIFY2(!ShowsWhole(form, *form.Button4), qPrintable(Where(form, *form.Button4)));

    // Scrolled to the end, the panel's bottom meets the area's.
    bar->setValue(bar->maximum());
    QCOMPARE(form.GroupBox1->geometry().bottom(), room - 1);
    QVERIFY2(ShowsWhole(form, *form.Button4), qPrintable(Where(form, *form.Button4)));

    // The picture area and its surface are not touched.
    QCOMPARE(form.Image1->geometry(), QRect(0, 0, form.width() - 278, room));
    QCOMPARE(form.Image1->Picture()->size(), QSize(form.width() - 278, form.Image1->Picture()->height()));

    // Made tall again, the whole panel shows without a bar.
    form.resize(form.width(), ShortHeight + 400);
    QTRY_COMPARE_WITH_TIMEOUT(form.GroupBox1->height(), form.ClientArea->height(), WaitLimit);
    QCOMPARE(form.GroupBox1->y(), 0);
    QVERIFY(!bar->isVisible());
}

void TestForm1ShortWindow::panelScrollsOnlyForItsControls_data()
{
    QTest::addColumn<int>("room");
    QTest::addColumn<bool>("scrolls");
    // The rows below the design room leave it short of the least height by
    // that much and no more: the least height depends on the style's frame.
    QTest::newRow("the design room") << PanelHeight << false;
    // A title bar a few pixels taller than the layout's leaves too little
    // room only for the empty margin below the buttons.
    QTest::newRow("3 px short: only the margin is cut") << PanelHeight - 3 << false;
    QTest::newRow("just the controls and the frame") << 0 << false;
    QTest::newRow("a pixel short of them") << -1 << true;
}

void TestForm1ShortWindow::panelScrollsOnlyForItsControls()
{
    QFETCH(int, room);
    QFETCH(bool, scrolls);
    Form1Driver driver;
    TForm1& form = driver.Form();
    QVERIFY(driver.Show());
    if (room <= 0)
        room += LeastPanelHeight(form);
    form.resize(form.width(), form.height() - form.ClientArea->height() + room);
    QTRY_COMPARE_WITH_TIMEOUT(form.ClientArea->height(), room, WaitLimit);

    QScrollBar* bar = PanelScrollBar(form);
    QCOMPARE(bar->isVisible(), scrolls);
    if (scrolls) {
        QCOMPARE(bar->maximum(), LeastPanelHeight(form) - room);
        return;
    }
    // The panel fills the room, its frame drawn at the area's bottom, and
    // nothing covers the controls at its right edge.
    QCOMPARE(form.GroupBox1->geometry(), QRect(form.width() - 278, 0, 278, room));
    for (QWidget* control : {static_cast<QWidget*>(form.Label4), static_cast<QWidget*>(form.Button4)})
        QVERIFY2(ShowsWhole(form, *control), qPrintable(Where(form, *control)));
    QCOMPARE(form.ClientArea->childAt(form.ClientArea->width() - 1, room / 2), form.GroupBox1);
}

void TestForm1ShortWindow::wheelReachesTheLastControl()
{
    Form1Driver driver;
    TForm1& form = driver.Form();
    QVERIFY(ShowShort(driver));

    // Over a label, which leaves the wheel to the panel, and over the panel
    // itself; down to the end and back up to the top.
    for (int notch = 0; notch < 20 && !ShowsWhole(form, *form.Button4); ++notch)
        Wheel(notch % 2 == 0 ? static_cast<QWidget&>(*form.Label2) : *form.GroupBox1, -1);
    QVERIFY2(ShowsWhole(form, *form.Button4), qPrintable(Where(form, *form.Button4)));
    QCOMPARE(PanelScrollBar(form)->value(), PanelScrollBar(form)->maximum());
    for (int notch = 0; notch < 20 && PanelScrollBar(form)->value() > 0; ++notch)
        Wheel(*form.GroupBox1, 1);
    QCOMPARE(form.GroupBox1->y(), 0);
    QVERIFY(ShowsWhole(form, *form.Button1));
}

void TestForm1ShortWindow::wheelOverABox_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("boxChanges");
    // Scrolling brings a box under the pointer; the next notch goes on
    // scrolling rather than change the scale behind the user's back.
    QTest::newRow("scrolling panel, box without the focus") << ShortHeight << false << false;
    QTest::newRow("scrolling panel, focused box") << ShortHeight << true << true;
    QTest::newRow("whole panel, box without the focus") << 0 << false << true;
    QTest::newRow("whole panel, focused box") << 0 << true << true;
}

void TestForm1ShortWindow::wheelOverABox()
{
    QFETCH(int, height);
    QFETCH(bool, focused);
    QFETCH(bool, boxChanges);
    Form1Driver driver;
    TForm1& form = driver.Form();
    if (height == ShortHeight)
        QVERIFY(ShowShort(driver));
    else
        QVERIFY(driver.Show());
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    (focused ? static_cast<QWidget*>(form.ComboBoxEx1) : form.Button1)->setFocus();
    QScrollBar* bar = PanelScrollBar(form);
    bar->setValue(bar->maximum() / 2);
    const int offset = bar->value();
    form.ComboBoxEx1->setCurrentIndex(1);

    // Down a notch, over the edit field and over the box itself.
    Wheel(*form.ComboBoxEx1->lineEdit(), -1);
    Wheel(*form.ComboBoxEx1, -1);
    QCOMPARE(form.ComboBoxEx1->currentIndex() != 1, boxChanges);
    QCOMPARE(bar->value() != offset, bar->isVisible() && !boxChanges);
    // Only a box with the focus takes the wheel; Qt would otherwise give it
    // the focus with the first notch over it.
    QCOMPARE(form.ComboBoxEx1->focusPolicy(), bar->isVisible() ? Qt::StrongFocus : Qt::WheelFocus);
}

void TestForm1ShortWindow::tabBringsTheFocusedControlIntoView()
{
    Form1Driver driver;
    TForm1& form = driver.Form();
    QVERIFY(ShowShort(driver));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.Button1->setFocus();

    // Forward through the panel, round to the first control, and back.
    const QList<std::pair<Qt::Key, QWidget*>> steps{
        {Qt::Key_Tab, form.Button2},     {Qt::Key_Tab, form.ComboBoxEx1}, {Qt::Key_Tab, form.ComboBoxEx2},
        {Qt::Key_Tab, form.Button3},     {Qt::Key_Tab, form.Button4},     {Qt::Key_Tab, form.Button1},
        {Qt::Key_Backtab, form.Button4},
    };
    for (const auto& [key, expected] : steps) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused != nullptr);
        QCOMPARE(focused == expected->focusProxy() ? expected : focused, expected);
        QVERIFY2(ShowsWhole(form, *expected), qPrintable(Where(form, *expected)));
    }
}

THYRISTOR_FORM_TEST_MAIN(TestForm1ShortWindow)
#include "tst_form1_short_window.moc"
