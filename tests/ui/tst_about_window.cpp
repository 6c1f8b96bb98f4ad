// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "FailedConnections.h"
#include "Resources.h"
#include "ScrolledPage.h"
#include "SystemFrame.h"
#include "Unit2.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QtEndian>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

template <typename Value>
Value Field(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<Value>(bytes.constData() + offset);
}

QImage TitlePage()
{
    RegisterResources();
    return QImage(TitlePageResource);
}

enum class Start { Top, Bottom };
enum class Reached { Top, Bottom, OneStep, OnePage, OneNotch };

// One notch of the wheel down over the widget.
void WheelDown(QWidget& over)
{
    const QPoint at = over.rect().center();
    QWheelEvent event(at, over.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&over, &event);
}

} // namespace

class AboutWindowTest final : public QObject {
    Q_OBJECT
private slots:
    void init() { FailOnFailedConnections(); }
    void titlePageIsA24BitBitmapOfItsSize();
    void windowLayout();
    void pictureShownUnscaledAtTopLeft();
    void smallerWindowScrollsThePage_data();
    void smallerWindowScrollsThePage();
    void closingOnlyHides();
    void aboutWindowDoesNotKeepTheProgramRunning();
};

void AboutWindowTest::titlePageIsA24BitBitmapOfItsSize()
{
    RegisterResources();
    QFile file(TitlePageResource);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.size() > 54);

    QCOMPARE(bytes.left(2), QByteArray("BM"));
    QCOMPARE(Field<qint32>(bytes, 18), 672);
    QCOMPARE(qAbs(Field<qint32>(bytes, 22)), 841);
    QCOMPARE(Field<quint16>(bytes, 28), quint16(24));
    QCOMPARE(Field<quint32>(bytes, 30), quint32(0)); // uncompressed
    const qint64 rowBytes = (672 * 3 + 3) / 4 * 4;
    QVERIFY(bytes.size() >= qint64(Field<quint32>(bytes, 10)) + rowBytes * 841);

    // Qt widens 24-bit pixels to 32 bits when it loads them; what matters is
    // that the picture comes out whole, opaque and not blank.
    const QImage picture = TitlePage();
    QCOMPARE(picture.size(), QSize(672, 841));
    QVERIFY(!picture.hasAlphaChannel());
    QCOMPARE(picture.pixel(0, 0), qRgb(255, 255, 255));
    int inked = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            inked += qGray(picture.pixel(x, y)) < 128 ? 1 : 0;
    QVERIFY2(inked > 5000, qPrintable(QString::number(inked)));
}

void AboutWindowTest::windowLayout()
{
    TForm2 form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Курсовая работа"));
    QVERIFY(form.isWindow());
    QVERIFY(form.isHidden());
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QTRY_COMPARE(SystemFrameGeometry(form), QRect(342, 52, 691, 891));
    QCOMPARE(form.Image1->geometry(), QRect(0, 0, 681, 857));
    QCOMPARE(form.Image1->pixmap().size(), QSize(672, 841));
    // The page fits: nothing scrolls.
    auto* view = form.findChild<ScrolledPage*>();
    QVERIFY(view != nullptr);
    QVERIFY(!view->verticalScrollBar()->isVisible());
    QVERIFY(!view->horizontalScrollBar()->isVisible());
}

void AboutWindowTest::pictureShownUnscaledAtTopLeft()
{
    TForm2 form;
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    const QImage shown = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage picture = TitlePage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.copy(0, 0, 672, 841), picture);
    // Beyond the picture the window's own background shows.
    const QRgb background = form.palette().color(QPalette::Window).rgb();
    QCOMPARE(shown.pixel(672, 0), background);
    QCOMPARE(shown.pixel(0, 841), background);
    QCOMPARE(shown.pixel(680, 856), background);
}

void AboutWindowTest::smallerWindowScrollsThePage_data()
{
    QTest::addColumn<Start>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<Reached>("reached");
    QTest::newRow("End") << Start::Top << int(Qt::Key_End) << Reached::Bottom;
    QTest::newRow("Home") << Start::Bottom << int(Qt::Key_Home) << Reached::Top;
    QTest::newRow("Page Down") << Start::Top << int(Qt::Key_PageDown) << Reached::OnePage;
    QTest::newRow("Page Up") << Start::Bottom << int(Qt::Key_PageUp) << Reached::OnePage;
    QTest::newRow("Down") << Start::Top << int(Qt::Key_Down) << Reached::OneStep;
    QTest::newRow("Up") << Start::Bottom << int(Qt::Key_Up) << Reached::OneStep;
    QTest::newRow("wheel") << Start::Top << 0 << Reached::OneNotch;
}

void AboutWindowTest::smallerWindowScrollsThePage()
{
    QFETCH(Start, start);
    QFETCH(int, key);
    QFETCH(Reached, reached);
    // As on a 600-px screen: narrower and shorter than the page.
    TForm2 form;
    form.Show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.resize(600, 400);
    QTRY_COMPARE(form.size(), QSize(600, 400));
    auto* view = form.findChild<ScrolledPage*>();
    QVERIFY(view != nullptr);
    QScrollBar* bar = view->verticalScrollBar();
    QTRY_VERIFY(bar->isVisible() && view->horizontalScrollBar()->isVisible());
    // Taken by the keys without a click first.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(view));
    const QImage picture = TitlePage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(bar->maximum(), picture.height() - view->viewport()->height());

    bar->setValue(start == Start::Top ? 0 : bar->maximum());
    if (key == 0)
        WheelDown(*view->viewport());
    else
        QTest::keyClick(view, Qt::Key(key));
    const int moved = std::abs(bar->value() - (start == Start::Top ? 0 : bar->maximum()));
    switch (reached) {
    case Reached::Top: QCOMPARE(bar->value(), 0); break;
    case Reached::Bottom: QCOMPARE(bar->value(), bar->maximum()); break;
    case Reached::OneStep: QCOMPARE(moved, bar->singleStep()); break;
    case Reached::OneNotch: QCOMPARE(moved, bar->singleStep() * QApplication::wheelScrollLines()); break;
    case Reached::OnePage: QCOMPARE(moved, bar->pageStep()); break;
    }

    // The page shows unscaled where it is scrolled to, its last row at the
    // bottom once scrolled to the end.
    const QImage shown = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QSize viewport = view->viewport()->size();
    const QRect part(QPoint(0, bar->value()), viewport);
    QCOMPARE(shown.copy(QRect(view->viewport()->mapTo(&form, QPoint()), viewport)), picture.copy(part));
}

void AboutWindowTest::closingOnlyHides()
{
    auto form = std::make_unique<TForm2>();
    const QPointer<TForm2> watch(form.get());
    form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));

    QVERIFY(form->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!watch.isNull());
    QVERIFY(form->isHidden());

    form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCOMPARE(form->Image1->pixmap().size(), QSize(672, 841));
}

void AboutWindowTest::aboutWindowDoesNotKeepTheProgramRunning()
{
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    QWidget mainWindow;
    mainWindow.show();
    TForm2 form;
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // Only a running event loop ends on the last window; a stuck one would
    // otherwise hold the test until its time runs out.
    QTimer::singleShot(0, &form, [&form, &mainWindow] {
        form.close();
        form.Show();
        QTimer::singleShot(0, &mainWindow, &QWidget::close);
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    watchdog.start(std::chrono::minutes(1));
    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(lastClosed.size(), 1);
}

QTEST_MAIN(AboutWindowTest)
#include "tst_about_window.moc"
