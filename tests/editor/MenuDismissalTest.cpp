// Popup menus open when the window closes go with it. Some wrappers (LV2, Standalone) close
// the editor without dismissing menus themselves; a menu left on screen would draw with a
// look-and-feel that no longer exists.
#include "EditorTestSupport.h"
#include "lookandfeel/Trellix_CLAF_FlatComboBox2.h"
#include "desktop/SystemDesktopLauncher.h"

#include <gtest/gtest.h>

namespace
{
using namespace trellix::test;

// The framework's popup menu windows are desktop components named "menu".
int menuWindowsOnScreen()
{
    int count = 0;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* c = desktop.getComponent (i); c != nullptr && c->getName() == "menu")
            ++count;
    return count;
}

void collectShowingComboBoxes (juce::Component& root, juce::Array<juce::ComboBox*>& found)
{
    if (auto* box = dynamic_cast<juce::ComboBox*> (&root); box != nullptr && box->isShowing())
        found.add (box);
    for (auto* child : root.getChildren())
        collectShowingComboBoxes (*child, found);
}

// What the user clicks to open a menu: the Menu button, the preset name, or a combo box
// (by its index among the combo boxes on screen).
struct MenuOpener
{
    const char* name;
    const char* buttonId;
    int comboIndex;
};

TEST (EditorMenus, OpenMenusCloseWithTheEditor)
{
    TrellixAudioProcessor processor;
    int comboCount = 0;
    {
        OpenEditor probe (processor);
        probe.showOnDesktop();
        juce::Array<juce::ComboBox*> boxes;
        collectShowingComboBoxes (*probe, boxes);
        comboCount = boxes.size();
    }
    ASSERT_GT (comboCount, 0);

    std::vector<MenuOpener> openers = {{"plug-in menu", "plugin_menu", -1}, {"preset menu", "button_preset", -1}};
    for (int i = 0; i < comboCount; ++i)
        openers.push_back ({"combo box", nullptr, i});

    for (const auto& opener : openers)
    {
        OpenEditor editor (processor, std::make_unique<SystemDesktopLauncher>());
        auto& peer = editor.showOnDesktop();

        juce::Component* target = nullptr;
        if (opener.buttonId != nullptr)
            target = findById (*editor, opener.buttonId);
        else
        {
            juce::Array<juce::ComboBox*> boxes;
            collectShowingComboBoxes (*editor, boxes);
            target = boxes[opener.comboIndex];
        }
        ASSERT_NE (target, nullptr) << opener.name;

        click (peer, editor->getLocalPoint (target, target->getLocalBounds().toFloat().getCentre()));
        ASSERT_TRUE (pumpUntil ([] { return menuWindowsOnScreen() > 0; }, 10000)) << opener.name << " " << opener.comboIndex;

        editor.close();

        EXPECT_TRUE (pumpUntil ([] { return menuWindowsOnScreen() == 0; }, 3000)) << opener.name << " " << opener.comboIndex;
    }
}
// The combo boxes' menus watch their box: one still open when the box goes answers nothing.
TEST (EditorMenus, ComboBoxMenusWatchTheirBox)
{
    Trellix_CLAF_FlatComboBox light;
    Trellix_CLAF_FlatComboBox2 dark;

    for (juce::LookAndFeel* lookAndFeel : {(juce::LookAndFeel*)&light, (juce::LookAndFeel*)&dark})
    {
        auto box = std::make_unique<juce::ComboBox>();
        juce::Label label;
        const auto options = lookAndFeel->getOptionsForComboBoxPopupMenu (*box, label);
        EXPECT_EQ (options.getTargetComponent(), box.get());
        EXPECT_FALSE (options.hasWatchedComponentBeenDeleted());

        box.reset();
        EXPECT_TRUE (options.hasWatchedComponentBeenDeleted());
    }
}

template <typename Type> bool anyOnDesktop()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (dynamic_cast<Type*> (desktop.getComponent (i)) != nullptr)
            return true;
    return false;
}

// The "Save as..." dialog and a question still open when the window closes go with it.
TEST (EditorMenus, OpenDialogAndQuestionCloseWithTheEditor)
{
    TrellixAudioProcessor processor;
    const juce::TemporaryFile presetFolder;
    processor.presetLocation = presetFolder.getFile().getFullPathName();
    const auto existing = presetFolder.getFile().getChildFile ("Mine/Taken.qvpreset");
    ASSERT_TRUE (existing.create());

    for (bool question : {false, true})
    {
        OpenEditor editor (processor, std::make_unique<SystemDesktopLauncher> (false));
        editor.showOnDesktop();

        if (question)
            editor->savePresetAsFile (existing.withFileExtension ({})); // asks before replacing
        else
            editor->savePresetAs();

        const auto shown = [question] { return question ? anyOnDesktop<juce::AlertWindow>() : anyOnDesktop<juce::FileChooserDialogBox>(); };
        ASSERT_TRUE (pumpUntil (shown, 10000)) << question;

        editor.close();

        EXPECT_TRUE (pumpUntil ([&] { return !shown(); }, 3000)) << question;
    }
    presetFolder.getFile().deleteRecursively();
}
} // namespace
