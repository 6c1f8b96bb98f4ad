// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "SymbolProbe.h"
#include "SystemDialog.h"
#include "TApplication.h"
#include "TComboBoxEx.h"
#include "TImage.h"
#include "Unit1.h"

#include <QDeadlineTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>
#include <optional>

// Generous: the tests must pass on a loaded machine too.
inline constexpr int WaitLimit = 20000;

// The main window on a fresh drawing state, shown, with its first picture
// drawn. Mouse input goes through the window, so that Qt picks the widget
// that receives it as it does for real input.
class Form1Driver final {
public:
    Form1Driver()
    {
        ObjectTable = TObjectTable{};
        form_ = std::make_unique<TForm1>();
    }

    TForm1& Form() { return *form_; }

    bool Show()
    {
        form_->show();
        return QTest::qWaitForWindowExposed(form_.get()) && WaitForIdle() && form_->Image1->Picture() != nullptr;
    }

    // Waits until the redraw timer has gone to sleep, so that the picture
    // shows every change made so far, and has run what the last ticks left
    // queued (a message), so that nothing more can come until the next
    // change. The spy is connected after the window's own handler, so it
    // sees whether each tick stopped the timer.
    bool WaitForIdle()
    {
        QSignalSpy ticks(form_->Timer1, &QTimer::timeout);
        const QDeadlineTimer deadline(WaitLimit);
        for (;;) {
            if (!form_->Timer1->isActive()) {
                QCoreApplication::sendPostedEvents();
                if (!form_->Timer1->isActive())
                    return true;
            }
            if (deadline.hasExpired() || !ticks.wait(int(deadline.remainingTime())))
                return false;
        }
    }

    // Waits until a tick has drawn a picture that satisfies the check. The
    // spy is connected after the window's own handler, so it sees each
    // tick's picture once drawn.
    bool WaitForPicture(const std::function<bool(const QImage&)>& check)
    {
        QSignalSpy ticks(form_->Timer1, &QTimer::timeout);
        const QDeadlineTimer deadline(WaitLimit);
        for (;;) {
            const QImage* picture = form_->Image1->Picture();
            if (picture != nullptr && check(*picture))
                return true;
            if (deadline.hasExpired() || !ticks.wait(int(deadline.remainingTime())))
                return false;
        }
    }

    QPoint InWindow(QPoint inImage) const { return form_->Image1->mapTo(form_.get(), inImage); }

    void Press(Qt::MouseButton button, QPoint inImage, Qt::KeyboardModifiers keys = {})
    {
        QTest::mousePress(form_->windowHandle(), button, keys, InWindow(inImage));
    }

    void Release(Qt::MouseButton button, QPoint inImage, Qt::KeyboardModifiers keys = {})
    {
        QTest::mouseRelease(form_->windowHandle(), button, keys, InWindow(inImage));
    }

    // The second press of a double-click, the button then kept down.
    void DoubleClickAndHold(Qt::MouseButton button, QPoint inImage)
    {
        Press(button, inImage);
        Release(button, inImage);
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
        Press(button, inImage);
    }

    // Moves with whatever buttons are down.
    void Move(QPoint inImage, Qt::KeyboardModifiers keys = {})
    {
        QTest::mouseEvent(QTest::MouseMove, form_->windowHandle(), Qt::NoButton, keys, InWindow(inImage));
    }

    // Replaces a box's text by typing over it, as a user would.
    void Type(TComboBoxEx& box, const QString& text)
    {
        QLineEdit* edit = box.lineEdit();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
    }

private:
    std::unique_ptr<TForm1> form_;
};

// Records every message box that comes up and closes it from the keyboard,
// leaving the mouse buttons as they are: Qt's, or the system's where the
// program's box is the system's (SystemDialog). While a box is open, the check
// given runs inside the box's own event loop, so that it sees what goes on
// behind it. A flood of messages, one per tick, stops the redraw timer, so
// that the test fails on the count instead of hanging under the boxes.
class MessageWatcher final {
public:
    struct Message {
        QString Title;
        QString Text;
        QMessageBox::Icon Icon;
        QMessageBox::StandardButtons Buttons;
    };

    explicit MessageWatcher(QTimer& redrawTimer, std::function<void()> whileOpen = {})
        : redrawTimer_(redrawTimer)
        , whileOpen_(std::move(whileOpen))
    {
        poll_.setInterval(1);
        QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
        poll_.start();
    }

    const QList<Message>& Shown() const { return shown_; }

private:
    void Poll()
    {
        const QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box.isNull() || !box->isVisible() || seen_.contains(box)) {
            PollSystem();
            return;
        }
        seen_.append(box);
        Record({box->windowTitle(), box->text(), box->icon(), box->standardButtons()});
        if (!box.isNull())
            QTest::keyClick(box, Qt::Key_Return);
    }

    // The system's box tells neither its icon nor its buttons as Qt's do;
    // the end-to-end tests check what it shows.
    void PollSystem()
    {
        std::optional<SystemDialog> box = SystemDialog::FindOpen(SystemDialogKind::Message, systemSeen_);
        if (!box)
            return;
        systemSeen_.append(box->Id());
        Record({box->Title(), box->Text(), QMessageBox::NoIcon, QMessageBox::NoButton});
        box->Press(DialogButton::Ok);
    }

    void Record(const Message& message)
    {
        shown_.append(message);
        constexpr int FloodLimit = 10;
        if (shown_.size() > FloodLimit)
            redrawTimer_.stop();
        if (whileOpen_)
            whileOpen_();
    }

    QTimer& redrawTimer_;
    std::function<void()> whileOpen_;
    QTimer poll_;
    QList<QPointer<QMessageBox>> seen_;
    QList<SystemDialog::Handle> systemSeen_;
    QList<Message> shown_;
};

// Widget tests run with the program's own application object, whose error
// handler they check.
#define THYRISTOR_FORM_TEST_MAIN(TestObject)                                                                           \
    int main(int argc, char* argv[])                                                                                   \
    {                                                                                                                  \
        TApplication application(argc, argv);                                                                          \
        application.Initialize();                                                                                      \
        TestObject test;                                                                                               \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
