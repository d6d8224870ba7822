#pragma once

#include "editor/EditorButtonCommand.h"
#include "editor/EditorDefaultLookAndFeel.h"
#include "editor/HoverTooltipWindow.h"
#include "editor/PatternDragHandle.h"
#include "editor/PatternSlotButtons.h"
#include "editor/PluginMenu.h"
#include "editor/RandomizeHandler.h"
#include "editor/SetAllOperations.h"
#include "editor/Trellix_GuiMain.h"

#include <juce_audio_processors/juce_audio_processors.h>

class TrellixAudioProcessor;

// The plug-in window. It owns the main panel and listens to every action button and the two
// set-all sliders of the panel tree, recognising each by its component ID. Everything it
// changes (parameters, set-all target, preset path and name, window size, Panic) lives in the
// processor, so closing and reopening the window loses nothing.
class TrellixAudioProcessorEditor : public juce::AudioProcessorEditor,
                                    public juce::Slider::Listener,
                                    public juce::Button::Listener,
                                    public juce::ComboBox::Listener,
                                    public RandomizeHandler,
                                    public SetAllOperations,
                                    public juce::MultiTimer,
                                    public juce::AsyncUpdater,
                                    public PluginMenu,
                                    private juce::ChangeListener
{
public:
    explicit TrellixAudioProcessorEditor (TrellixAudioProcessor&);
    // launcher: what shows menus, dialogs and message boxes; nullptr for the system's.
    TrellixAudioProcessorEditor (TrellixAudioProcessor&, std::unique_ptr<DesktopLauncher> launcher);
    ~TrellixAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;
    void comboBoxChanged (juce::ComboBox*) override {}
    void timerCallback (int timerID) override;
    void handleAsyncUpdate() override;

    // Runs one button command as a click would.
    void perform (const EditorButtonCommand& command, juce::Button* clickedButton);

    Trellix_GuiMain& getMainPanel() noexcept { return *mainPanel; }
    juce::ComponentBoundsConstrainer& getResizeConstrainer() noexcept { return constrainer; }
    juce::ResizableCornerComponent& getResizeCorner() noexcept { return *resizer; }
    // The tooltip window, there while the pointer is over the editor.
    juce::TooltipWindow* getTooltipWindow() const noexcept { return tooltipWindow.get(); }

    // timerCallback with this ID brings Undo and Redo in line with the undo history at once.
    // No timer runs with it: the editor hears of every change of the history.
    static constexpr int undoRedoTimerId = 0;
    // The window size goes to the settings file this long after its last change.
    static constexpr int windowSizeTimerId = 2, windowSizeIntervalMs = 1000;

private:
    // Undo and Redo follow the undo history: enabled exactly when there is something to
    // undo or redo.
    void showUndoRedoState();
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void saveWindowSize();

    TrellixAudioProcessor& processor;

    // Shared by all open editors (see EditorDefaultLookAndFeel); declared first so that it is
    // destroyed last, after every component that draws with it.
    juce::SharedResourcePointer<EditorDefaultLookAndFeel> defaultLookAndFeel;
    HoverTooltipWindow tooltipWindow;
    const float baseWidth = 1252.0f, baseHeight = 480.0f;
    juce::ComponentBoundsConstrainer constrainer;

    std::unique_ptr<Trellix_GuiMain> mainPanel;
    std::unique_ptr<juce::ResizableCornerComponent> resizer;
    std::unique_ptr<PatternDragHandle> midiDragHandle;
    std::unique_ptr<PatternSlotButtons> patternSlots;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrellixAudioProcessorEditor)
};
