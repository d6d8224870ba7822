// The editor as a window: its size limits under a real drag of the corner, what survives
// closing and reopening, the shared default look-and-feel, and clicks on the header.
#include "EditorTestSupport.h"
#include "ScreenPixels.h"
#include "engine/ParameterIds.h"
#include "panels/Trellix_SeqRowSettingsPanel.h"
#include "panels/Trellix_free_ModePanel.h"
#include "lookandfeel/TRELLIX_CustomLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
using namespace trellix::test;

bool pluginLookIsDefault()
{
    return dynamic_cast<TRELLIX_CustomLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()) != nullptr;
}

TEST (EditorWindow, OpensAtTheSavedSizeWithItsLimits)
{
    TrellixAudioProcessor processor;
    processor.windowWidth = 800;
    processor.windowHeight = 300;
    OpenEditor editor (processor);
    EXPECT_EQ (editor->getWidth(), 800);
    EXPECT_EQ (editor->getHeight(), 300);

    auto& c = editor->getResizeConstrainer();
    EXPECT_EQ (c.getMinimumWidth(), 500);
    EXPECT_EQ (c.getMinimumHeight(), 192);
    EXPECT_EQ (c.getMaximumWidth(), 6260);
    EXPECT_EQ (c.getMaximumHeight(), 2400);
    EXPECT_DOUBLE_EQ (c.getFixedAspectRatio(), (double)(1252.0f / 480.0f));

    // The corner: a square of 1.8 % of the width, 2 pixels in from the bottom right.
    EXPECT_EQ (editor->getResizeCorner().getBounds(), juce::Rectangle<int> (800 - 14 - 2, 300 - 14 - 2, 14, 14));
}

TEST (EditorWindow, DraggingTheCornerKeepsTheRatioAndTheLimits)
{
    TrellixAudioProcessor processor;
    processor.windowWidth = 1126;
    processor.windowHeight = 432;
    OpenEditor editor (processor);
    auto& peer = editor.showOnDesktop();
    const double ratio = 1252.0 / 480.0;

    auto dragCornerBy = [&] (float dx, float dy)
    {
        const auto corner = editor->getResizeCorner().getBounds().toFloat().getCentre();
        drag (peer, corner, corner + juce::Point<float> (dx, dy));
    };

    dragCornerBy (-300.0f, -20.0f);
    EXPECT_LT (editor->getWidth(), 1126);
    EXPECT_NEAR ((double)editor->getWidth() / editor->getHeight(), ratio, 0.02);

    dragCornerBy (-2000.0f, -2000.0f);
    // The ratio rounds the smallest width up by one pixel.
    EXPECT_NEAR (editor->getWidth(), 500, 1);
    EXPECT_GE (editor->getWidth(), 500);
    EXPECT_EQ (editor->getHeight(), 192);

    dragCornerBy (200.0f, 0.0f);
    EXPECT_GT (editor->getWidth(), 500);
    EXPECT_NEAR ((double)editor->getWidth() / editor->getHeight(), ratio, 0.02);

    dragCornerBy (9000.0f, 9000.0f);
    EXPECT_LE (editor->getWidth(), 6260);
    EXPECT_LE (editor->getHeight(), 2400);
    EXPECT_NEAR ((double)editor->getWidth() / editor->getHeight(), ratio, 0.02);
    EXPECT_EQ (editor->getMainPanel().getBounds(), editor->getLocalBounds());
}

// The settings file is shared by every test of this program: a test that changes the
// window size puts the default back when it ends.
struct RestoreDefaultSize
{
    TrellixAudioProcessor& p;
    ~RestoreDefaultSize()
    {
        p.windowWidth = p.defaultWindowWidth;
        p.windowHeight = p.defaultWindowHeight;
        p.saveWindowSize();
    }
};

