// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "form1_driver.h"

#include "FailedConnections.h"
#include "SystemFrame.h"
#include "TLayoutScaling.h"

#include <QAbstractItemView>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

using namespace Qt::StringLiterals;

namespace {

// Width of the panel at the form's right edge before any ScaleBy; layoutScales derives the scaled
// width from it.
constexpr int PanelWidth = 278;

// Scales position and size as four separate lengths, each rounded by itself, so a right edge is
// not rounded as such. For 26 over 13, {56, 80, 169, 41} becomes {112, 160, 338, 82}.
QRect Scaled(QRect design, int numerator, int denominator)
{
    return {ScaledLength(design.x(), numerator, denominator), ScaledLength(design.y(), numerator, denominator),
            ScaledLength(design.width(), numerator, denominator),
            ScaledLength(design.height(), numerator, denominator)};
}

// What one control of the panel must look like before scaling. The tests convert the strings when
// they use them.
struct PanelControl {
    // Serves as the data row's name and as the object name by which findChild finds the widget, so
    // it must match the form's own naming exactly.
    const char* Name;
    // Relative to the panel and not to the window, as the controls are its direct children.
    QRect Geometry;
    // Read as UTF-8. For a combo box this is the current text, not the list.
    const char* Text;
};

// Used by panelControls and layoutScales alike, so an entry added here is checked both as first
// laid out and after ScaleBy.
const PanelControl PanelControls[] = {
    {"Label1", {104, 40, 58, 20}, "Объект"},
    {"Button1", {56, 80, 169, 41}, "Добавить"},
    {"Button2", {56, 136, 169, 41}, "Удалить"},
    {"Label2", {40, 208, 196, 20}, "Редактирование объекта"},
    {"Label3", {24, 264, 231, 20}, "Введите значение массштаба"},
    {"ComboBoxEx1", {128, 320, 41, 22}, "1"},
    {"Label4", {8, 360, 266, 20}, "Введите значение толщины линии"},
    {"ComboBoxEx2", {128, 416, 41, 22}, "1"},
    {"Button3", {24, 488, 97, 193}, "Цвет объекта"},
    {"Button4", {176, 488, 89, 193}, "Цвет фона"},
};

// QWidget has no common way to ask for a text, so the kinds used in the panel are tried in turn.
// Another kind gives an empty string, which fails the comparison because every table entry has a
// text.
QString TextOf(const QWidget& widget)
{
    if (auto* label = qobject_cast<const QLabel*>(&widget))
        return label->text();
    if (auto* button = qobject_cast<const QPushButton*>(&widget))
        return button->text();
    if (auto* box = qobject_cast<const QComboBox*>(&widget))
        return box->currentText();
    return {};
}

} // namespace

// Compares the form with its intended layout: first as built, then as shown, and at last resized
// or scaled. Tests that look only at properties leave the window unshown; those that need a frame,
// focus or a drawn surface call Show first. Expected sizes that depend on the font or the
// platform's frame are computed from measured values, the others are fixed numbers.
class TestForm1Layout final : public QObject {
    Q_OBJECT
private slots:
    void init() { FailOnFailedConnections(); }
    void windowAtStart();
    void panelControls_data();
    void panelControls();
    void fontsAndBoxes();
    void menuAndTabOrder();
    void surfaceKeepsItsFirstSize();
    void layoutScales_data();
    void layoutScales();
};

void TestForm1Layout::windowAtStart()
{
    Form1Driver driver;
    TForm1& form = driver.Form();
    QCOMPARE(form.windowTitle(), QStringLiteral("Курсовая работа ст.гр. 37ВП4 Квенсора"));
    QVERIFY(driver.Show());

    // The outer size includes the frame, which the platform reports.
    QCOMPARE(SystemFrameGeometry(form), QRect(148, 157, 1026, 745));
    // The client size is measured because the 1026 by 745 above includes a frame that differs
    // between platforms. The height comes from the central widget, since the form's own height
    // also covers the menu bar.
    const int clientWidth = form.width();
    const int clientHeight = form.centralWidget()->height();
    // Picture area and panel share the client width without a gap. With a client width of 1018,
    // for example, the area is 740 wide and the panel starts at x = 740.
    QCOMPARE(form.Image1->geometry(), QRect(0, 0, clientWidth - PanelWidth, clientHeight));
    QCOMPARE(form.GroupBox1->geometry(), QRect(clientWidth - PanelWidth, 0, PanelWidth, clientHeight));
    // QRect::bottom() is the last row inside the rectangle, hence the minus one. Nothing, such as
    // a status bar, may take room below the central widget.
    QCOMPARE(form.centralWidget()->geometry().bottom(), form.height() - 1);
    QCOMPARE(form.GroupBox1->title(), QStringLiteral("GroupBox1"));
    QCOMPARE(form.GroupBox1->layoutDirection(), Qt::LeftToRight);

    // One black symbol at (100, 100) on white, from the first tick on.
    QVERIFY(driver.WaitForPicture([](const QImage& picture) { return SymbolAt(picture, {100, 100}, 1); }));
    QCOMPARE(ObjectTable.ObjectCount, 1);
}

