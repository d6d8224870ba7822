// The main panel: header layout, painting, the preset name label and Undo/Redo enablement.
#include "EditorTestSupport.h"
#include "ScreenPixels.h"

#include <gtest/gtest.h>

namespace
{
using namespace trellix::test;

class MainPanelTest : public ::testing::Test
{
protected:
    TrellixAudioProcessor processor;
    // Another test may have stored another window size.
    bool defaultSize = (processor.windowWidth = processor.defaultWindowWidth, processor.windowHeight = processor.defaultWindowHeight, true);
    OpenEditor editor{processor};

    Trellix_GuiMain& panel() { return editor->getMainPanel(); }

    juce::Rectangle<int> boundsOf (const juce::String& id)
    {
        auto* c = findById (panel(), id);
        EXPECT_NE (c, nullptr) << id;
        return c != nullptr ? c->getBounds() : juce::Rectangle<int>();
    }

    juce::TextButton& button (const juce::String& id) { return *findById<juce::TextButton> (panel(), id); }
};

juce::Label* findPresetNameLabel (juce::Component& panel)
{
    for (auto* child : panel.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child);
            label != nullptr && label->getBounds() == findById (panel, "button_preset")->getBounds())
            return label;
    return nullptr;
}

TEST_F (MainPanelTest, HeaderRectanglesAtTheDefaultSize)
{
    ASSERT_EQ (editor->getBounds().getWidth(), 1126);
    ASSERT_EQ (editor->getBounds().getHeight(), 432);
    ASSERT_EQ (panel().getBounds(), juce::Rectangle<int> (0, 0, 1126, 432));

    const struct
    {
        const char* id;
        juce::Rectangle<int> expected;
    } table[] = {{"plugin_menu", {434, 8, 90, 23}},         {"button_preset", {530, 8, 202, 23}}, {"button_preset_left", {738, 8, 22, 23}},
                 {"button_preset_right", {766, 8, 22, 23}}, {"undo", {827, 7, 34, 26}},           {"redo", {866, 7, 34, 26}},
                 {"midipanic", {940, 10, 54, 23}}};
    for (const auto& row : table)
        EXPECT_EQ (boundsOf (row.id), row.expected) << row.id;

    ASSERT_NE (panel().getModePanel(), nullptr);
    EXPECT_EQ (panel().getModePanel()->getBounds(), juce::Rectangle<int> (0, 43, 1126, 389));

    auto* label = findPresetNameLabel (panel());
    ASSERT_NE (label, nullptr);

    const auto layout = Trellix_GuiMain::computeLayout (1126, 432);
    EXPECT_EQ (layout.companyLabel, juce::Rectangle<int> (1033, 16, 90, 20));
    EXPECT_EQ (layout.headerStrip, juce::Rectangle<int> (338, 8, 450, 23));
    EXPECT_EQ (layout.title, juce::Rectangle<int> (17, 7, 128, 27));
    EXPECT_EQ (layout.version, juce::Rectangle<int> (145, 20, 68, 13));

    // The company label is the only other child with its own rectangle.
    bool companyLabelPlaced = false;
    for (auto* child : panel().getChildren())
        companyLabelPlaced = companyLabelPlaced || child->getBounds() == layout.companyLabel;
    EXPECT_TRUE (companyLabelPlaced);
}

TEST_F (MainPanelTest, TinySizesLayOutWithoutTrouble)
{
    for (auto [w, h] : {std::pair{0, 0}, {1, 1}, {3, 40}, {500, 192}})
    {
        panel().setSize (w, h);
        juce::Image image (juce::Image::ARGB, juce::jmax (1, w), juce::jmax (1, h), true);
        juce::Graphics g (image);
        panel().paintEntireComponent (g, false);
        for (auto* child : panel().getChildren())
            EXPECT_TRUE (juce::Rectangle<int> (0, 0, w, h).contains (child->getBounds()) || child->getBounds().isEmpty()) << w << "x" << h;
    }
}