TEST (EditorWindow, ClosingAndReopeningKeepsNameSizeAndSetAllTarget)
{
    TrellixAudioProcessor processor;
    RestoreDefaultSize restoreSize{processor};
    {
        OpenEditor editor (processor);
        processor.presetName = "Kept Name";
        editor->setSize (939, 360);
        juce::Slider target;
        target.setComponentID ("setalltarget");
        target.setRange (0.0, 3.01);
        target.setValue (3.01, juce::dontSendNotification);
        editor->sliderValueChanged (&target);
        // The one-second tick stores the size.
        ASSERT_TRUE (pumpUntil ([&] { return processor.windowWidth == 939; }, 3000));
    }

    // The size went to the settings file, where a new plug-in instance finds it.
    TrellixAudioProcessor another;
    EXPECT_EQ (another.windowWidth, 939);
    EXPECT_EQ (another.windowHeight, 360);

    OpenEditor editor (processor);
    EXPECT_EQ (editor->getWidth(), 939);
    EXPECT_EQ (editor->getHeight(), 360);
    EXPECT_EQ (processor.setAllTarget.load(), 3);
    // The new selector shows the target in effect.
    auto* selector = findById<juce::Slider> (*editor, "setalltarget");
    ASSERT_NE (selector, nullptr);
    EXPECT_EQ ((int)(float)selector->getValue(), 3);
    auto* preset = findById (*editor, "button_preset");
    ASSERT_NE (preset, nullptr);
    bool nameShown = false;
    for (auto* child : editor->getMainPanel().getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            nameShown = nameShown || label->getText() == "Kept Name";
    EXPECT_TRUE (nameShown);
}

// A size set just before the window closes is kept too, though the settled size is only
// saved a moment after the last change.
TEST (EditorWindow, ASizeChangedRightBeforeClosingIsKept)
{
    TrellixAudioProcessor processor;
    RestoreDefaultSize restoreSize{processor};
    {
        OpenEditor editor (processor);
        editor->setSize (1001, 384);
    }
    TrellixAudioProcessor another;
    EXPECT_EQ (another.windowWidth, 1001);
    EXPECT_EQ (another.windowHeight, 384);
}

// Two plug-in instances with their editors open; closing either one leaves the other
// drawing with the plug-in's look-and-feel, and closing both restores the framework's.
TEST (EditorWindow, TwoEditorsShareTheDefaultLookAndFeelInEitherClosingOrder)
{
    for (bool closeFirstOpenedFirst : {true, false})
    {
        TrellixAudioProcessor first, second;
        auto a = std::make_unique<OpenEditor> (first);
        auto b = std::make_unique<OpenEditor> (second);
        ASSERT_TRUE (pluginLookIsDefault());

        (closeFirstOpenedFirst ? a : b)->close();
        EXPECT_TRUE (pluginLookIsDefault()) << "closing the " << (closeFirstOpenedFirst ? "first" : "second") << " editor";

        auto& survivor = closeFirstOpenedFirst ? *b : *a;
        EXPECT_TRUE (dynamic_cast<TRELLIX_CustomLookAndFeel*> (&survivor->getLookAndFeel()) != nullptr);
        EXPECT_EQ (survivor->getLookAndFeel().findColour (juce::AlertWindow::backgroundColourId).getARGB(), 0xff595959u);

        (closeFirstOpenedFirst ? b : a)->close();
        EXPECT_FALSE (pluginLookIsDefault());
    }
}

// While the pointer rests on a control, its tooltip appears; while the pointer is elsewhere
// there is no tooltip window at all (it would look for the pointer ten times a second).
TEST (EditorWindow, TooltipsAppearOverTheWindowAndNothingWatchesThePointerElsewhere)
{
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    TrellixAudioProcessor processor;
    OpenEditor editor (processor);
    auto& peer = editor.showOnDesktop();
    auto movePointerTo = [&] (juce::Point<float> p)
    {
        juce::Desktop::setMousePosition (editor->localPointToGlobal (p).roundToInt());
        sendMouse (peer, p, false);
    };
    movePointerTo ({-30.0f, -30.0f});
    pumpMessages (50);
    EXPECT_EQ (editor->getTooltipWindow(), nullptr);

    auto* button = findById<juce::Button> (*editor, "setall_row1_button0");
    ASSERT_NE (button, nullptr);
    ASSERT_FALSE (button->getTooltip().isEmpty());
    movePointerTo (editor->getLocalPoint (button, button->getLocalBounds().getCentre()).toFloat());
    EXPECT_TRUE (pumpUntil ([&] { return editor->getTooltipWindow() != nullptr && editor->getTooltipWindow()->isVisible(); }, 5000))
        << "no tooltip over the set-all button";

    movePointerTo ({-30.0f, -30.0f});
    EXPECT_TRUE (pumpUntil ([&] { return editor->getTooltipWindow() == nullptr; }, 2000));
}

// A new root and scale (from the host here) reach the keyboard the window shows.
TEST (EditorWindow, TheKeyboardOnScreenShowsANewScale)
{
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    TrellixAudioProcessor processor;
    processor.settingsPageIndex = 0;
    OpenEditor editor (processor);
    editor.showOnDesktop();
    auto* modePanel = editor->getMainPanel().getModePanel();
    ASSERT_NE (modePanel, nullptr);
    auto& keyboard = dynamic_cast<Trellix_SeqRowSettingsPanel&> (*modePanel->getTabs().getTabContentComponent (0)).getRow1Unit().getKeyboard();
    ASSERT_TRUE (keyboard.isShowing());

    const auto drawnNow = [&] { return keyboard.getParentComponent()->createComponentSnapshot (keyboard.getBounds(), true, 1.0f); };
    ASSERT_TRUE (pumpUntil ([&] { return samePixels (pixelsOnScreen (keyboard), drawnNow(), 2); }, 3000));
    const auto before = drawnNow();

    for (auto [id, value] : {std::pair{trellix::ids::root, 2.0f}, {trellix::ids::scale, 1.0f}}) // D major
    {
        auto* p = processor.parameters->getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (value));
    }
    ASSERT_TRUE (pumpUntil ([&] { return !samePixels (drawnNow(), before, 2); }, 3000)) << "the keyboard kept its keys";
    EXPECT_TRUE (pumpUntil ([&] { return samePixels (pixelsOnScreen (keyboard), drawnNow(), 2); }, 3000))
        << "the window still shows the old keys";
}

