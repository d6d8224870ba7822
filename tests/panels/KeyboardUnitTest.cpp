// The keyboard settings on the Midi page, used with the mouse: each menu offers its choices
// and writes the one clicked, the reference knob moves in whole notes and names its note,
// and all of them follow the host.
#include "PanelTestSupport.h"

#include "engine/ParameterIds.h"
#include "panels/Trellix_MidiSettingPanel.h"
#include "panels/Trellix_free_ModePanel.h"
#include "plugin/ParameterText.h"

#include <atomic>

using namespace trellix::test;
namespace ids = trellix::ids;

class KeyboardUnitTest : public ModePanelFixture
{
protected:
    // page and unit are bound before this body runs, because members are initialised before the
    // constructor body.
    KeyboardUnitTest() : ModePanelFixture (1) { panel->getTabs().setCurrentTabIndex (1); }

    Trellix_MidiSettingPanel& page = midiTab();
    Trellix_KeyboardSettingUnit& unit = page.getKeyboardUnit();
};

TEST_F (KeyboardUnitTest, SitsOnTheMidiPageBesideTheChannelKnobWithEveryControlInside)
{
    EXPECT_TRUE (page.getLocalBounds().contains (unit.getBounds()));
    EXPECT_GT (unit.getX(), page.getChannelKnob().getRight());

    std::vector<juce::Component*> controls = {&unit.getModeMenu(), &unit.getReferenceKnob(), &unit.getReferenceDisplay(), &unit.getTransposeMenu(),
                                              &unit.getLatchMenu(), &unit.getThruMenu()};
    // j starts after i, so each pair is checked once; six controls give fifteen pairs.
    for (size_t i = 0; i < controls.size(); ++i)
    {
        EXPECT_TRUE (unit.getLocalBounds().contains (controls[i]->getBounds())) << controls[i]->getTitle();
        EXPECT_FALSE (controls[i]->getBounds().isEmpty()) << controls[i]->getTitle();
        for (size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE (controls[i]->getBounds().intersects (controls[j]->getBounds())) << controls[i]->getTitle() << " / " << controls[j]->getTitle();
    }
}

TEST_F (KeyboardUnitTest, EachMenuOffersItsChoicesAndWritesTheOneClicked)
{
    TRELLIX_SKIP_WITHOUT_DISPLAY();
    TestWindow window (*panel, panelWidth, panelHeight);

    // Each case holds the parameter id, a function that returns the menu, the text shown before
    // any click, and the picks in click order with the value each must write.
    const struct
    {
        const char* id;
        std::function<juce::ComboBox&()> menu;
        const char* defaultText;
        std::vector<std::pair<const char*, float>> picks;
    } cases[] = {
        {ids::keyMode, [&]() -> juce::ComboBox& { return unit.getModeMenu(); }, "Off", {{"Trigger", 2.0f}, {"Transpose", 1.0f}, {"Off", 0.0f}}},
        {ids::keyTranspose, [&]() -> juce::ComboBox& { return unit.getTransposeMenu(); }, "Chromatic", {{"In Scale", 1.0f}, {"Chromatic", 0.0f}}},
        {ids::keyLatch, [&]() -> juce::ComboBox& { return unit.getLatchMenu(); }, "Off", {{"Pedal", 2.0f}, {"On", 1.0f}}},
        {ids::midiThru, [&]() -> juce::ComboBox& { return unit.getThruMenu(); }, "Off", {{"On", 1.0f}, {"Off", 0.0f}}},
    };

    for (const auto& c : cases)
    {
        auto& menu = c.menu();
        // The first pick always differs from this default, so the first click changes the value.
        EXPECT_EQ (menu.getText(), juce::String (c.defaultText)) << c.id;
        for (const auto& pick : c.picks)
        {
            const char* const text = pick.first;
            const float value = pick.second;
            // A new recorder for each pick, so exactly one gesture start belongs to this click.
            ParameterRecorder recorder (parameter (c.id));
            window.click (menu.getLocalBounds().getCentre().toFloat(), &menu);
            juce::Component* popup = nullptr;
            // The popup is polled for up to 2000 ms, until it is open and holds the wanted item;
            // the lambda keeps the popup it found for the click that follows.
            ASSERT_TRUE (pumpUntil ([&] { return (popup = openPopup (window.window)) != nullptr && popupItem (*popup, text) != nullptr; }, 2000))
                << c.id << " " << text;
            clickInPopup (*popup, *popupItem (*popup, text));
            EXPECT_TRUE (pumpUntil ([&] { return valueOf (c.id) == value; }, 2000)) << c.id << " " << text;
            EXPECT_EQ (menu.getText(), juce::String (text));
            EXPECT_EQ (recorder.gestureStarts, 1) << c.id;
            // Waiting until the popup has closed keeps the next click from landing in the old one.
            EXPECT_TRUE (pumpUntil ([&] { return openPopup (window.window) == nullptr; }, 2000));
        }

        // The host's change shows.
        setFromHost (c.id, c.picks.front().second);
        // In every case the first pick differs from the last one clicked, so the text must change
        // to show the host's value.
        EXPECT_TRUE (pumpUntil ([&] { return menu.getText() == juce::String (c.picks.front().first); }, 1000)) << c.id;
    }
}

TEST_F (KeyboardUnitTest, ReferenceKnobMovesInWholeNotesAndNamesItsNote)
{
    TRELLIX_SKIP_WITHOUT_DISPLAY();
    TestWindow window (*panel, panelWidth, panelHeight);
    auto& knob = unit.getReferenceKnob();
    // The note before any drag.
    EXPECT_EQ (unit.getReferenceDisplay().getText(), "C5");

    ParameterRecorder recorder (parameter (ids::keyReference));
    const auto centre = knob.getLocalBounds().getCentre().toFloat();
    // A drag 40 pixels upward must raise the value above 60 and leave a whole number.
    window.drag (centre, centre.translated (0.0f, -40.0f), &knob);
    const float dragged = valueOf (ids::keyReference);
    EXPECT_GT (dragged, 60.0f);
    EXPECT_EQ (dragged, std::floor (dragged));
    EXPECT_EQ (recorder.gestureStarts, 1);
    EXPECT_EQ (recorder.gestureEnds, 1);
    // The display must name the note of the dragged value.
    EXPECT_TRUE (pumpUntil ([&] { return unit.getReferenceDisplay().getText() == trellix::parameterText::noteName ((int)dragged); }, 1000));

    setFromHost (ids::keyReference, 57.0f);
    // A value set by the host, 57, must appear as "A4".
    EXPECT_TRUE (pumpUntil ([&] { return unit.getReferenceDisplay().getText() == "A4"; }, 1000));
}
