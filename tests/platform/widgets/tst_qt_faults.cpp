// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "QtWorkarounds.h"
#include "TComboBoxEx.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmapCache>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

// Each fault of Qt that the program works around, looked for on the Qt that
// runs, with no workaround in place (this test makes no QtWorkarounds). A
// fault that is there on a release outside its workaround's bound fails,
// naming the workaround: check the release and add it to the bound.

using FaultProbe = bool (*)();
Q_DECLARE_METATYPE(QtFault)
Q_DECLARE_METATYPE(FaultProbe)

namespace {

bool WaitForFocusWindow(QWidget& widget)
{
    widget.activateWindow();
    return QTest::qWaitFor([&widget] { return QGuiApplication::focusWindow() == widget.windowHandle(); });
}

// Whether a modal box that was active and is then closed keeps its window's
// connection to the application's focus-object slot.
bool HiddenWindowKeepsFocusConnection()
{
    const char* const signal = SIGNAL(focusObjectChanged(QObject*));
    const char* const slot = SLOT(_q_updateFocusObject(QObject*));
    if (qApp->metaObject()->indexOfSlot(slot + 1) < 0)
        return false;
    QWidget main;
    main.resize(200, 100);
    main.show();
    if (!WaitForFocusWindow(main))
        qFatal("the main window never became the focus window");
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Probe"), QStringLiteral("Probe."), QMessageBox::Ok, &main);
    // Closed from the keyboard once it is up, as a user closes it.
    QTimer close;
    close.setInterval(5);
    QObject::connect(&close, &QTimer::timeout, &box, [&box] {
        if (box.isVisible() && QApplication::activeModalWidget() == &box)
            QTest::keyClick(&box, Qt::Key_Escape);
    });
    close.start();
    box.exec();
    close.stop();
    QWindow* const boxWindow = box.windowHandle();
    if (boxWindow == nullptr || !WaitForFocusWindow(main))
        qFatal("the main window never became the focus window again");
    // Removing what is left tells whether anything was.
    return QObject::disconnect(boxWindow, signal, qApp, slot);
}

// Whether the style files the faces of the controls it paints in the
// pixmap cache. The cache is filled to its limit with a pixmap of our own;
// any face the style files after it pushes ours out.
bool StyleCachesFaces()
{
    constexpr int OwnKiB = 256;
    QPixmapCache::clear();
    const int limit = QPixmapCache::cacheLimit();
    QPixmapCache::setCacheLimit(OwnKiB + 2);
    QPixmap own(128, 512);
    own.fill(Qt::red);
    const QPixmapCache::Key key = QPixmapCache::insert(own);
    QPixmap found;
    if (own.depth() != 32 || !QPixmapCache::find(key, &found))
        qFatal("the pixmap cache does not hold a pixmap of %d KiB under a limit of %d KiB", OwnKiB, OwnKiB + 2);
    QWidget panel;
    QPushButton button(QStringLiteral("Добавить"), &panel);
    button.setGeometry(10, 10, 120, 30);
    TComboBoxEx box(&panel);
    box.setGeometry(10, 50, 120, 24);
    panel.resize(140, 90);
    static_cast<void>(panel.grab());
    const bool pushedOut = !QPixmapCache::find(key, &found);
    QPixmapCache::clear();
    QPixmapCache::setCacheLimit(limit);
    return pushedOut;
}

// Whether a line edit keeps an undo step for every insertion, far past the
// budget that TComboBoxEx would hold it to.
bool LineEditKeepsEveryUndoStep()
{
    constexpr qsizetype Insertions = 4 * TComboBoxEx::UndoBudget;
    QLineEdit edit;
    for (qsizetype insertion = 0; insertion < Insertions; ++insertion)
        edit.insert(QStringLiteral("x"));
    for (qsizetype undo = 0; undo < Insertions && edit.isUndoAvailable(); ++undo)
        edit.undo();
    return edit.text().isEmpty();
}

} // namespace

class TestQtFaults final : public QObject {
    Q_OBJECT
private slots:
    void aFaultIsWorkedAroundWhereverItIsPresent_data();
    void aFaultIsWorkedAroundWhereverItIsPresent();
};

void TestQtFaults::aFaultIsWorkedAroundWhereverItIsPresent_data()
{
    QTest::addColumn<QtFault>("fault");
    QTest::addColumn<FaultProbe>("present");
    QTest::newRow("a closed box keeps its focus connection")
        << QtFault::FocusConnectionLeak << FaultProbe(&HiddenWindowKeepsFocusConnection);
    QTest::newRow("the style caches the faces it paints")
        << QtFault::StyleFacesInPixmapCache << FaultProbe(&StyleCachesFaces);
    QTest::newRow("a line edit keeps every undo step")
        << QtFault::UnboundedUndoHistory << FaultProbe(&LineEditKeepsEveryUndoStep);
}

void TestQtFaults::aFaultIsWorkedAroundWhereverItIsPresent()
{
    QFETCH(QtFault, fault);
    QFETCH(FaultProbe, present);
    const bool faultIsPresent = present();
    const bool workedAround = QtWorkarounds::Applies(fault);
    const QString running = QLibraryInfo::version().toString();
    qInfo("%s: the fault is %s on Qt %s, and the workaround %s", QtWorkarounds::Name(fault),
          faultIsPresent ? "present" : "absent", qPrintable(running), workedAround ? "applies" : "does not apply");
    QVERIFY2(!faultIsPresent || workedAround,
             qPrintable(QStringLiteral("%1: Qt %2 has the fault, outside the releases the workaround was checked "
                                       "on; check it on this release and add the release to its bound")
                            .arg(QLatin1String(QtWorkarounds::Name(fault)), running)));
}

QTEST_MAIN(TestQtFaults)

#include "tst_qt_faults.moc"
