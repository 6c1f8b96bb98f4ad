// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

// Hands the heap's free pages back to the system once the user's input has
// been quiet for a moment. Dialogs, message boxes and long texts leave freed
// blocks behind them all over the heap, and the C library keeps the pages
// under them until it is asked to give them back; the blocks allocated
// later do not always fit into them, so that the resident memory grows step
// by step over a long run although the program holds no more than before.
// A trim costs about a tenth of a millisecond. It comes a quarter of a
// second after the last key or mouse event, the first pause a person makes,
// and once for each burst of input; while nothing happens, nothing wakes up
// for it.
class IdleHeapTrim final : public QObject {
    Q_OBJECT
public:
    using Trim = std::function<void()>;

    // Watches the input to every object of the application it is given,
    // which must outlive it.
    explicit IdleHeapTrim(QObject* application, std::chrono::milliseconds quiet = std::chrono::milliseconds(250),
                          Trim trim = TrimHeap);
    ~IdleHeapTrim() override;

    // The C library's own trim, where there is one.
    static void TrimHeap();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TrimIfQuiet();

    QObject* application_;
    std::chrono::milliseconds quiet_;
    Trim trim_;
    QTimer check_;
    QElapsedTimer sinceInput_;
};
