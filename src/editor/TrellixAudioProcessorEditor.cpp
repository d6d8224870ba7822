#include "editor/TrellixAudioProcessorEditor.h"

#include "panels/Trellix_GuiElement_Row1Unit.h"
#include "panels/Trellix_Row1PanelMain.h"
#include "panels/Trellix_SeqRowSettingsPanel.h"
#include "panels/Trellix_SetAllVeloGateProbPanel.h"
#include "plugin/TrellixAudioProcessor.h"

TrellixAudioProcessorEditor::TrellixAudioProcessorEditor (TrellixAudioProcessor& p) : TrellixAudioProcessorEditor (p, nullptr) {}

TrellixAudioProcessorEditor::TrellixAudioProcessorEditor (TrellixAudioProcessor& p, std::unique_ptr<DesktopLauncher> launcher)
    : juce::AudioProcessorEditor (p), RandomizeHandler (p), SetAllOperations (p),
      PluginMenu (p, *this, std::move (launcher)), processor (p),
      tooltipWindow (*this,
                     [this] (juce::TooltipWindow& window)
                     {
                         window.setLookAndFeel (&defaultLookAndFeel->get());
                         window.setColour (juce::TooltipWindow::backgroundColourId, juce::Colour (0xff787878));
                     })
{

    mainPanel = std::make_unique<Trellix_GuiMain> (*processor.parameters, this, this, &processor.stepToLight, &processor.settingsPageIndex,
                                                   &processor.knobRangeSteps, processor.version, processor.presetName);
    addAndMakeVisible (*mainPanel);

    // The set-all box keeps writing to the target chosen in an earlier window; the selector
    // shows it.
    if (auto* modePanel = mainPanel->getModePanel())
    {
        modePanel->getRow1Panel().getSetAllPanel().getTargetSelector().showTarget (processor.setAllTarget.load());
        modePanel->getSettingsPage().getSongUnit().attachRandomSeed (&processor.getRandomSeed());
        // A key held on a keyboard shifts the notes the steps play.
        const auto* key = &processor.getEngine().getNoteRowData().getKeyInEffect();
        modePanel->getRow1Panel().getRowUnit().attachKeyInEffect (key);
        modePanel->getSettingsPage().getRow1Unit().attachKeyInEffect (key);
    }

    resizer = std::make_unique<juce::ResizableCornerComponent> (this, &constrainer);
    addAndMakeVisible (*resizer);

    // Over the main panel's header, in the place its layout keeps free for it.
    midiDragHandle = std::make_unique<PatternDragHandle> (processor);
    addAndMakeVisible (*midiDragHandle);

    // The slot buttons' menus come through the launcher, with the plug-in menu's look.
    patternSlots = std::make_unique<PatternSlotButtons> (
        processor.getSlotController(),
        [this] (const juce::PopupMenu& menu, juce::Component* target, std::function<void (int)> answer)
        {
            auto shown = menu;
            shown.setLookAndFeel (&menuLookAndFeel);
            getLauncher().showMenu (shown, juce::PopupMenu::Options().withTargetComponent (target).withDeletionCheck (*this), std::move (answer));
        });
    patternSlots->setComponentID ("pattern_slots");
    addAndMakeVisible (*patternSlots);

    constrainer.setSizeLimits (juce::jmax (0, (int)(baseWidth * 0.4f)), juce::jmax (0, (int)(baseHeight * 0.4f)),
                               juce::jmax ((int)(baseWidth * 0.4f), (int)(baseWidth * 5.0f)),
                               juce::jmax ((int)(baseHeight * 0.4f), (int)(baseHeight * 5.0f)));
    constrainer.setFixedAspectRatio (baseWidth / baseHeight);

    // Hosts that resize the window themselves keep to the same limits and ratio.
    setResizable (true, false);
    setConstrainer (&constrainer);

    setOpaque (true);
    // The saved size is applied as it is; only the corner and the host are held to limits.
    setSize (processor.windowWidth, processor.windowHeight);

    // Nothing is polled while the window sits open: Undo and Redo hear of every change of the
    // undo history (the first look comes right after opening), and the size is saved after
    // it changes.
    processor.undoManager->addChangeListener (this);
    triggerAsyncUpdate();

    installFactoryPresetsOnFirstOpen();
}

