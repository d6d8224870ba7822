#pragma once

#include "panels/Trellix_ComboBoxItemIdAttachment.h"
#include "panels/Trellix_ComboBox_MenuItemHandler.h"
#include "panels/Trellix_GuiCommon.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>

#include <memory>

// The settings of one row: root and scale menus under a one-octave keyboard that lights the
// notes of the chosen scale, and the knob range, global octave and transpose knobs. A key
// held on a keyboard (chromatic Key Transpose) moves the notes that play out of the root the
// menu names: the keyboard lights the scale they play in. The key reaches the editor in one
// atomic, looked at by a timer only once attached.
class Trellix_SeqRowSettingPanelUnit : public Trellix_GuiCommon,
                                       public juce::MidiKeyboardState::Listener,
                                       public Trellix_ComboBox_MenuItemHandler,
                                       private juce::Value::Listener
{
public:
    Trellix_SeqRowSettingPanelUnit (juce::AudioProcessorValueTreeState& tree, int rowType);
    ~Trellix_SeqRowSettingPanelUnit() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    // Looks at the two menus and shows their scale on the keyboard if it changed.
    void timerCallback() override;
    void handleAsyncUpdate() override;

    // The keyboard only displays; played notes are of no interest.
    void handleNoteOn (juce::MidiKeyboardState*, int, int, float) override {}
    void handleNoteOff (juce::MidiKeyboardState*, int, int, float) override {}

    juce::MidiKeyboardState& getKeyboardState() noexcept { return keyboardState; }
    juce::MidiKeyboardComponent& getKeyboard() noexcept { return *keyboard; }
    juce::ComboBox& getRootMenu() noexcept { return *menus[0]; }
    juce::ComboBox& getScaleMenu() noexcept { return *menus[1]; }
    juce::Slider& getKnobRangeKnob() noexcept;
    juce::Slider& getGoctKnob() noexcept;
    juce::Slider& getTransposeKnob() noexcept;

    // The key a keyboard holds, as the engine publishes it (trellix::pitch::packKey).
    void attachKeyInEffect (const std::atomic<int>* key);
    // Semitones the lit keys are moved by the key in effect.
    int getShownKeyShift() const noexcept { return shownKeyShift; }

private:
    void valueChanged (juce::Value&) override;
    void showScaleOnKeyboard();

    const int rowType;
    juce::Label caption;
    juce::MidiKeyboardState keyboardState;
    std::unique_ptr<juce::MidiKeyboardComponent> keyboard;
    juce::OwnedArray<juce::ComboBox> menus; // root, scale
    juce::OwnedArray<Trellix_ComboBoxItemIdAttachment> menuAttachments;
    std::unique_ptr<juce::Slider> knobRangeKnob;
    std::unique_ptr<juce::Slider> goctKnob;
    std::unique_ptr<juce::Slider> transposeKnob;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::SliderAttachment> knobAttachments;
    juce::OwnedArray<juce::Label> paramLabels; // "Root / Scale", "Knob Range", "Goct", "TP"
    int shownRoot = -1;
    int shownScale = -1;
    const std::atomic<int>* keyInEffect = nullptr;
    int shownKeyShift = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Trellix_SeqRowSettingPanelUnit)
};
