// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "SymbolProbe.h"
#include "SystemDialog.h"
#include "TApplication.h"
#include "TComboBoxEx.h"
#include "TImage.h"
#include "Unit1.h"
#include "redraw_waits.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>
#include <optional>

inline constexpr int WaitLimit = RedrawWaits::Limit;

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

    bool WaitForIdle() { return RedrawWaits::ForIdle(*form_); }
    bool WaitForPicture(const std::function<bool(const QImage&)>& check)
    {
        return RedrawWaits::ForPicture(*form_, check);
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

// The icon and the buttons of the system's message box, as Qt's box would
// have them.
inline QMessageBox::Icon SystemMessageIcon(const SystemDialog& box)
{
    switch (box.Icon()) {
    case DialogIcon::Error: return QMessageBox::Critical;
    case DialogIcon::Warning: return QMessageBox::Warning;
    case DialogIcon::Question: return QMessageBox::Question;
    case DialogIcon::Information: return QMessageBox::Information;
    case DialogIcon::None:
    case DialogIcon::Other: break;
    }
    return QMessageBox::NoIcon;
}

inline QMessageBox::StandardButtons SystemMessageButtons(const SystemDialog& box)
{
    QMessageBox::StandardButtons buttons;
    for (const DialogButton button : box.Buttons()) {
        switch (button) {
        case DialogButton::Ok: buttons |= QMessageBox::Ok; break;
        case DialogButton::Cancel: buttons |= QMessageBox::Cancel; break;
        case DialogButton::Abort: buttons |= QMessageBox::Abort; break;
        case DialogButton::Retry: buttons |= QMessageBox::Retry; break;
        case DialogButton::Ignore: buttons |= QMessageBox::Ignore; break;
        case DialogButton::Yes: buttons |= QMessageBox::Yes; break;
        case DialogButton::No: buttons |= QMessageBox::No; break;
        case DialogButton::Help: buttons |= QMessageBox::Help; break;
        }
    }
    return buttons;
}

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
        // The system's own box, not Qt's.
        bool SystemBox;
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
        Record({box->windowTitle(), box->text(), box->icon(), box->standardButtons(), false});
        if (!box.isNull())
            QTest::keyClick(box, Qt::Key_Return);
    }

    // The system's box, its icon and buttons told as Qt's box would have
    // them.
    void PollSystem()
    {
        std::optional<SystemDialog> box = SystemDialog::FindOpen(SystemDialogKind::Message, systemSeen_);
        if (!box)
            return;
        systemSeen_.append(box->Id());
        Record({box->Title(), box->Text(), SystemMessageIcon(*box), SystemMessageButtons(*box), true});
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

// Waits until the redraw has gone to sleep, by when every message that its
// ticks raised has been shown and closed, and tells whether count came;
// says which came when not.
inline bool ExpectMessages(Form1Driver& driver, const MessageWatcher& watcher, qsizetype count)
{
    if (!driver.WaitForIdle())
        return false;
    if (watcher.Shown().size() == count)
        return true;
    QStringList texts;
    for (const MessageWatcher::Message& message : watcher.Shown())
        texts << message.Text;
    qWarning().noquote() << QStringLiteral("%1 messages came, not %2:").arg(watcher.Shown().size()).arg(count) << texts;
    return false;
}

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
