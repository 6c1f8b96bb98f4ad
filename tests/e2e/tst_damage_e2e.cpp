// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "FirstPicture.h"
#include "ProgramSession.h"
#include "SymbolProbe.h"
#include "XServer.h"

#include <QTest>

#include <vector>

namespace {

// Well inside the picture area on a bare server, whatever the menu bar's
// height, in logical pixels.
constexpr QSize Compared(740, 600);
// Holds the window at a device pixel ratio of 2 as well.
constexpr QSize LargeScreen(2560, 1920);

// The first pixel outside the cells where the screen differs from the
// picture, if any.
std::optional<QPoint> FirstDifference(const QImage& screen, QPoint origin, const QImage& picture,
                                      const QList<QRect>& cells, int ratio)
{
    const QSize compared = Compared * ratio;
    const QImage shown = screen.copy(QRect(origin, compared)).convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < compared.height(); ++y)
        for (int x = 0; x < compared.width(); ++x)
            if (!InCells(cells, {x, y}, ratio) && shown.pixel(x, y) != picture.pixel(x, y))
                return QPoint(x, y);
    return std::nullopt;
}

} // namespace

class TestDamageEndToEnd final : public QObject {
    Q_OBJECT
private slots:
    void dragLeavesNothingBehind_data();
    void dragLeavesNothingBehind();
};

// A drag repaints only where the symbol was and is. After moves over its
// first place, off the picture and back to that place, the screen shows
// the first picture as the rules give it, with nothing left behind, at
// either device pixel ratio.
void TestDamageEndToEnd::dragLeavesNothingBehind_data()
{
    QTest::addColumn<int>("ratio");
    QTest::newRow("device pixel ratio 1") << 1;
    QTest::newRow("device pixel ratio 2") << 2;
}

void TestDamageEndToEnd::dragLeavesNothingBehind()
{
    QFETCH(int, ratio);
    ProgramSession session;
    if (ratio != 1)
        session.SetEnvironment(QStringLiteral("QT_SCALE_FACTOR"), QString::number(ratio));
    QVERIFY2(session.Start(), qPrintable(session.Error()));
    const QPoint origin = session.SurfaceOrigin();
    const std::vector<QPoint> away{{450, 110}, {447, 112}, {440, 118}, {300, 150}, {120, 100}, {118, 97}, {-40, 300},
                                   {600, 650}, {104, 103}, {101, 101}, {250, 330}, {252, 333}, {520, 420}};
    QVERIFY(session.MoveTo(origin + away.front() * ratio));
    QVERIFY(session.LeftButton(true));
    for (std::size_t index = 1; index < away.size(); ++index)
        QVERIFY(session.MoveTo(origin + away[index] * ratio));
    // Away from its first place, which no longer shows it.
    const bool moved = session.WaitForScreen([&](const QImage& screen) {
        return SymbolAt(screen, origin + away.back() * ratio, ratio)
            && !SymbolAt(screen, origin + QPoint(100, 100) * ratio, ratio);
    });
    QVERIFY2(moved, "the screen does not show the symbol where it was dragged to");
    for (const QPoint back : {QPoint(99, 100), QPoint(100, 100)})
        QVERIFY(session.MoveTo(origin + back * ratio));
    QVERIFY(session.LeftButton(false));

    const QImage expected = FirstPicture(ratio);
    const QList<QRect> cells = DesignationCells();
    std::optional<QPoint> difference;
    const bool same = session.WaitForScreen([&](const QImage& screen) {
        difference = FirstDifference(screen, origin, expected, cells, ratio);
        return !difference;
    });
    QVERIFY2(same,
             qPrintable(QStringLiteral("the screen differs from the first picture at (%1, %2) of the picture")
                            .arg(difference ? difference->x() : -1)
                            .arg(difference ? difference->y() : -1)));
}

THYRISTOR_END_TO_END_TEST_MAIN_ON_SCREEN(TestDamageEndToEnd, LargeScreen)
#include "tst_damage_e2e.moc"
