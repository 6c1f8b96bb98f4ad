// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
// The style animations of a push button, as a style runs them: each frame
// is announced to the button by a style-animation event, and an animation
// whose event goes unaccepted stops.
#include "QtWorkarounds.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QPushButton>
#include <QTest>

class StyleAnimation : public QAbstractAnimation {
    Q_OBJECT
public:
    using QAbstractAnimation::QAbstractAnimation;
    int duration() const override { return -1; }
    int AcceptedFrames() const { return acceptedFrames_; }

protected:
    void updateCurrentTime(int) override
    {
        QEvent event(QEvent::StyleAnimationUpdate);
        event.setAccepted(false);
        QCoreApplication::sendEvent(parent(), &event);
        if (event.isAccepted())
            ++acceptedFrames_;
        else
            stop();
    }

private:
    int acceptedFrames_ = 0;
};

// Named as Windows' style names its animations: the default button's
// endless pulse, and the fade between two states.
class QWindowsVistaPulse final : public StyleAnimation {
    Q_OBJECT
public:
    using StyleAnimation::StyleAnimation;
};
class QWindowsVistaTransition final : public StyleAnimation {
    Q_OBJECT
public:
    using StyleAnimation::StyleAnimation;
};

enum class Kind { Pulse, Transition };
Q_DECLARE_METATYPE(Kind)

class TestQtWorkarounds final : public QObject {
    Q_OBJECT
private slots:
    void onlyTheDefaultButtonPulseIsStopped_data();
    void onlyTheDefaultButtonPulseIsStopped();
};

void TestQtWorkarounds::onlyTheDefaultButtonPulseIsStopped_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("the default button's pulse") << Kind::Pulse;
    QTest::newRow("a fade between two states") << Kind::Transition;
}

void TestQtWorkarounds::onlyTheDefaultButtonPulseIsStopped()
{
    QFETCH(Kind, kind);
    QtWorkarounds workarounds(*qApp);
    // Never the default button, which a style may pulse itself.
    QPushButton button(QStringLiteral("Добавить"));
    button.setAutoDefault(false);
    button.setFocusPolicy(Qt::NoFocus);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));

    StyleAnimation* animation = nullptr;
    if (kind == Kind::Pulse)
        animation = new QWindowsVistaPulse(&button);
    else
        animation = new QWindowsVistaTransition(&button);
    animation->start();
    if (kind == Kind::Pulse && QtWorkarounds::Applies(QtFault::DefaultButtonPulse)) {
        QTRY_COMPARE(animation->state(), QAbstractAnimation::Stopped);
        QCOMPARE(animation->AcceptedFrames(), 0);
    } else {
        // The button takes every frame and the animation runs on.
        QTRY_VERIFY(animation->AcceptedFrames() >= 3);
        QCOMPARE(animation->state(), QAbstractAnimation::Running);
    }
}

QTEST_MAIN(TestQtWorkarounds)
#include "tst_qt_workarounds.moc"