TrellixAudioProcessorEditor::~TrellixAudioProcessorEditor()
{
    processor.undoManager->removeChangeListener (this);
    if (isTimerRunning (windowSizeTimerId))
        saveWindowSize(); // a size not yet saved
    stopTimer (windowSizeTimerId);
    cancelPendingUpdate();

    // The panel tree first, while the look-and-feels still exist.
    mainPanel.reset();
    // A window closed in the middle of a drag leaves its gesture open; the undo step it
    // holds closes here.
    processor.endOpenGestures();
    resizer.reset();
    midiDragHandle.reset();
    patternSlots.reset();
}

void TrellixAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
}

void TrellixAudioProcessorEditor::resized()
{
    mainPanel->setBounds (getLocalBounds());
    const auto layout = Trellix_GuiMain::computeLayout (getWidth(), getHeight());
    midiDragHandle->setBounds (layout.midiDragHandle);
    patternSlots->setBounds (layout.patternSlots);
    const int s = juce::roundToInt (getWidth() * 0.018);
    resizer->setBounds (getWidth() - s - 2, getHeight() - s - 2, s, s);

    // A corner drag resizes many times a second: the size is saved once it has settled.
    if (getWidth() != processor.windowWidth || getHeight() != processor.windowHeight)
        startTimer (windowSizeTimerId, windowSizeIntervalMs);
}

void TrellixAudioProcessorEditor::buttonClicked (juce::Button* button)
{
    perform (EditorButtonCommand::forComponentId (button->getComponentID()), button);
}

void TrellixAudioProcessorEditor::perform (const EditorButtonCommand& command, juce::Button* clickedButton)
{
    using A = EditorButtonCommand::Action;
    switch (command.action)
    {
        case A::undo:
            undo();
            break;
        case A::redo:
            redo();
            break;
        case A::panic:
            processor.getEngine().requestPanic();
            break;
        case A::randomizeRow:
            randomizeRowParameter (command.number);
            break;
        case A::resetRow:
            resetRowParameter (command.number);
            break;
        case A::randomizeStep:
            randomizeStep (command.number);
            break;
        case A::resetStep:
            resetStep (command.number);
            break;
        case A::setAllKnobs:
            setAllKnobs (command.number);
            break;
        case A::pluginMenu:
            showPluginMenu (getWidth(), getHeight(), clickedButton);
            break;
        case A::presetMenu:
            if (const auto folder = processor.presetLocation.toString(); folder.isNotEmpty())
                showPresetMenu (getWidth(), getHeight(), clickedButton, folder);
            break;
        case A::previousPreset:
            presetArrowClicked (false);
            break;
        case A::nextPreset:
            presetArrowClicked (true);
            break;
        case A::none:
            break;
    }
}

void TrellixAudioProcessorEditor::sliderValueChanged (juce::Slider* slider)
{
    const auto id = slider->getComponentID();
    if (id == "setallknob")
        setAllFromNumberBox ((float)slider->getValue());
    else if (id == "setalltarget")
        setSetAllTargetFromSelector (slider->getValue());
}

// A drag of the set-all box is one undo step, however long the hand takes.
void TrellixAudioProcessorEditor::sliderDragStarted (juce::Slider* slider)
{
    if (slider->getComponentID() == "setallknob")
        processor.beginToolGesture();
}

void TrellixAudioProcessorEditor::sliderDragEnded (juce::Slider* slider)
{
    if (slider->getComponentID() == "setallknob")
        processor.endToolGesture();
}

void TrellixAudioProcessorEditor::timerCallback (int timerID)
{
    if (timerID == undoRedoTimerId)
    {
        showUndoRedoState();
    }
    else if (timerID == windowSizeTimerId)
    {
        stopTimer (windowSizeTimerId);
        saveWindowSize();
    }
}

void TrellixAudioProcessorEditor::saveWindowSize()
{
    processor.windowWidth = getWidth();
    processor.windowHeight = getHeight();
    processor.saveWindowSize();
}

void TrellixAudioProcessorEditor::showUndoRedoState()
{
    mainPanel->setUndoEnabled (canUndo());
    mainPanel->setRedoEnabled (canRedo());
}

void TrellixAudioProcessorEditor::changeListenerCallback (juce::ChangeBroadcaster*)
{
    showUndoRedoState();
}

void TrellixAudioProcessorEditor::handleAsyncUpdate()
{
    showUndoRedoState();
}
