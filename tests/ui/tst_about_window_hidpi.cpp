// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "Resources.h"
#include "ScrolledPage.h"
#include "Unit2.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <cstdlib>

namespace {

// Checks the title page of the About window at a device pixel ratio of 2. One test compares the
// double-size resource with the single one for format, size and layout; the other grabs the shown
// window and compares it pixel for pixel with that resource. Both load their pictures through Page
// and derive what they expect from Ratio. main puts the same Ratio into the environment before it
// makes the application, because Qt reads the scale factor while it starts up.
constexpr int Ratio = 2;

QImage Page(const QString& resource)
{
    RegisterResources();
    return QImage(resource);
}

// The smallest rectangle that holds every dark pixel.
QRect Ink(const QImage& image)
{
    // Starts as a null rectangle, which a union ignores, so the first dark pixel sets it. A page
    // without dark pixels gives a height of 0.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

} // namespace

// The About window on a screen of device pixel ratio 2.
class AboutWindowAtRatioTwoTest final : public QObject {
    Q_OBJECT
private slots:
    void doublePageIsTheSamePageFiner();
    void shownAtDevicePixels();
};

void AboutWindowAtRatioTwoTest::doublePageIsTheSamePageFiner()
{
    RegisterResources();
    QFile file(TitlePageDoubleResource);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    // A PNG begins with an 8-byte signature, then the 4-byte length and 4-byte type of the header
    // chunk, then 4 bytes each of width and height. That puts the bit depth at offset 24 and the
    // colour type at 25.
    const QByteArray bytes = file.read(26);
    QCOMPARE(bytes.mid(1, 3), QByteArray("PNG"));
    QCOMPARE(int(bytes.at(24)), 8); // bits per channel
    QCOMPARE(int(bytes.at(25)), 2); // red, green and blue, no alpha

    const QImage single = Page(TitlePageResource);
    const QImage twice = Page(TitlePageDoubleResource);
    QCOMPARE(twice.size(), single.size() * Ratio);
    QCOMPARE(twice.devicePixelRatio(), qreal(Ratio));
    QVERIFY(!twice.hasAlphaChannel());
    // The same layout: the ink reaches the same places, give or take
    // a pixel of the single page.
    const QRect singleInk = Ink(single);
    const QRect twiceInk = Ink(twice);
    // Corner and size are scaled, not the right and bottom edges, because QRect::right() is left +
    // width - 1. Ink in columns 10 to 19 becomes columns 20 to 39, while doubling the right edge
    // would give 38.
    const QRect expected(singleInk.topLeft() * Ratio, singleInk.size() * Ratio);
    const QString figures = QStringLiteral("ink %1,%2 %3×%4, expected about %5,%6 %7×%8")
                                .arg(twiceInk.x())
                                .arg(twiceInk.y())
                                .arg(twiceInk.width())
                                .arg(twiceInk.height())
                                .arg(expected.x())
                                .arg(expected.y())
                                .arg(expected.width())
                                .arg(expected.height());
    // Two blank pages would agree with each other perfectly, so the single page must first prove
    // to have ink over most of its height.
    QVERIFY2(singleInk.height() > 600, qPrintable(figures));
    for (const int difference : {twiceInk.left() - expected.left(), twiceInk.top() - expected.top(),
                                 twiceInk.right() - expected.right(), twiceInk.bottom() - expected.bottom()})
        QVERIFY2(std::abs(difference) <= 2 * Ratio, qPrintable(figures));
}

void AboutWindowAtRatioTwoTest::shownAtDevicePixels()
{
    TForm2 form;
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.devicePixelRatioF(), qreal(Ratio));
    QCOMPARE(form.Image1->geometry(), QRect(0, 0, 681, 857));
    QCOMPARE(form.Image1->pixmap().devicePixelRatio(), qreal(Ratio));
    QCOMPARE(form.Image1->pixmap().deviceIndependentSize(), QSizeF(672, 841));
    const QImage twice = Page(TitlePageDoubleResource);

    // As far as the window shows the page: where the platform keeps the
    // window within a screen smaller than it (Windows), the page scrolls,
    // and its top-left part shows.
    const auto* view = form.findChild<ScrolledPage*>();
    QVERIFY(view != nullptr);
    const QRect viewport(view->viewport()->mapTo(&form, QPoint()), view->viewport()->size());
    QCOMPARE(viewport.topLeft(), QPoint(0, 0));
    const QRect part = QRect(QPoint(0, 0), viewport.size() * Ratio).intersected(QRect(QPoint(0, 0), twice.size()));
    QVERIFY2(part.width() >= 600 && part.height() >= 400, "the window shows too little of the page");
    const QImage shown = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage page = twice.convertToFormat(QImage::Format_RGB32).copy(part);
    QImage onScreen = shown.copy(part);
    page.setDevicePixelRatio(1);
    onScreen.setDevicePixelRatio(1);
    QVERIFY(onScreen == page);
}

int main(int argc, char** argv)
{
    qputenv("QT_SCALE_FACTOR", QByteArray::number(Ratio));
    QApplication application(argc, argv);
    AboutWindowAtRatioTwoTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_about_window_hidpi.moc"
