// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "DrawingModel.h"
#include "LivenessProbe.h"
#include "MainWindowDriver.h"
#include "ProgramUnderTest.h"
#include "RandomInput.h"
#include "SoakFigures.h"
#include "Xdotool.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

#include <cstdint>
#include <optional>

struct SoakOptions {
    QString Program;
    QString ProgramLog;
    QString FailurePicture;
    int Seconds = 60;
    std::uint32_t Seed = 1;
    double WarmUpShare = 0.25;
    double GrowthLimitPercent = 3.0;
    int ProbeIntervalSeconds = 8;
    // A file to write every action to, with the time and the memory after
    // it, for finding what makes the memory grow; none when empty.
    QString TracePath;
};

// Random input to the running program for a set time, with a liveness probe
// every few seconds and the message-box and memory checks along the way.
class Soak final {
public:
    explicit Soak(const SoakOptions& options);
    // Runs the whole soak, prints its figures and returns whether it passed.
    bool Run();

private:
    bool WarmUpTour();
    bool Exit();
    bool Step();
    bool TypeRandomText();
    // Slow gives the program time to take up each key map change that
    // xdotool makes for a character outside the map.
    enum class TypingPace { Usual, Slow };
    bool TypeText(ValueBox box, const BoxText& text, TypingPace pace = TypingPace::Usual);
    bool RandomDrag();
    bool Colour(bool object, bool fromMenu);
    bool Burst();
    bool KeepTicksShort();
    bool Probe();
    // Closes the message boxes that are open, or that come up within the
    // time given, and checks that each is the first for the current texts.
    bool CheckForMessageBoxes(int waitMilliseconds = 0);
    bool Failure(const QString& what);
    void NoteCounters();
    void PrintFigures();
    // Names what the current action does, for the trace.
    void Describe(const QString& what);
    void WriteTrace();

    SoakOptions options_;
    Xdotool xdotool_;
    ProgramUnderTest program_;
    MainWindowDriver window_;
    LivenessProbe probe_;
    RandomInput random_;
    DrawingModel model_;
    // What each box holds, when known: a message box that comes up half-way
    // through typing takes the rest of the keys.
    std::optional<BoxText> texts_[2];

    QElapsedTimer clock_;
    QStringList failures_;
    // Message boxes since the texts last changed.
    int boxesForCurrentTexts_ = 0;
    SoakFigures figures_;
    // The memory read after the last probe that passed.
    std::optional<long> memory_;
    std::optional<MemoryParts> memoryParts_;
    QFile trace_;
    QStringList actionParts_;
};
