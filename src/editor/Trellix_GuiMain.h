#pragma once

#include "panels/Trellix_GuiCommon.h"
#include "panels/Trellix_free_ModePanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

// The editor's only full-size child: the header bar (title and version, Menu, the preset
// name over its browse button, the preset arrows, Undo, Redo, Panic, the maker name) above
// the mode panel with all sequencer controls. Header clicks go to the editor's button
// listener; this panel itself only lays out, paints and shows the Undo/Redo enablement.
class Trellix_GuiMain : public Trellix_GuiCommon
{
public:
    // The pointers go on unchanged to the mode panel; they belong to the processor, which
    // outlives the editor. presetName is the processor's value: the label follows it.
    Trellix_GuiMain (juce::AudioProcessorValueTreeState& tree, juce::Slider::Listener* sliderListener,
                     juce::Button::Listener* buttonListener, const std::atomic<int>* currentStep, std::atomic<int>* settingsPageIndex,
                     const std::atomic<int>* knobRangeSteps, const juce::String& versionText, juce::Value& presetName);
    ~Trellix_GuiMain() override;

    // Sets the button's text colour (enabled or disabled colour) and its enablement. Calling
    // it with an unchanged state repaints nothing.
    void setUndoEnabled (bool enabled);
    void setRedoEnabled (bool enabled);

    void resized() override;
    void paint (juce::Graphics&) override;
    void handleAsyncUpdate() override;

    // Every rectangle of the layout for a panel of width w and height h.
    struct Layout
    {
        juce::Rectangle<int> modePanel, companyLabel, headerStrip, menuButton, presetButton, leftArrow, rightArrow, undo, redo, panic,
            title, version;
        // The MIDI drag handle (placed by the editor): in the free slice of the header strip
        // left of Menu, twice an arrow wide.
        juce::Rectangle<int> midiDragHandle;
        // The pattern slot buttons A..H (placed by the editor): between the version and the
        // drag handle, as high as the header strip.
        juce::Rectangle<int> patternSlots;
        int headerBandHeight = 0;
    };
    static Layout computeLayout (int w, int h);

    Trellix_free_ModePanel* getModePanel() const noexcept { return modePanel.get(); }

    static constexpr juce::uint32 enabledTextColour = 0xffcccccc;
    static constexpr juce::uint32 disabledTextColour = 0xff282828;

private:
    enum HeaderButton
    {
        menuButton = 0,
        presetButton,
        leftArrow,
        rightArrow
    };

    void setButtonEnabled (juce::TextButton& button, bool enabled);

    juce::String version;
    juce::Colour enabledText{enabledTextColour}, disabledText{disabledTextColour};

    juce::Label companyLabel;
    juce::Label presetNameLabel;
    juce::TextButton panicButton;
    std::unique_ptr<Trellix_free_ModePanel> modePanel;
    juce::OwnedArray<juce::TextButton> headerButtons;
    juce::OwnedArray<juce::TextButton> undoRedoButtons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Trellix_GuiMain)
};
