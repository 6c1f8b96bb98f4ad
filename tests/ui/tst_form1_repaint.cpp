// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "FailedConnections.h"
#include "form1_driver.h"

namespace {

// Counts the picture area's repaints.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int Count() const { return count_; }
    void Reset() { count_ = 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count_;
        return QObject::eventFilter(watched, event);
    }

private:
    int count_ = 0;
};

} // namespace

class TestForm1Repaint final : public QObject {
    Q_OBJECT
private slots:
    void init() { FailOnFailedConnections(); }
    void idleWindowRepaintsNothing();
    void aChangeIsRepainted();
};

void TestForm1Repaint::idleWindowRepaintsNothing()
{
    Form1Driver driver;
    QVERIFY(driver.Show());
    PaintCounter paints(*driver.Form().Image1);
    // The first picture's repaint may wait for the next frame of the display.
    QTest::qWait(200);
    paints.Reset();
    QTest::qWait(200);
    QCOMPARE(paints.Count(), 0);
}

void TestForm1Repaint::aChangeIsRepainted()
{
    Form1Driver driver;
    QVERIFY(driver.Show());
    PaintCounter paints(*driver.Form().Image1);
    QVERIFY(driver.WaitForIdle());
    paints.Reset();
    QTest::mouseClick(driver.Form().Button1, Qt::LeftButton);
    QVERIFY(driver.WaitForPicture([](const QImage& picture) { return SymbolAt(picture, {400, 100}, 1); }));
    QTRY_VERIFY_WITH_TIMEOUT(paints.Count() > 0, WaitLimit);
    // However many ticks follow, the one change is shown once more at most.
    QVERIFY(driver.WaitForIdle());
    QTest::qWait(100);
    QVERIFY(paints.Count() <= 2);
}

THYRISTOR_FORM_TEST_MAIN(TestForm1Repaint)
#include "tst_form1_repaint.moc"
