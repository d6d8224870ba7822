// The swing settings on the settings page, used with the mouse: the grid menu writes its
// parameter, it and the amount knob follow the host; they sit in the page's free room
// beside the row's settings, at the row's knob size.
#include "PanelTestSupport.h"

#include "engine/ParameterIds.h"
#include "panels/Trellix_SeqRowSettingsPanel.h"
#include "panels/Trellix_free_ModePanel.h"

#include <atomic>

using namespace trellix::test;
namespace ids = trellix::ids;

// The settings page inside the mode panel, laid out as in the editor.
class SwingUnitTest : public ModePanelFixture
{
protected:
    Trellix_SeqRowSettingsPanel& page = settingsTab();
};

TEST_F (SwingUnitTest, SitsBesideTheRowSettingsAtTheirKnobSize)
{
    auto& swing = page.getSwingUnit();
    auto& row = page.getRow1Unit();

    EXPECT_TRUE (page.getLocalBounds().contains (swing.getBounds()));
    EXPECT_GE (swing.getX(), row.getRight());
    for (auto* c : std::initializer_list<juce::Component*>{&swing.getAmountKnob(), &swing.getGridMenu()})
        EXPECT_TRUE (swing.getLocalBounds().contains (c->getBounds())) << c->getName();

    // Level with the transpose knob and as large; the menu on the row of the scale menu.
    const auto knob = page.getLocalArea (&swing, swing.getAmountKnob().getBounds());
    const auto tp = page.getLocalArea (&row, row.getTransposeKnob().getBounds());
    EXPECT_EQ (knob.getY(), tp.getY());
    EXPECT_NEAR (knob.getWidth(), tp.getWidth(), 1);
    EXPECT_EQ (page.getLocalArea (&swing, swing.getGridMenu().getBounds()).getY(),
               page.getLocalArea (&row, row.getScaleMenu().getBounds()).getY());
}

// The amount knob is dragged and double-clicked with the other settings knobs
// (SettingsKnobTest); what a host sets, it shows.
TEST_F (SwingUnitTest, TheKnobFollowsTheHost)
{
    auto& knob = page.getSwingUnit().getAmountKnob();
    setFromHost (ids::swingAmount, 0.67f);
    EXPECT_TRUE (pumpUntil ([&] { return std::abs (knob.getValue() - 0.67) < 1.0e-6; }, 1000));
}

TEST_F (SwingUnitTest, GridMenuOffersTheFourGridsAndWritesTheOneClicked)
{
    TRELLIX_SKIP_WITHOUT_DISPLAY();
    TestWindow window (*panel, panelWidth, panelHeight);
    auto& menu = page.getSwingUnit().getGridMenu();
    EXPECT_EQ (menu.getText(), "1/16"); // the default, code 2

    for (const auto& pick : {std::pair<const char*, float>{"1/4 alt", 3.0f}, {"1/8", 1.0f}, {"1/4", 0.0f}})
    {
        // Named copies: lambdas cannot capture structured bindings before C++20.
        const char* const text = pick.first;
        const float code = pick.second;
        window.click (menu.getLocalBounds().getCentre().toFloat(), &menu);
        juce::Component* popup = nullptr;
        ASSERT_TRUE (
            pumpUntil ([&] { return (popup = openPopup (window.window)) != nullptr && popupItem (*popup, text) != nullptr; }, 2000))
            << text;

        clickInPopup (*popup, *popupItem (*popup, text));
        EXPECT_TRUE (pumpUntil ([&] { return valueOf (ids::swingTimeSig) == code; }, 2000)) << text;
        EXPECT_EQ (menu.getText(), juce::String (text));
        EXPECT_TRUE (pumpUntil ([&] { return openPopup (window.window) == nullptr; }, 2000)) << text;
    }

    setFromHost (ids::swingTimeSig, 2.0f);
    EXPECT_TRUE (pumpUntil ([&] { return menu.getText() == "1/16"; }, 1000));
}