void TestForm1Layout::panelControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    for (const PanelControl& control : PanelControls)
        QTest::newRow(control.Name) << QString::fromLatin1(control.Name) << control.Geometry
                                    << QString::fromUtf8(control.Text);
}

void TestForm1Layout::panelControls()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    Form1Driver driver;
    TForm1& form = driver.Form();
    // The controls follow the text height of the font actually in use, so the expected geometry is
    // scaled by the same ratio. If that height equals the design height, the table's numbers hold
    // as they stand.
    const int fontHeight = FontTextHeight(form.font());

    // Searching direct children only also proves the parent, without which the geometry would be
    // relative to something else.
    auto* control = form.GroupBox1->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(control != nullptr);
    QCOMPARE(control->geometry(), Scaled(geometry, fontHeight, DesignFontHeight));
    QCOMPARE(TextOf(*control), text);
    // Every label's whole text shows, even where the installed face is wider.
    if (auto* label = qobject_cast<QLabel*>(control))
        QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->text()));
}

void TestForm1Layout::fontsAndBoxes()
{
    Form1Driver driver;
    TForm1& form = driver.Form();
    QCOMPARE(form.font().pixelSize(), 11);
    QCOMPARE(form.Button1->font().pixelSize(), 11);
    for (QLabel* label : {form.Label1, form.Label2, form.Label3, form.Label4})
        QCOMPARE(label->font().pixelSize(), 16);
    // The layout names its own face, which is not installed; the face that
    // fontconfig puts in its place is drawn at the layout's size.
    QCOMPARE(form.font().family(), QStringLiteral("MS Sans Serif"));
    // QFont returns what was asked for, QFontInfo what was matched. Both are checked, as a
    // substitute face could come at another size.
    QCOMPARE(QFontInfo(form.font()).pixelSize(), 11);

    const QStringList scales{u"1"_s, u"2"_s, u"3"_s, u"4"_s};
    const QStringList widths{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s};
    for (const auto& [box, items] : {std::pair{form.ComboBoxEx1, scales}, std::pair{form.ComboBoxEx2, widths}}) {
        QVERIFY(box->isEditable());
        QCOMPARE(box->count(), items.size());
        for (int i = 0; i < items.size(); ++i)
            QCOMPARE(box->itemText(i), items[i]);
        QCOMPARE(box->currentText(), QStringLiteral("1"));
        QCOMPARE(box->maxVisibleItems(), 8);
        QCOMPARE(box->ItemHeight(), 16);
        // ItemHeight is the box's own setting; the view's size hint shows that the rows of the
        // opened list really follow it.
        QCOMPARE(box->view()->sizeHintForRow(0), 16);
    }
}

void TestForm1Layout::menuAndTabOrder()
{
    Form1Driver driver;
    TForm1& form = driver.Form();
    const QList<QAction*> bar = form.MainMenu1->actions();
    QCOMPARE(bar, (QList<QAction*>{form.N1->menuAction(), form.N2->menuAction(), form.N3, form.N4}));
    QCOMPARE(form.N1->title(), QStringLiteral("Объект"));
    QCOMPARE(form.N2->title(), QStringLiteral("Редактирование"));
    QCOMPARE(form.N3->text(), QStringLiteral("Об авторе"));
    QCOMPARE(form.N4->text(), QStringLiteral("Выход"));
    // These two entries act on a click directly, so they must be plain actions in the bar without
    // a menu to open.
    QVERIFY(form.N3->menu() == nullptr && form.N4->menu() == nullptr);
    QCOMPARE(form.N1->actions(), (QList<QAction*>{form.N5, form.N6}));
    QCOMPARE(form.N2->actions(), (QList<QAction*>{form.N7, form.N8}));
    QCOMPARE(form.N5->text(), QStringLiteral("Добавить"));
    QCOMPARE(form.N6->text(), QStringLiteral("Удалить"));
    QCOMPARE(form.N7->text(), QStringLiteral("Цвет объекта"));
    QCOMPARE(form.N8->text(), QStringLiteral("Цвет фона"));

    QVERIFY(driver.Show());
    form.activateWindow();
    // Without an active window QApplication::focusWidget() is null, and the first key click below
    // would have no target.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.Button1->setFocus();
    // The full circle as reached from Button1: six Tab presses, the last of which returns to the
    // start. A further widget that took the focus by Tab would shift the order and fail.
    const QList<QWidget*> order{form.Button2, form.ComboBoxEx1, form.ComboBoxEx2,
                                form.Button3, form.Button4,     form.Button1};
    for (QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused != nullptr);
        // An editable box takes the focus through its edit field.
        QCOMPARE(focused == next->focusProxy() ? next : focused, next);
    }
}

