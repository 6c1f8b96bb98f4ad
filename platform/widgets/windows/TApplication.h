// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "AccessibleFactory.h"
#include "ErrorMessage.h"
#include "IdleHeapTrim.h"
#include "QtWorkarounds.h"

#include <QApplication>
#include <QString>
#include <QTranslator>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

// The application object: owns the windows, runs the event loop and shows
// the errors that reach it.
class TApplication final : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // Loads Qt's Russian texts for the standard dialogs and buttons.
    void Initialize();

    // Creates a window, passing it the arguments given, and keeps it for the
    // whole run. The first window created is the main window.
    template <class Form, class... Arguments>
    void CreateForm(Form*& reference, Arguments&&... arguments)
    {
        auto form = std::make_unique<Form>(std::forward<Arguments>(arguments)...);
        reference = form.get();
        if (mainForm_ == nullptr)
            mainForm_ = form.get();
        forms_.push_back(std::move(form));
    }

    // Shows the main window and runs the event loop until it is closed.
    int Run();

    QWidget* MainForm() const { return mainForm_; }

    // The program file's name up to its first full stop, every character
    // after the first in lower case.
    QString Title() const;
    static QString TitleFromFileName(const QString& path);

    // Reports an error that reached the application: the mouse capture is
    // released at once, and the message is shown once the handler that is
    // running now has returned, so that a modal message never stops the
    // timer whose tick raised it.
    void ReportError(const QString& message);

    // The error message box (ErrorMessage): the error icon, an OK button,
    // the message with a full stop appended, and Title() as caption. Returns
    // when it closes.
    void ShowException(const QString& message);

    // Ends every mouse hold, so that a drag no longer follows the mouse
    // outside the window it started in: whatever holds the mouse listens
    // to CaptureReleased.
    void ReleaseCapture();

    // Errors never leave an event handler into Qt's event loop.
    bool notify(QObject* receiver, QEvent* event) override;

signals:
    void CaptureReleased();

private:
    QTranslator translator_;
    std::vector<std::unique_ptr<QWidget>> forms_;
    QWidget* mainForm_ = nullptr;
    ErrorMessage errorMessage_;
    QtWorkarounds qtWorkarounds_{*this};
    IdleHeapTrim heapTrim_{this};
    AccessibleFactory accessibleFactory_;
};

extern TApplication* Application;
