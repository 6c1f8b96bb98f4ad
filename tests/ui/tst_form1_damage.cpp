// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "FailedConnections.h"
#include "form1_driver.h"

#include <QRegion>

namespace {

// A fractional ratio: logical pixels span one or two device pixels, so a
// damaged device pixel must be mapped to its logical pixel by the blocks.
constexpr double Ratio = 1.5;

// Gathers what the picture area repaints.
class PaintedRegion final : public QObject {
public:
    explicit PaintedRegion(QWidget& widget) { widget.installEventFilter(this); }
    const QRegion& Region() const { return region_; }
    void Reset() { region_ = QRegion(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            region_ += static_cast<QPaintEvent*>(event)->region();
        return QObject::eventFilter(watched, event);
    }

private:
    QRegion region_;
};

} // namespace

class TestForm1Damage final : public QObject {
    Q_OBJECT
private slots:
    void init() { FailOnFailedConnections(); }
    void dragRepaintsWhatChangedAndLittleElse();
};

// Every pixel of the surface that a drag changes lies in what the picture
// area repaints, and the area far from the symbol is not repainted.
void TestForm1Damage::dragRepaintsWhatChangedAndLittleElse()
{
    Form1Driver driver;
    QVERIFY(driver.Show());
    QTest::mouseClick(driver.Form().Button1, Qt::LeftButton);
    QVERIFY(driver.WaitForIdle());
    // The first picture's repaint may wait for the next frame of the display.
    QTest::qWait(100);
    TImage& area = *driver.Form().Image1;
    PaintedRegion painted(area);
    const QImage before = area.Picture()->copy();
    const DeviceScale scale = area.Canvas().Scale();
    QCOMPARE(scale, DeviceScale::ForPixelRatio(Ratio));
    QCOMPARE(before.devicePixelRatio(), Ratio);

    for (const QPoint to : {QPoint(405, 103), QPoint(409, 108), QPoint(250, 300)})
        driver.Form().Image1MouseMove(ssLeft, to.x(), to.y());
    QVERIFY(driver.WaitForIdle());
    QTest::qWait(100);
    QCoreApplication::sendPostedEvents();

    const QImage after = *area.Picture();
    int changed = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y)) {
                ++changed;
                const QPoint logical(int(scale.LogicalPixelOf(x)), int(scale.LogicalPixelOf(y)));
                QVERIFY2(
                    painted.Region().contains(logical),
                    qPrintable(QStringLiteral("device pixel (%1, %2) changed but was not repainted").arg(x).arg(y)));
            }
    QVERIFY(changed > 0);
    QVERIFY(!painted.Region().contains(QPoint(700, 650)));
    QVERIFY(!painted.Region().contains(QPoint(150, 100)));
}

int main(int argc, char** argv)
{
    qputenv("QT_SCALE_FACTOR", QByteArray::number(Ratio));
    TApplication application(argc, argv);
    application.Initialize();
    TestForm1Damage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_form1_damage.moc"
