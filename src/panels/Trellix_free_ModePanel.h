#pragma once

#include "panels/Trellix_GuiCommon.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <memory>

class Trellix_Row1PanelMain;
class Trellix_SeqRowSettingsPanel;
class Trellix_MidiSettingPanel;

// The main area of the editor: the row-1 panel above, the tabbed settings area ("SEQ
// Settings", "Midi") below. Two timers keep it in step with the processor: one lights the
// LED of the step row 1 is playing, the other remembers which settings page is open so the
// editor reopens on it.
//
// The three pointers point at integers the processor owns and that outlive the editor:
// the step to light (0..15 while row 1 plays, -1 while it stands still; written by the
// audio thread), the settings-page index and the knob range (octaves).
class Trellix_free_ModePanel : public Trellix_GuiCommon, public juce::MultiTimer
{
public:
    Trellix_free_ModePanel (juce::AudioProcessorValueTreeState& tree, const std::atomic<int>* currentRow1Step,
                            juce::Slider::Listener* sliderListener, juce::Button::Listener* buttonListener,
                            std::atomic<int>* settingsPageIndex, const std::atomic<int>* knobRange);
    ~Trellix_free_ModePanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback (int timerID) override;

    Trellix_Row1PanelMain& getRow1Panel() noexcept { return *row1Panel; }
    juce::TabbedComponent& getTabs() noexcept { return *tabs; }
    Trellix_SeqRowSettingsPanel& getSettingsPage() noexcept { return *settingsPage; }

    static constexpr int ledTimerId = 0;
    static constexpr int ledTimerIntervalMs = 10;
    static constexpr int pageTimerId = 1;
    static constexpr int pageTimerIntervalMs = 200;
    // After this long without a change of the playing step (the transport stopped, or steps
    // longer than that), the LED timer looks every idleLedTimerIntervalMs instead, until the
    // step changes again.
    static constexpr int ledIdleAfterMs = 2000;
    static constexpr int idleLedTimerIntervalMs = 100;

private:
    // Lights the step to light and puts out the one lit before; true if that moved the light.
    bool showCurrentStep();
    void pollLedFasterOrSlower (bool stepChanged);
    void rememberOpenPage();

    std::unique_ptr<Trellix_Row1PanelMain> row1Panel;
    std::unique_ptr<juce::TabbedComponent> tabs;
    std::unique_ptr<Trellix_SeqRowSettingsPanel> settingsPage; // shown by the tabs, owned here
    std::unique_ptr<Trellix_MidiSettingPanel> midiPage;        // shown by the tabs, owned here

    const std::atomic<int>* currentStep;
    std::array<int, 3> lastShownStep{-1, -1, -1}; // per row; row 1 only; -1: none lit
    int unchangedLedTicks = 0;
    std::atomic<int>* pageIndex;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Trellix_free_ModePanel)
};
