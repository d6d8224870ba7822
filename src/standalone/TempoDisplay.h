#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The tempo on the strip, a number that is played like a hardware display: drag it up or
// down (a beat per minute every few pixels, from where the drag began), or click it and type
// a number. Shows whole beats per minute.
class TempoDisplay : public juce::Label
{
public:
    TempoDisplay();

    // Shows `bpm` without telling onTempoChange.
    void showTempo (double bpm);
    double getTempo() const noexcept { return tempo; }

    // Called with every tempo the user sets, already clamped.
    std::function<void (double)> onTempoChange;

    static constexpr float pixelsPerBpm = 3.0f;
    double minimum = 20.0, maximum = 300.0;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;

private:
    void textWasEdited() override;
    void set (double bpm);

    double tempo = 120.0;
    double dragStartTempo = 120.0;
};
