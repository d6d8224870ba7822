#include "PanelTestSupport.h"

#include "engine/ParameterIds.h"
#include "engine/SettingValues.h"
#include "panels/Trellix_GuiElement_Row1Unit.h"
#include "panels/Trellix_MidiSettingPanel.h"
#include "panels/Trellix_Row1PanelMain.h"
#include "panels/Trellix_PanelMenu.h"
#include "panels/Trellix_RowControlPanel.h"
#include "panels/Trellix_SeqDirPanel.h"
#include "panels/Trellix_SeqRowSettingPanelUnit.h"
#include "panels/Trellix_SeqRowSettingsPanel.h"
#include "panels/Trellix_free_ModePanel.h"

#include <atomic>
#include <set>

using namespace trellix::test;
namespace ids = trellix::ids;
namespace setting = trellix::setting;

namespace
{
std::set<int> pressedKeys (Trellix_SeqRowSettingPanelUnit& unit)
{
    std::set<int> keys;
    for (int note = 0; note < 128; ++note)
        if (unit.getKeyboardState().isNoteOn (1, note))
            keys.insert (note);
    return keys;
}
} // namespace

class ModePanelTest : public ModePanelFixture
{
protected:
    ModePanelTest() : ModePanelFixture (std::nullopt) {} // each test makes its panel

    std::set<int> litSteps()
    {
        std::set<int> lit;
        auto& row = panel->getRow1Panel().getRowUnit();
        for (int i = 0; i < Trellix_GuiElement_Row1Unit::numSteps; ++i)
            if (row.getColumn (i).getKnobUnit().getLed().getToggleState())
                lit.insert (i);
        return lit;
    }

    // What the panel's controls show that differs from the parameters (and the playing step).
    juce::StringArray controlsDifferingFromParameters()
    {
        auto& row1 = panel->getRow1Panel();
        auto differences = stepControlsDifferingFromParameters (row1.getRowUnit(), processor);
        auto knobShows = [&] (const char* what, juce::Slider& knob, const char* id)
        {
            if (std::abs (knob.getValue() - valueOf (id)) > 1.0e-4)
                differences.add (juce::String (what) + " shows " + juce::String (knob.getValue()) + " for " + juce::String (valueOf (id)));
        };
        // A menu shows the setting the engine plays for the parameter's value: setting k as
        // the item with ID k + 1, a setting past the items as no item.
        auto menuShows = [&] (const char* what, juce::ComboBox& menu, const char* id, int (*playedSetting) (float))
        {
            const int itemId = playedSetting (valueOf (id)) + 1;
            const int expected = menu.indexOfItemId (itemId) >= 0 ? itemId : 0;
            if (menu.getSelectedId() != expected)
                differences.add (juce::String (what) + " shows item " + juce::String (menu.getSelectedId()) + " instead of " + juce::String (expected));
        };

        auto& controls = row1.getRowControlPanel();
        knobShows ("direction", controls.getDirectionSelector().getSlider(), ids::seqDirection);
        menuShows ("speed", controls.getMenu (Trellix_PanelMenu::speed).getMenu(), ids::seqSpeed, setting::speedIndex);
        menuShows ("step size", controls.getMenu (Trellix_PanelMenu::stepSize).getMenu(), ids::seqStepSize,
                   [] (float value) { return setting::stepCount (value) - 2; });
        menuShows ("start step", controls.getMenu (Trellix_PanelMenu::startStep).getMenu(), ids::seqStartStep, setting::startStep);

        auto& unit = settingsUnit();
        menuShows ("root", unit.getRootMenu(), ids::root, setting::rootSemitones);
        menuShows ("scale", unit.getScaleMenu(), ids::scale, setting::scaleIndex);
        knobShows ("knob range", unit.getKnobRangeKnob(), ids::knobRange);
        knobShows ("global octave", unit.getGoctKnob(), ids::globalOctave);
        knobShows ("transpose", unit.getTransposeKnob(), ids::transpose);
        auto& swing = settingsTab().getSwingUnit();
        knobShows ("swing amount", swing.getAmountKnob(), ids::swingAmount);
        menuShows ("swing grid", swing.getGridMenu(), ids::swingTimeSig, setting::swingGrid);
        knobShows ("MIDI channel", midiTab().getChannelKnob(), ids::midiChannel);

        if (litSteps() != std::set<int>{currentStep.load()})
            differences.add ("the light of step " + juce::String (currentStep.load() + 1) + " is not the only one lit");
        return differences;
    }

