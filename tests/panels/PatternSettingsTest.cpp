// The pattern slots' settings, used with the mouse: "Switch At" and "Chain" on the settings
// page offer the parameters' own value texts and write the one clicked, "Pattern Keys" on
// the Midi page moves in whole notes from "Off" and names its note; all follow the host.
#include "PanelTestSupport.h"

#include "engine/ParameterIds.h"
#include "panels/Trellix_MidiSettingPanel.h"
#include "panels/Trellix_SeqRowSettingsPanel.h"
#include "panels/Trellix_free_ModePanel.h"
#include "plugin/ParameterText.h"

#include <atomic>

using namespace trellix::test;
namespace ids = trellix::ids;

namespace
{
// Collects each item's text in menu order, so a whole menu can be checked against an expected list
// in one comparison.
juce::StringArray itemTexts (juce::ComboBox& menu)
{
    juce::StringArray texts;
    for (int i = 0; i < menu.getNumItems(); ++i)
        texts.add (menu.getItemText (i));
    return texts;
}
} // namespace

class PatternSettingsTest : public ModePanelFixture
{
protected:
    // Both units are found through the fixture's panel when the fixture is built: the pattern unit
    // on the settings page and the keys unit on the Midi tab.
    Trellix_PatternSettingUnit& unit = panel->getSettingsPage().getPatternUnit();
    Trellix_PatternKeysSettingUnit& keysUnit = midiTab().getPatternKeysUnit();
};

TEST_F (PatternSettingsTest, EachMenuOffersTheValueTextsAndWritesTheOneClicked)
{
    TRELLIX_SKIP_WITHOUT_DISPLAY();
    TestWindow window (*panel, panelWidth, panelHeight);

    // Each pick pairs an item's text with the value it writes, which is the item's index; for
    // example, "End of Pattern" is the fourth Switch At item, so it writes 3.
    const struct
    {
        const char* id;
        juce::ComboBox& menu;
        juce::StringArray items;
        const char* defaultText;
        std::vector<std::pair<const char*, float>> picks;
    } cases[] = {
        {ids::switchAt,
         unit.getSwitchAtMenu(),
         {"Next Step", "Next Beat", "Next Bar", "End of Pattern"},
         "Next Bar",
         {{"End of Pattern", 3.0f}, {"Next Step", 0.0f}, {"Next Beat", 1.0f}}},
        {ids::chain, unit.getChainMenu(), {"Off", "A-B", "A-D", "A-H"}, "Off", {{"A-H", 3.0f}, {"A-B", 1.0f}, {"Off", 0.0f}}},
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (itemTexts (c.menu), c.items) << c.id;
        EXPECT_EQ (c.menu.getText(), juce::String (c.defaultText)) << c.id;
        for (const auto& pick : c.picks)
        {
            const char* const text = pick.first;
            const float value = pick.second;
            // A fresh recorder for each pick makes the gesture counts below cover this one click
            // alone.
            ParameterRecorder recorder (parameter (c.id));
            window.click (c.menu.getLocalBounds().getCentre().toFloat(), &c.menu);
            juce::Component* popup = nullptr;
            // The popup opens asynchronously, so messages are pumped until it exists and holds the
            // wanted item; the assignment inside the lambda keeps the found popup for the click.
            ASSERT_TRUE (
                pumpUntil ([&] { return (popup = openPopup (window.window)) != nullptr && popupItem (*popup, text) != nullptr; }, 2000))
                << c.id << " " << text;
            clickInPopup (*popup, *popupItem (*popup, text));
            EXPECT_TRUE (pumpUntil ([&] { return valueOf (c.id) == value; }, 2000)) << c.id << " " << text;
            EXPECT_EQ (c.menu.getText(), juce::String (text));
            EXPECT_EQ (recorder.gestureStarts, 1) << c.id;
            EXPECT_EQ (recorder.gestureEnds, 1) << c.id;
            // Waiting for the popup to close keeps the next pick from finding this one still open.
            EXPECT_TRUE (pumpUntil ([&] { return openPopup (window.window) == nullptr; }, 2000));
        }

        // What the host sets shows, while the panel's timers run.
        setFromHost (c.id, 2.0f);
        // Host value 2 is the third item: "Next Bar" for Switch At and "A-D" for Chain.
        EXPECT_TRUE (pumpUntil ([&] { return c.menu.getText() == c.items[2]; }, 1000)) << c.id;
    }
}

TEST_F (PatternSettingsTest, PatternKeysKnobMovesInWholeNotesFromOffAndNamesItsNote)
{
    TRELLIX_SKIP_WITHOUT_DISPLAY();
    // Tab 1 holds the keys unit, and it is selected before the window is opened.
    panel->getTabs().setCurrentTabIndex (1);
    TestWindow window (*panel, panelWidth, panelHeight);
    auto& knob = keysUnit.getKnob();
    auto& display = keysUnit.getDisplay();
    EXPECT_EQ (display.getText(), "Off");

    ParameterRecorder recorder (parameter (ids::patternKeys));
    const auto centre = knob.getLocalBounds().getCentre().toFloat();
    // A 40-pixel upward drag from the centre must raise the value above Off, which is 0.
    window.drag (centre, centre.translated (0.0f, -40.0f), &knob);
    const float dragged = valueOf (ids::patternKeys);
    EXPECT_GT (dragged, 0.0f);
    // A value equal to its floor means the drag stopped on a whole value.
    EXPECT_EQ (dragged, std::floor (dragged));
    EXPECT_EQ (recorder.gestureStarts, 1);
    EXPECT_EQ (recorder.gestureEnds, 1);
    // Value n is the note n - 1.
    EXPECT_TRUE (pumpUntil ([&] { return display.getText() == trellix::parameterText::noteName ((int)dragged - 1); }, 1000))
        << display.getText();

    // By the n - 1 rule, 61 is note 60, shown as C5, and 128 is note 127, shown as G10; 0 stays
    // Off.
    for (const auto& pick : {std::pair<float, const char*>{61.0f, "C5"}, {0.0f, "Off"}, {128.0f, "G10"}})
    {
        // Named copies: lambdas cannot capture structured bindings before C++20.
        const float value = pick.first;
        const char* const text = pick.second;
        setFromHost (ids::patternKeys, value);
        EXPECT_TRUE (pumpUntil ([&] { return display.getText() == text; }, 1000)) << text << ": " << display.getText();
        // The knob itself must follow the host as well as the text.
        EXPECT_EQ (knob.getValue(), value);
    }
}
