#pragma once

#include "panels/Trellix_GuiCommon.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

// The top of one step column: the note knob (captioned with the step number), the note it
// plays under it (its look-and-feel names the number: 61 shows "C#5"), and the step LED.
// The note is the engine's own note function of the knob, the step's octave and the row's
// root, scale, knob range, global octave and transpose, each read as the engine reads it, so
// the display names the note that sounds. A knob move rewrites it at once; a 100 ms timer
// picks up changes of the other settings (a few atomic reads, the text is only rewritten
// when the note changes) and the mouse hovering over the knob, which lightens the unit's
// background. The settings are read on the tick the hover needs anyway rather than
// listened to: listeners would run on the host's audio thread for every automated value,
// and the knob range reaches the editor only as a number. A key held on a keyboard shifts
// the note that plays; the audio thread publishes the key in one atomic, read on the tick.
class Trellix_GuiElement_KnobUnit : public Trellix_GuiCommon
{
public:
    Trellix_GuiElement_KnobUnit (int stepNumber, juce::AudioProcessorValueTreeState& parameters, const std::atomic<int>* knobRange);
    ~Trellix_GuiElement_KnobUnit() override;

    // The MIDI note the step plays with the current parameter values and key in effect.
    int playedNoteNumber() const;

    // The key a keyboard holds, as the engine publishes it (trellix::pitch::packKey).
    void attachKeyInEffect (const std::atomic<int>* key) noexcept { keyInEffect = key; }

    // Lights the LED or puts it out; tells nobody.
    void setLed (bool on);

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;
    void handleAsyncUpdate() override;
    void sliderValueChanged (juce::Slider*) override;

    juce::Slider& getKnob() noexcept { return *knob; }
    juce::Label& getNoteDisplay() noexcept { return *noteDisplay; }
    juce::TextButton& getLed() noexcept { return *led; }
    bool isHighlighted() const noexcept { return highlighted; }

private:
    void updateNoteDisplay();

    const int stepNumber;
    const juce::String knobID;
    // The parameters the note depends on besides the knob range.
    const juce::RangedAudioParameter *noteParameter, *octaveParameter, *rootParameter, *scaleParameter, *globalOctaveParameter,
        *transposeParameter;
    std::unique_ptr<juce::Slider> knob;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> knobAttachment;
    std::unique_ptr<juce::Label> noteDisplay;
    std::unique_ptr<juce::TextButton> led;
    bool highlighted = false;
    bool repaintPending = false;
    const std::atomic<int>* knobRange;
    const std::atomic<int>* keyInEffect = nullptr;
    int shownNote = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Trellix_GuiElement_KnobUnit)
};
