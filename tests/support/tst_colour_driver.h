// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QColor>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

enum class DialogAnswer { Ok, Cancel };

// Waits for the next colour dialog to open modally, notes what it shows,
// picks a colour in it and presses OK or Cancel, like a user would.
// Create one before each command that runs a dialog.
class ColourDialogUser final : public QObject {
public:
    struct Seen {
        bool Opened = false;
        QColor OpenedOn;
        QString Title;
        QString OkText;
        QString CancelText;
        bool Modal = false;
        bool OwnDialog = false;
    };

    using WhileOpen = std::function<void(QColorDialog&)>;

    ColourDialogUser(QColor pick, DialogAnswer answer, WhileOpen whileOpen = {})
        : pick_(pick)
        , answer_(answer)
        , whileOpen_(std::move(whileOpen))
    {
        connect(&poll_, &QTimer::timeout, this, &ColourDialogUser::Look);
        poll_.start(0);
    }

    const Seen& What() const { return seen_; }

private:
    void Look()
    {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible())
            return;
        poll_.stop();
        seen_.Opened = true;
        seen_.OpenedOn = dialog->currentColor();
        seen_.Title = dialog->windowTitle();
        seen_.Modal = dialog->isModal();
        seen_.OwnDialog = dialog->testOption(QColorDialog::DontUseNativeDialog);
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        QPushButton* ok = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
        QPushButton* cancel = buttons ? buttons->button(QDialogButtonBox::Cancel) : nullptr;
        seen_.OkText = ok ? ok->text() : QString();
        seen_.CancelText = cancel ? cancel->text() : QString();

        if (whileOpen_)
            whileOpen_(*dialog);
        dialog->setCurrentColor(pick_);
        QPushButton* press = answer_ == DialogAnswer::Ok ? ok : cancel;
        if (press != nullptr)
            QTest::mouseClick(press, Qt::LeftButton);
        else
            dialog->reject(); // never leave a test hanging in the dialog
    }

    QColor pick_;
    DialogAnswer answer_;
    WhileOpen whileOpen_;
    QTimer poll_;
    Seen seen_;
};
