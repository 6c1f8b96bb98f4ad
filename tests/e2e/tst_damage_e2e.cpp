// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "ProgramSession.h"
#include "Redraw.h"
#include "TBitmap.h"
#include "XServer.h"

#include <QTest>

#include <vector>

namespace {

constexpr QPoint Button1Centre(56 + 169 / 2, 80 + 41 / 2);
// Well inside the picture area on a bare server, whatever the menu bar's
// height.
constexpr QSize Compared(740, 600);

// The first pixel where the screen differs from the picture, if any.
std::optional<QPoint> FirstDifference(const QImage& screen, QPoint origin, const QImage& picture)
{
    const QImage shown = screen.copy(QRect(origin, Compared)).convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < Compared.height(); ++y)
        for (int x = 0; x < Compared.width(); ++x)
            if (shown.pixel(x, y) != picture.pixel(x, y))
                return QPoint(x, y);
    return std::nullopt;
}

} // namespace

class TestDamageEndToEnd final : public QObject {
    Q_OBJECT
private slots:
    void dragShowsWhatAFullRedrawShows();
};

// A drag repaints only where the newest symbol was and is; after moves
// over the other symbols, off the picture and back, the screen shows what
// clearing and drawing everything shows, with nothing left behind.
void TestDamageEndToEnd::dragShowsWhatAFullRedrawShows()
{
    ProgramSession session;
    QVERIFY2(session.Start(), qPrintable(session.Error()));
    const QPoint origin = session.SurfaceOrigin();
    TObjectTable table;
    table.Initialise();
    for (int add = 0; add < 3; ++add) {
        // A pointer that need not move would hold up the click.
        QVERIFY(session.Click(session.PanelOrigin() + Button1Centre + QPoint(4 * add, 0)));
        table.Add();
    }

    const std::vector<QPoint> path{{450, 110}, {447, 112}, {440, 118}, {300, 150}, {120, 100}, {118, 97},
                                   {-40, 300}, {600, 650}, {404, 103}, {401, 101}, {250, 330}, {252, 333}, {520, 420}};
    QVERIFY(session.MoveTo(origin + path.front()));
    QVERIFY(session.LeftButton(true));
    for (std::size_t index = 1; index < path.size(); ++index) {
        QVERIFY(session.MoveTo(origin + path[index]));
        table.Drag(path[index].x(), path[index].y(), ssLeft);
    }
    QVERIFY(session.LeftButton(false));

    TBitmap full(Compared.width(), Compared.height());
    const QString one = QStringLiteral("1");
    Redraw(full.Canvas(), table, [&] { return one; }, [&] { return one; });
    full.Canvas().Paint();
    std::optional<QPoint> difference;
    const bool same = session.WaitForScreen([&](const QImage& screen) {
        difference = FirstDifference(screen, origin, full.Image());
        return !difference;
    });
    QVERIFY2(same, qPrintable(QStringLiteral("the screen differs from a full redraw at (%1, %2) of the picture")
                                  .arg(difference ? difference->x() : -1)
                                  .arg(difference ? difference->y() : -1)));
}

THYRISTOR_END_TO_END_TEST_MAIN(TestDamageEndToEnd)
#include "tst_damage_e2e.moc"
