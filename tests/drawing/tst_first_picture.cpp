// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "FirstPicture.h"
#include "PaintedRedraw.h"
#include "TBitmap.h"

#include <QTest>

// The first picture that the redraw paints is the one the rules give, pixel
// for pixel outside the texts, at both device scales; the end-to-end tests
// compare the screen with the same picture.
class TestFirstPicture final : public QObject {
    Q_OBJECT
private slots:
    void redrawPaintsThePictureOfTheRules_data();
    void redrawPaintsThePictureOfTheRules();
};

void TestFirstPicture::redrawPaintsThePictureOfTheRules_data()
{
    QTest::addColumn<int>("deviceScale");
    QTest::newRow("device scale 1") << 1;
    QTest::newRow("device scale 2") << 2;
}

void TestFirstPicture::redrawPaintsThePictureOfTheRules()
{
    QFETCH(int, deviceScale);
    const QImage expected = FirstPicture(deviceScale);
    QCOMPARE(expected.size(), FirstPictureSize * deviceScale);
    TBitmap bitmap(FirstPictureSize.width(), FirstPictureSize.height(), DeviceScale(deviceScale));
    TObjectTable table;
    table.Initialise();
    const QString one = QStringLiteral("1");
    const auto readOne = [&]() -> const QString& { return one; };
    PaintedRedraw(bitmap.Canvas(), table, readOne, readOne);
    const QImage painted = bitmap.Image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(painted.size(), expected.size());
    const QList<QRect> cells = DesignationCells();
    int glyphPixels = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (InCells(cells, {x, y}, deviceScale)) {
                glyphPixels += painted.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
                continue;
            }
            if (painted.pixel(x, y) != expected.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("device pixel (%1, %2) differs").arg(x).arg(y)));
        }
    }
    // The texts are written, inside their cells.
    QVERIFY(glyphPixels > 0);
}

QTEST_MAIN(TestFirstPicture)
#include "tst_first_picture.moc"