    Trellix_SeqRowSettingPanelUnit& settingsUnit() { return settingsTab().getRow1Unit(); }
};

TEST_F (ModePanelTest, KeyboardLightsTheChosenScaleOnTheChosenRoot)
{
    struct Case
    {
        float root;
        float scale;
        std::set<int> keys;
    };
    const Case cases[] = {
        {2, 1, {1, 2, 4, 6, 7, 9, 11}},                 // D major: D E F# G A B C#
        {0, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}, // chromatic
        {9, 10, {0, 2, 4, 7, 9}},                       // A minor pentatonic: A C D E G
        {0, 22, {0, 1, 3, 4, 6, 7, 9, 10}},             // the top of the range plays the last table
    };

    Trellix_SeqRowSettingPanelUnit unit (tree(), 0);
    unit.setSize (440, 110);
    for (const auto& c : cases)
    {
        setFromHost (ids::root, c.root);
        setFromHost (ids::scale, c.scale);
        EXPECT_TRUE (pumpUntil ([&] { return pressedKeys (unit) == c.keys; }, 1500)) << c.root << " " << c.scale;
    }
}

TEST_F (ModePanelTest, RootAndScaleMenusShowAndWriteWholeValues)
{
    Trellix_SeqRowSettingPanelUnit unit (tree(), 0);
    setFromHost (ids::root, 11.0f);
    EXPECT_TRUE (pumpUntil ([&] { return unit.getRootMenu().getText() == "B"; }, 1000));
    EXPECT_EQ (unit.getScaleMenu().getText(), "Chromatic");

    unit.getScaleMenu().setSelectedId (22, juce::sendNotificationSync);
    EXPECT_EQ (valueOf (ids::scale), 21.0f);
    EXPECT_EQ (unit.getScaleMenu().getText(), "Octatonic h-w");
}

TEST_F (ModePanelTest, LedFollowsThePlayingStepAndOnlyOneIsLit)
{
    makePanel();
    pumpMessages (30);
    EXPECT_TRUE (litSteps().empty());

    // One tick of the 10 ms timer moves the light.
    const auto tick = [this] { panel->timerCallback (Trellix_free_ModePanel::ledTimerId); };
    for (int step : {6, 7, 15, 0, 6})
    {
        currentStep = step;
        tick();
        EXPECT_EQ (litSteps(), std::set<int>{step});
    }
    for (int outside : {-1, 16})
    {
        currentStep = outside;
        tick();
        EXPECT_TRUE (litSteps().empty()) << outside;
    }

    // And the timer runs on its own.
    currentStep = 9;
    EXPECT_TRUE (pumpUntil ([&] { return litSteps() == std::set<int>{9}; }, 1000));
}

// A step that does not move (a stopped transport) is looked at less often, a step that
// moves again as often as before, and the light follows either way.
TEST_F (ModePanelTest, AStillStepIsPolledLessOftenUntilItMoves)
{
    makePanel();
    const auto tick = [this] { panel->timerCallback (Trellix_free_ModePanel::ledTimerId); };
    const auto interval = [this] { return panel->juce::MultiTimer::getTimerInterval (Trellix_free_ModePanel::ledTimerId); };
    currentStep = 4;
    tick();
    ASSERT_EQ (litSteps(), std::set<int>{4});
    EXPECT_EQ (interval(), Trellix_free_ModePanel::ledTimerIntervalMs);

    for (int i = 0; i < Trellix_free_ModePanel::ledIdleAfterMs / Trellix_free_ModePanel::ledTimerIntervalMs; ++i)
        tick();
    EXPECT_EQ (interval(), Trellix_free_ModePanel::idleLedTimerIntervalMs);
    EXPECT_EQ (litSteps(), std::set<int>{4});

    currentStep = 5;
    tick();
    EXPECT_EQ (litSteps(), std::set<int>{5});
    EXPECT_EQ (interval(), Trellix_free_ModePanel::ledTimerIntervalMs);

    // The slower timer still moves the light on its own.
    for (int i = 0; i < Trellix_free_ModePanel::ledIdleAfterMs / Trellix_free_ModePanel::ledTimerIntervalMs; ++i)
        tick();
    ASSERT_EQ (interval(), Trellix_free_ModePanel::idleLedTimerIntervalMs);
    currentStep = 11;
    EXPECT_TRUE (pumpUntil ([&] { return litSteps() == std::set<int>{11}; }, 2000));
}