TEST_F (MainPanelTest, PaintsTheHeaderBandAndItsEdges)
{
    const auto image = panel().createComponentSnapshot (panel().getLocalBounds(), true, 1.0f);
    const auto topEdge = juce::Colour (0xff1f1f1f).overlaidWith (juce::Colour (0xaa303030));
    const auto bandEdge = juce::Colour (0xff5c5c5c).overlaidWith (juce::Colour (0x25ffffff));

    const struct
    {
        int x, y;
        juce::Colour expected;
    } table[] = {{5, 0, topEdge},                    // the dark line along the top
                 {5, 20, juce::Colour (0xff1f1f1f)}, // header band (left of the title)
                 {300, 38, juce::Colour (0xff1f1f1f)},
                 {300, 39, bandEdge},                   // the light line under the band
                 {300, 41, juce::Colour (0xff5c5c5c)}}; // the gap above the mode panel
    // Blending may round either way by one step.
    auto near = [] (juce::Colour a, juce::Colour b)
    {
        return std::abs (a.getRed() - b.getRed()) <= 1 && std::abs (a.getGreen() - b.getGreen()) <= 1 &&
               std::abs (a.getBlue() - b.getBlue()) <= 1;
    };
    for (const auto& p : table)
        EXPECT_TRUE (near (image.getPixelAt (p.x, p.y), p.expected))
            << p.x << "," << p.y << ": " << image.getPixelAt (p.x, p.y).toString() << " instead of " << p.expected.toString();

    // The title draws light text inside its rectangle and nowhere left of it.
    int lightPixels = 0;
    for (int y = 7; y < 34; ++y)
        for (int x = 17; x < 145; ++x)
            lightPixels += image.getPixelAt (x, y).getBrightness() > 0.6f ? 1 : 0;
    EXPECT_GT (lightPixels, 100);
}

// What the window shows where the preset name is: a new name anywhere in the processor is
// drawn there, without any call into the panel.
TEST_F (MainPanelTest, TheWindowShowsTheProcessorsPresetName)
{
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    auto* label = findPresetNameLabel (panel());
    ASSERT_NE (label, nullptr);
    editor.showOnDesktop();

    // The header as the panel draws it now, around the name.
    const auto drawnNow = [&] { return panel().createComponentSnapshot (label->getBounds(), true, 1.0f); };
    ASSERT_TRUE (pumpUntil ([&] { return samePixels (pixelsOnScreen (*label), drawnNow(), 2); }, 3000));

    const auto before = drawnNow();
    processor.presetName = "Bass Walk";
    ASSERT_FALSE (samePixels (drawnNow(), before, 2)) << "the new name draws like the old one";
    EXPECT_TRUE (pumpUntil ([&] { return samePixels (pixelsOnScreen (*label), drawnNow(), 2); }, 3000))
        << "the window still shows the old name";
    EXPECT_EQ (label->getText(), "Bass Walk");
}

TEST_F (MainPanelTest, UndoRedoShowDisabledUntilTheFirstCheckThenFollowTheHistory)
{
    auto& undoButton = button ("undo");
    auto& redoButton = button ("redo");
    const auto off = juce::TextButton::textColourOffId;

    // Something to undo exists already, but the window has not looked yet.
    processor.setParameterByIndex (5, 0.2f);
    processor.undoManager->beginNewTransaction();
    ASSERT_TRUE (processor.undoManager->canUndo());
    EXPECT_EQ (undoButton.findColour (off).getARGB(), Trellix_GuiMain::disabledTextColour);
    EXPECT_EQ (redoButton.findColour (off).getARGB(), Trellix_GuiMain::disabledTextColour);

    ASSERT_TRUE (pumpUntil ([&] { return undoButton.findColour (off).getARGB() == Trellix_GuiMain::enabledTextColour; }, 2000));
    EXPECT_TRUE (undoButton.isEnabled());
    EXPECT_FALSE (redoButton.isEnabled());
    EXPECT_EQ (redoButton.findColour (off).getARGB(), Trellix_GuiMain::disabledTextColour);

    // Undone: nothing left to undo, something to redo.
    ASSERT_TRUE (processor.undoManager->undo());
    EXPECT_TRUE (pumpUntil ([&] { return !undoButton.isEnabled() && redoButton.isEnabled(); }, 2000));
    EXPECT_EQ (undoButton.findColour (off).getARGB(), Trellix_GuiMain::disabledTextColour);
    EXPECT_EQ (redoButton.findColour (off).getARGB(), Trellix_GuiMain::enabledTextColour);
}
} // namespace
