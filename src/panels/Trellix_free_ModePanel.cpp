#include "panels/Trellix_free_ModePanel.h"

#include "panels/Trellix_GuiElement_Row1Unit.h"
#include "panels/Trellix_MidiSettingPanel.h"
#include "panels/Trellix_Row1PanelMain.h"
#include "panels/Trellix_SeqRowSettingsPanel.h"

Trellix_free_ModePanel::Trellix_free_ModePanel (juce::AudioProcessorValueTreeState& tree, const std::atomic<int>* currentRow1Step,
                                                juce::Slider::Listener* sliderListener, juce::Button::Listener* buttonListener,
                                                std::atomic<int>* settingsPageIndex, const std::atomic<int>* knobRange)
    : currentStep (currentRow1Step), pageIndex (settingsPageIndex)
{
    row1Panel = std::make_unique<Trellix_Row1PanelMain> (tree, sliderListener, buttonListener, knobRange);
    addAndMakeVisible (*row1Panel);
    settingsPage = std::make_unique<Trellix_SeqRowSettingsPanel> (tree);
    midiPage = std::make_unique<Trellix_MidiSettingPanel> (tree);

    tabs = std::make_unique<juce::TabbedComponent> (juce::TabbedButtonBar::TabsAtBottom);
    tabs->setLookAndFeel (&lookAndFeels.tabPanel);
    tabs->addTab ("SEQ Settings", panelBackgroundColour, settingsPage.get(), false);
    tabs->addTab ("Midi", panelBackgroundColour, midiPage.get(), false);
    tabs->setTabBarDepth (30);
    tabs->setTitle ("Settings pages");
    // An index that names no page (from a damaged or foreign value) opens the first one;
    // the framework would show no page at all.
    const int storedPage = pageIndex != nullptr ? pageIndex->load() : 0;
    tabs->setCurrentTabIndex (juce::isPositiveAndBelow (storedPage, tabs->getNumTabs()) ? storedPage : 0);
    addAndMakeVisible (*tabs);

    // A window opened while the row plays shows its step from the first paint.
    showCurrentStep();
    juce::MultiTimer::startTimer (ledTimerId, ledTimerIntervalMs);
    juce::MultiTimer::startTimer (pageTimerId, pageTimerIntervalMs);
    setOpaque (true);
}

Trellix_free_ModePanel::~Trellix_free_ModePanel()
{
    juce::MultiTimer::stopTimer (ledTimerId);
    juce::MultiTimer::stopTimer (pageTimerId);
    // The tabs only show the pages; they go first, then the pages, all before the
    // look-and-feels of this panel.
    tabs.reset();
    midiPage.reset();
    settingsPage.reset();
    row1Panel.reset();
}

void Trellix_free_ModePanel::timerCallback (int timerID)
{
    if (timerID == ledTimerId)
        pollLedFasterOrSlower (showCurrentStep());
    else if (timerID == pageTimerId)
        rememberOpenPage();
}

bool Trellix_free_ModePanel::showCurrentStep()
{
    if (currentStep == nullptr)
        return false;

    const int step = currentStep->load (std::memory_order_relaxed);
    if (step == lastShownStep[0])
        return false;

    row1Panel->setStepLed (lastShownStep[0], false);
    row1Panel->setStepLed (step, true);
    lastShownStep[0] = step;
    return true;
}

// Each tick of a timer wakes the message thread (and the framework's timer thread): a
// hundred times a second for a step that does not move, the open editor's largest idle
// cost. While the step stays where it is, the light is looked after ten times a second, in
// step with the page timer and the note knob units' timers so that all share their
// wake-ups; the first change seen brings back the 10 ms ticks, so a playing row's light is
// as prompt as ever after its first step.
void Trellix_free_ModePanel::pollLedFasterOrSlower (bool stepChanged)
{
    const bool slow = juce::MultiTimer::getTimerInterval (ledTimerId) == idleLedTimerIntervalMs;
    if (stepChanged)
    {
        unchangedLedTicks = 0;
        if (slow)
            juce::MultiTimer::startTimer (ledTimerId, ledTimerIntervalMs);
    }
    else if (!slow && ++unchangedLedTicks >= ledIdleAfterMs / ledTimerIntervalMs)
    {
        juce::MultiTimer::startTimer (ledTimerId, idleLedTimerIntervalMs);
        juce::MultiTimer::startTimer (pageTimerId, pageTimerIntervalMs);
        row1Panel->getRowUnit().restartKnobUnitTimersTogether();
    }
}

void Trellix_free_ModePanel::rememberOpenPage()
{
    const int page = tabs->getCurrentTabIndex();
    if (pageIndex != nullptr && page != pageIndex->load())
        pageIndex->store (page);
}

void Trellix_free_ModePanel::paint (juce::Graphics& g)
{
    g.fillAll (modeBackgroundColour);
}

void Trellix_free_ModePanel::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const auto r = [] (double v) { return juce::roundToInt (v); };

    const int side = r (0.004 * w);
    const auto rowArea = getLocalBounds().withTrimmedTop (r (0.0064 * h)).withTrimmedBottom (r (0.351 * h)).reduced (side, 0);
    row1Panel->setBounds (rowArea);

    const int tabsTop = row1Panel->getBottom() + 1;
    tabs->setBounds (rowArea.getX(), tabsTop, rowArea.getWidth(), h - 10 - tabsTop);
    tabs->setTabBarDepth (r (0.058 * h));
}