TEST_F (ModePanelTest, OpensOnTheStoredPageAndRemembersTheOpenOne)
{
    settingsPage = 1;
    makePanel();
    EXPECT_EQ (panel->getTabs().getCurrentTabIndex(), 1);
    EXPECT_EQ (panel->getTabs().getCurrentTabName(), "Midi");

    panel->getTabs().setCurrentTabIndex (0);
    EXPECT_TRUE (pumpUntil ([&] { return settingsPage == 0; }, 1500));

    // A stored index that names no page still opens one.
    panel.reset();
    settingsPage = 7;
    makePanel();
    EXPECT_EQ (panel->getTabs().getCurrentTabIndex(), 0);
    EXPECT_TRUE (pumpUntil ([&] { return settingsPage == 0; }, 1500));
}

TEST_F (ModePanelTest, SettingsControlsHaveAccessibleTitles)
{
    makePanel();
    juce::Array<juce::Component*> untitled;
    const auto takesClicks = [] (juce::Component& c)
    {
        bool self = false, children = false;
        c.getInterceptsMouseClicks (self, children);
        return self;
    };
    std::function<void (juce::Component&)> visit = [&] (juce::Component& c)
    {
        const bool isControl = dynamic_cast<juce::Slider*> (&c) != nullptr || dynamic_cast<juce::ComboBox*> (&c) != nullptr ||
                               (dynamic_cast<juce::Button*> (&c) != nullptr && c.isAccessible() &&
                                dynamic_cast<juce::TabBarButton*> (&c) == nullptr && takesClicks (c));
        if (isControl && c.isVisible() && c.getTitle().isEmpty())
            untitled.add (&c);
        for (auto* child : c.getChildren())
            visit (*child);
    };
    visit (*panel);
    for (auto* c : untitled)
        ADD_FAILURE() << "no title: " << c->getName() << " / " << c->getComponentID();
}

// A host automating every parameter and moving the playing step from its own thread while
// the panel is shown: once it stops, every control shows the host's last value and the
// playing step's light is the only one lit; and the panel can go while the host still writes.
TEST_F (ModePanelTest, ShowsTheHostsLastValuesAndGoesSafelyWhileTheHostAutomates)
{
    auto everything = [this] (juce::Random& random)
    {
        currentStep = random.nextInt (16);
        return random.nextInt (ids::numParameters);
    };
    // 250 ms: every timer fires (lights, pages, keyboard, number boxes).
    showThenDeleteWhileTheHostWrites (processor, {[this]() -> juce::Component& { return makePanel(); }, [this] { panel.reset(); },
                                                  panelWidth, panelHeight, 250, everything,
                                                  [this] { return controlsDifferingFromParameters(); }});
}

// Every panel owns its look-and-feel set; building the tree with one shared set is the cheaper
// choice, allowed only while it changes no pixel (panels set colours on their members).
TEST_F (ModePanelTest, DrawsTheSameWithOneSharedLookAndFeelSet)
{
    setFromHost (ids::root, 2.0f);
    setFromHost (ids::scale, 1.0f);
    setFromHost (ids::seqDirection, 3.0f);
    setFromHost ("grid3_row1_step4tie", 1.0f);
    currentStep = 6;

    auto own = newPanel();
    std::unique_ptr<Trellix_free_ModePanel> shared;
    {
        Trellix_GuiCommon::SharedLookAndFeelScope scope;
        shared = newPanel();
    }
    for (int page : {0, 1})
    {
        for (auto* p : {own.get(), shared.get()})
        {
            p->getTabs().setCurrentTabIndex (page);
            p->setSize (panelWidth, panelHeight);
        }
        pumpMessages (300);

        const auto a = renderOf (*own);
        const auto b = renderOf (*shared);
        int differences = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                differences += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
        EXPECT_EQ (differences, 0) << "page " << page;
    }
}