// The preset name label lies over the preset button; a real click on it reaches the button.
TEST (EditorWindow, ClickOnThePresetNameReachesThePresetButton)
{
    TrellixAudioProcessor processor;
    OpenEditor editor (processor);
    auto& peer = editor.showOnDesktop();

    auto* presetButton = findById<juce::Button> (*editor, "button_preset");
    ASSERT_NE (presetButton, nullptr);
    ASSERT_TRUE (processor.presetLocation.toString().isNotEmpty());

    click (peer, presetButton->getBounds().toFloat().getCentre());
    ASSERT_EQ (editor.launcher->menus.size(), 1u);
    EXPECT_EQ (editor.launcher->menus[0].target, presetButton);
    EXPECT_GT (editor.launcher->menus[0].menu.getNumItems(), 0);
}

// The Menu button opens the plug-in menu; "Reset Window Size" chosen there (the answer
// comes later, as from a real menu) restores the default size where the window stands.
TEST (EditorWindow, ResetWindowSizeFromThePluginMenuKeepsThePosition)
{
    TrellixAudioProcessor processor;
    OpenEditor editor (processor);
    editor->setBounds (70, 90, 2000, 767);

    auto* menuButton = findById<juce::Button> (*editor, "plugin_menu");
    ASSERT_NE (menuButton, nullptr);
    editor->buttonClicked (menuButton);
    ASSERT_EQ (editor.launcher->menus.size(), 1u);
    EXPECT_EQ (editor.launcher->menus[0].target, menuButton);

    editor.launcher->menus[0].answer (PluginMenu::resetWindowSizeId);
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (70, 90, 1126, 432));
}

// In a new editor no preset is current: the right arrow loads the first preset of the
// (factory-filled) folder in menu order and the left arrow the last; from a loaded preset
// they step on.
TEST (EditorWindow, PresetArrowsReachTheListFromAFreshStartAndStepFromALoadedPreset)
{
    TrellixAudioProcessor processor;
    OpenEditor editor (processor);
    auto* left = findById<juce::Button> (*editor, "button_preset_left");
    auto* right = findById<juce::Button> (*editor, "button_preset_right");
    ASSERT_TRUE (left != nullptr && right != nullptr);

    const struct
    {
        juce::Button* arrow;
        const char* loaded;
    } freshStarts[] = {{right, "Arpeggios/A Minor Arp Up.qvpreset"}, {left, "Generative/Sparse Phrygian Drops.qvpreset"}};
    for (const auto& start : freshStarts)
    {
        processor.presetPath = {};
        editor->buttonClicked (start.arrow);
        EXPECT_EQ (processor.presetPath, juce::File (processor.presetLocation.toString()).getChildFile (start.loaded).getFullPathName());
        EXPECT_EQ (processor.presetName.toString() + ".qvpreset", juce::String (start.loaded).fromFirstOccurrenceOf ("/", false, false));
    }

    // A preset of the (factory-filled) folder is current: the right arrow loads another.
    const auto presets = juce::File (processor.presetLocation.toString()).findChildFiles (juce::File::findFiles, true, "*.qvpreset");
    ASSERT_GE (presets.size(), 2);
    processor.presetPath = presets[0].getFullPathName();
    editor->buttonClicked (right);
    EXPECT_TRUE (juce::File (processor.presetPath).existsAsFile());
    EXPECT_NE (processor.presetPath, presets[0].getFullPathName());
    EXPECT_EQ (processor.presetName.toString(), juce::File (processor.presetPath).getFileNameWithoutExtension());
}
} // namespace