// The picture's surface gets its size once. Growing the window widens the area around it but
// neither enlarges nor stretches the surface, and the panel keeps its width and moves right.
void TestForm1Layout::surfaceKeepsItsFirstSize()
{
    Form1Driver driver;
    TForm1& form = driver.Form();
    QVERIFY(driver.Show());
    const QSize first = form.Image1->size();
    QCOMPARE(form.Image1->Picture()->size(), first);
    QCOMPARE(form.Image1->Picture()->pixel(5, 5), qRgb(255, 255, 255));

    form.resize(form.width() + 300, form.height() + 200);
    // The new size may arrive through the window system later than the call, so it is polled for.
    QTRY_COMPARE_WITH_TIMEOUT(form.Image1->width(), first.width() + 300, WaitLimit);
    // Ticks after the resize draw on the first surface.
    form.DrawingChanged();
    QVERIFY(driver.WaitForIdle());
    QCOMPARE(form.Image1->Picture()->size(), first);
    QCOMPARE(form.GroupBox1->width(), PanelWidth);
    QCOMPARE(form.GroupBox1->x(), form.Image1->width());

    // Unscaled at the top-left; the rest shows the window's background.
    const QImage shown = form.Image1->grab().toImage();
    QCOMPARE(shown.pixel(130, 99), qRgb(0, 0, 0));
    QCOMPARE(shown.pixel(5, 5), qRgb(255, 255, 255));
    const QRgb background = form.palette().color(QPalette::Window).rgb();
    // Ten pixels past the old edge: if the area was 740 wide at first, this reads x = 750, inside
    // the 300 added pixels.
    QCOMPARE(shown.pixel(first.width() + 10, 5), background);
    QCOMPARE(shown.pixel(5, first.height() + 10), background);
}

// Each height is set against the design height: 13 must change nothing, 26 doubles every length,
// and 16 and 10 give fractions that have to be rounded when growing and when shrinking.
void TestForm1Layout::layoutScales_data()
{
    QTest::addColumn<int>("fontHeight");
    QTest::newRow("design font, 13 px") << 13;
    QTest::newRow("twice as high") << 26;
    QTest::newRow("16 px, rounded") << 16;
    QTest::newRow("smaller, 10 px") << 10;
}

void TestForm1Layout::layoutScales()
{
    QFETCH(int, fontHeight);
    Form1Driver driver;
    TForm1& form = driver.Form();
    // Measured before ScaleBy, since the expected size is derived from the unscaled one.
    const QSize outer = form.OuterSize();
    form.ScaleBy(fontHeight, DesignFontHeight);

    QCOMPARE(form.OuterSize(), Scaled(QRect(QPoint(), outer), fontHeight, DesignFontHeight).size());
    for (const PanelControl& control : PanelControls) {
        auto* widget = form.GroupBox1->findChild<QWidget*>(QString::fromLatin1(control.Name));
        // Scaled twice on purpose: once for the font in use when the form was built, once for
        // ScaleBy. Each step rounds, so a single combined ratio could be off by a pixel.
        QCOMPARE(widget->geometry(),
                 Scaled(Scaled(control.Geometry, FontTextHeight(form.font()), DesignFontHeight), fontHeight,
                        DesignFontHeight));
    }
    QCOMPARE(form.ComboBoxEx1->ItemHeight(), ScaledLength(16, fontHeight, DesignFontHeight));
    // Shown only after scaling, so that the surface is made at the scaled size, which the last
    // check relies on. A change of size after showing would leave the surface as it was.
    QVERIFY(driver.Show());
    QCOMPARE(SystemFrameGeometry(form).size(), form.OuterSize());
    QCOMPARE(form.GroupBox1->width(), ScaledLength(PanelWidth, fontHeight, DesignFontHeight));
    QCOMPARE(form.Image1->width() + form.GroupBox1->width(), form.width());
    QCOMPARE(form.Image1->Picture()->size(), form.Image1->size());
}

THYRISTOR_FORM_TEST_MAIN(TestForm1Layout)
#include "tst_form1_layout.moc"
