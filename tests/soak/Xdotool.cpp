// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "Xdotool.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Generous: a program busy with a slow tick reads its input late, but
// xdotool itself never waits for it except where --sync is asked for.
constexpr int CallLimitMilliseconds = 20000;

bool RunTool(const QString& tool, const QStringList& arguments, QString* output, QString& error)
{
    error.clear();
    QProcess process;
    // Window names are matched and printed as UTF-8, whatever the soak's
    // own locale.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LC_ALL"));
    environment.insert(QStringLiteral("LC_CTYPE"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(environment);
    process.start(tool, arguments);
    if (!process.waitForStarted(CallLimitMilliseconds)) {
        error = tool + QStringLiteral(" did not start");
        return false;
    }
    if (!process.waitForFinished(CallLimitMilliseconds)) {
        process.kill();
        process.waitForFinished();
        error = tool + QStringLiteral(" timed out: ") + arguments.join(QLatin1Char(' ')).left(200);
        return false;
    }
    if (output != nullptr)
        *output = QString::fromUtf8(process.readAllStandardOutput());
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;
    error = tool + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')).left(200) + QStringLiteral(" failed: ")
        + QString::fromUtf8(process.readAllStandardError()).trimmed().left(300);
    return false;
}

} // namespace

bool Xdotool::Run(const QStringList& arguments, QString* output)
{
    static const bool trace = qEnvironmentVariableIsSet("THYRISTOR_SOAK_TRACE");
    QElapsedTimer clock;
    clock.start();
    const bool done = RunTool(QStringLiteral("xdotool"), arguments, output, lastError_);
    if (trace)
        std::fprintf(stderr, "xdotool %s: %s, %lld ms\n", qPrintable(arguments.join(QLatin1Char(' ')).left(80)),
                     done ? "done" : "failed", static_cast<long long>(clock.elapsed()));
    return done;
}

bool Xdotool::MoveTo(QPoint onScreen)
{
    // With --sync, xdotool waits for the pointer to move, which it never
    // does when it is there already.
    if (pointer_ == onScreen)
        return true;
    ++events_;
    if (!Run({u"mousemove"_s, u"--sync"_s, QString::number(onScreen.x()), QString::number(onScreen.y())}))
        return false;
    pointer_ = onScreen;
    return true;
}

bool Xdotool::Click(int button, int repeat, int delayMilliseconds)
{
    events_ += 2 * repeat;
    return Run({u"click"_s, u"--repeat"_s, QString::number(repeat), u"--delay"_s, QString::number(delayMilliseconds),
                QString::number(button)});
}

bool Xdotool::Press(int button)
{
    ++events_;
    return Run({u"mousedown"_s, QString::number(button)});
}

bool Xdotool::Release(int button)
{
    ++events_;
    return Run({u"mouseup"_s, QString::number(button)});
}

bool Xdotool::Key(const QString& keys)
{
    events_ += 2 * KeysIn(keys);
    return Run(QStringList{u"key"_s, u"--clearmodifiers"_s} + keys.split(QLatin1Char(' '), Qt::SkipEmptyParts));
}

bool Xdotool::KeyDown(const QString& keys)
{
    events_ += KeysIn(keys);
    return Run({u"keydown"_s, keys});
}

bool Xdotool::KeyUp(const QString& keys)
{
    events_ += KeysIn(keys);
    return Run({u"keyup"_s, keys});
}

bool Xdotool::Type(const QString& text, int delayMilliseconds)
{
    events_ += 2 * text.size();
    // "--" keeps a text that starts with a dash from being read as an option.
    return Run({u"type"_s, u"--clearmodifiers"_s, u"--delay"_s, QString::number(delayMilliseconds), u"--"_s, text});
}

QStringList Xdotool::VisibleWindows(qint64 pid, const QString& namePattern)
{
    QStringList arguments{u"search"_s, u"--all"_s, u"--onlyvisible"_s, u"--pid"_s, QString::number(pid)};
    if (!namePattern.isEmpty())
        arguments << u"--name"_s << namePattern;
    // xdotool exits with 1 when nothing matches, and also when a window is
    // destroyed while the search walks the tree (an X error); only the
    // second is worth another walk.
    constexpr int Attempts = 20;
    QString output;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        output.clear();
        if (Run(arguments, &output) || !lastError_.contains(QLatin1String("X Error")))
            break;
    }
    return output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QRect Xdotool::Geometry(const QString& window)
{
    // xwininfo, not xdotool: under a window manager that frames windows,
    // xdotool adds the frame's offset twice.
    QString output;
    QString error;
    if (!RunTool(u"xwininfo"_s, {u"-id"_s, window}, &output, error)) {
        lastError_ = error;
        return {};
    }
    const auto value = [&](QLatin1String label) {
        const qsizetype at = output.indexOf(label);
        return at < 0 ? 0 : output.mid(at + label.size()).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
    };
    return {value(QLatin1String("Absolute upper-left X:")), value(QLatin1String("Absolute upper-left Y:")),
            value(QLatin1String("Width:")), value(QLatin1String("Height:"))};
}

bool Xdotool::Focus(const QString& window)
{
    // A window manager keeps its own idea of the active window and gives
    // the focus back to it behind a bare focus change: ask it first.
    if (WindowManagerRunning())
        Run({u"windowactivate"_s, window});
    return Run({u"windowfocus"_s, u"--sync"_s, window});
}

bool Xdotool::WindowManagerRunning()
{
    if (!windowManager_) {
        QString output;
        QString error;
        RunTool(u"xprop"_s, {u"-root"_s, u"_NET_SUPPORTING_WM_CHECK"_s}, &output, error);
        windowManager_ = output.contains(QLatin1String("window id"));
    }
    return *windowManager_;
}

bool Xdotool::MoveWindow(const QString& window, QPoint onScreen)
{
    // A window manager may keep the window on the screen, and then it never
    // gets where --sync would wait for it.
    QStringList arguments{u"windowmove"_s, window, QString::number(onScreen.x()), QString::number(onScreen.y())};
    if (!WindowManagerRunning())
        arguments.insert(1, u"--sync"_s);
    return Run(arguments);
}

QString Xdotool::WindowType(const QString& window)
{
    QString output;
    QString error;
    RunTool(QStringLiteral("xprop"), {u"-id"_s, window, u"_NET_WM_WINDOW_TYPE"_s}, &output, error);
    return output;
}

int Xdotool::KeysIn(const QString& keys)
{
    int count = 0;
    for (const QString& combination : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        count += static_cast<int>(combination.count(QLatin1Char('+'))) + 1;
    return count;
}
