// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "SystemDialog.h"

#include <QApplication>
#include <QColor>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

enum class DialogAnswer { Ok, Cancel };

// What a check may do while the dialog is open: pick a colour in it.
using PickInDialog = std::function<void(QColor)>;

// Waits for the next colour dialog to open modally, notes what it shows,
// picks a colour in it and presses OK or Cancel, like a user would: Qt's
// dialog, or the system's where the program's is the system's
// (SystemDialog).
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
        // The system's own dialog, not Qt's.
        bool SystemsOwn = false;
    };

    using WhileOpen = std::function<void(const PickInDialog&)>;

    ColourDialogUser(QColor pick, DialogAnswer answer, WhileOpen whileOpen = {})
        : pick_(pick)
        , answer_(answer)
        , whileOpen_(std::move(whileOpen))
    {
        connect(&poll_, &QTimer::timeout, this, &ColourDialogUser::Look);
        // A timer with a period: under Wine a zero-interval one never fires
        // inside the loop of Windows' colour dialog.
        poll_.start(1);
    }

    const Seen& What() const { return seen_; }

private:
    void Look()
    {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) {
            LookForSystemDialog();
            return;
        }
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
            whileOpen_([dialog](QColor colour) { dialog->setCurrentColor(colour); });
        dialog->setCurrentColor(pick_);
        QPushButton* press = answer_ == DialogAnswer::Ok ? ok : cancel;
        if (press != nullptr)
            QTest::mouseClick(press, Qt::LeftButton);
        else
            dialog->reject(); // never leave a test hanging in the dialog
    }

    void LookForSystemDialog()
    {
        std::optional<SystemDialog> dialog = SystemDialog::FindOpen(SystemDialogKind::Colour, {});
        if (!dialog)
            return;
        poll_.stop();
        seen_.Opened = true;
        seen_.OpenedOn = dialog->Colour();
        seen_.Title = dialog->Title();
        seen_.Modal = dialog->OwnerDisabled();
        seen_.OwnDialog = false;
        seen_.SystemsOwn = true;
        seen_.OkText = dialog->ButtonText(DialogButton::Ok);
        seen_.CancelText = dialog->ButtonText(DialogButton::Cancel);
        if (whileOpen_)
            whileOpen_([&dialog](QColor colour) { dialog->SetColour(colour); });
        dialog->SetColour(pick_);
        dialog->Press(answer_ == DialogAnswer::Ok ? DialogButton::Ok : DialogButton::Cancel);
    }

    QColor pick_;
    DialogAnswer answer_;
    WhileOpen whileOpen_;
    QTimer poll_;
    Seen seen_;
};
