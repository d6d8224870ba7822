/*
 * Turns each live key into a step write, remembering the last write's counter, pass, time, step
 * and key to group chords and passes into one Undo.
 */
#include "engine/LiveRecorder.h"

#include "engine/SettingValues.h"
#include "engine/StepWindow.h"

#include <algorithm>

namespace trellix::record
{
void LiveRecorder::setSampleRate (double sampleRate) noexcept
{
    // At 44100 Hz the 0.05 s window is 2205 samples; it is never below 1.
    chordWindow = std::max<std::int64_t> (1, (std::int64_t) (sampleRate * chordWindowSeconds));
}

int LiveRecorder::stepsPerPass (const SlotContents& p) noexcept
{
    const int size = StepWindow::of (p).size;
    switch (setting::direction (p.values[SlotContents::directionValue]))
    {
        case Trellix_StepOrder::pingPongOnce:
            // For a window of 8, this pass is 14 steps; pingPongTwice gives 16.
            return 2 * size - 2;
        case Trellix_StepOrder::pingPongTwice:
            return 2 * size;
        default:
            return size;
    }
}

LiveRecorder::Edit LiveRecorder::keyDown (int key, int velocity, std::int64_t time, const LiveTarget& target, const SlotContents& p,
                                          const pitch::Settings& settings) noexcept
{
    key = std::clamp (key, 0, 127);
    Edit edit;
    edit.target = target;

    // A counter below the last, or -1 after newTake, begins a new take.
    const bool sameTake = lastCounter >= 0 && target.counter >= lastCounter;
    const bool chord = sameTake && target.step == lastStep && time >= lastTime && time - lastTime < chordWindow;
    // A chord key not lower than the lowest written so far changes nothing.
    if (chord && key >= lowestKey)
        return edit;

    const std::int64_t pass = target.counter / stepsPerPass (p);
    const auto write = writeNote (p, target.step, key, velocity, settings);
    edit.changed = true;
    edit.change = write.change;
    edit.pitch = write.pitch;
    edit.joinsPrevious = chord || (sameTake && pass == lastPass);

    lastCounter = target.counter;
    lastPass = pass;
    lastTime = time;
    lastStep = target.step;
    lowestKey = key;
    return edit;
}
} // namespace trellix::record
