// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "PixelRun.h"

#include <QTest>

#include <vector>

Q_DECLARE_METATYPE(PixelRun::StretchClass)

namespace {

constexpr std::uint32_t Paper = 0xFFFFFFFF;
constexpr std::uint32_t Ink = 0xFF102030;
constexpr int RowLength = 64;

// Three rows of a surface: which pixels of each are ink, as '#' and '.'.
QStringList Rows(const std::vector<std::uint32_t>& pixels)
{
    QStringList rows;
    for (std::size_t start = 0; start < pixels.size(); start += RowLength) {
        QString row;
        for (int x = 0; x < RowLength; ++x)
            row += pixels[start + std::size_t(x)] == Ink ? u'#' : u'.';
        rows.append(row);
    }
    return rows;
}

QString Expected(int first, int count)
{
    QString row(RowLength, u'.');
    for (int x = first; x < first + count; ++x)
        row[x] = u'#';
    return row;
}

} // namespace

class TestPixelRun final : public QObject {
    Q_OBJECT
private slots:
    void stretchesFillExactlyTheirPixels_data();
    void stretchesFillExactlyTheirPixels();
    void classesCoverEveryLength();
};

void TestPixelRun::stretchesFillExactlyTheirPixels_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<PixelRun::StretchClass>("stretchClass");
    using Class = PixelRun::StretchClass;
    for (const int count : {0, 1, 3, 4, 5, 8, 9, 16, 17, 40}) {
        for (const Class stretchClass : {Class::Empty, Class::Few, Class::Two, Class::Four, Class::Many}) {
            if (!PixelRun::Fits(count, stretchClass))
                continue;
            const QByteArray name
                = QByteArray::number(count) + " pixels as class " + QByteArray::number(int(stretchClass));
            QTest::newRow(name.constData()) << count << stretchClass;
        }
    }
}

// Three rows, each with a stretch of the same length at another column,
// filled from an origin in the middle row: nothing outside the stretches
// changes, the overlapping stores of the short classes included.
void TestPixelRun::stretchesFillExactlyTheirPixels()
{
    QFETCH(int, count);
    QFETCH(PixelRun::StretchClass, stretchClass);
    std::vector<std::uint32_t> pixels(3 * RowLength, Paper);
    const std::int64_t origin = RowLength + 5;
    const PixelRun::Stretch stretches[] = {{-RowLength + 2, count}, {0, count}, {RowLength + 10, count}};
    PixelRun::FillStretches(pixels.data(), origin, stretches, std::size(stretches), stretchClass, Ink);
    QCOMPARE(Rows(pixels), (QStringList{Expected(7, count), Expected(5, count), Expected(15, count)}));
}

void TestPixelRun::classesCoverEveryLength()
{
    for (std::int64_t count = 0; count <= 100; ++count)
        QVERIFY2(PixelRun::Fits(count, PixelRun::ClassOf(count)), qPrintable(QString::number(count)));
}

QTEST_MAIN(TestPixelRun)
#include "tst_pixel_run.moc"
