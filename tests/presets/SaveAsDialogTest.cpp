// "Save as..." through the real file dialog on the (virtual) display: the user clicks into
// the dialog's file name box, types, presses Return, and answers the plug-in's questions with
// key presses and clicks delivered through the windows' peers, as the windowing system does.
#include "PresetTestSupport.h"

#include "desktop/SystemDesktopLauncher.h"
#include "support/MessagePump.h"

using namespace trellix::test;

namespace
{
using Handler = PluginMenu;

template <typename Type> Type* findOnDesktop()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* found = dynamic_cast<Type*> (desktop.getComponent (i)); found != nullptr && found->isVisible())
            return found;
    return nullptr;
}

template <typename Type> Type* findInside (juce::Component& root)
{
    for (auto* child : root.getChildren())
    {
        if (auto* found = dynamic_cast<Type*> (child))
            return found;
        if (auto* found = findInside<Type> (*child))
            return found;
    }
    return nullptr;
}

void clickInside (juce::Component& target)
{
    auto& window = *target.getTopLevelComponent();
    const auto position = window.getLocalPoint (&target, target.getLocalBounds().toFloat().getCentre());
    auto* peer = window.getPeer();
    for (bool down : {false, true, false})
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position,
                                down ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys(),
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                juce::Time::currentTimeMillis());
    pumpMessages (20);
}

const juce::KeyPress returnKey (juce::KeyPress::returnKey);

// Key presses go where the windowing system sends them: to the focused component.
void press (juce::Component& window, const juce::KeyPress& key)
{
    window.getPeer()->handleKeyPress (key);
    pumpMessages (20);
}

// Clicks into the component until it has the keyboard focus.
bool clickUntilFocused (juce::Component& target)
{
    for (int attempt = 0; attempt < 20; ++attempt)
    {
        clickInside (target);
        pumpMessages (50);
        if (target.hasKeyboardFocus (false))
            return true;
    }
    return false;
}

// A key for the text box: the user clicks into it first when it does not have the focus,
// and goes on at the end of its text. (A new window's own focus event can arrive late under
// a virtual display, where no real input wakes the connection, and take the focus back to
// the window.)
void pressInto (juce::Component& box, const juce::KeyPress& key)
{
    if (!box.hasKeyboardFocus (false))
    {
        EXPECT_TRUE (clickUntilFocused (box));
        press (*box.getTopLevelComponent(), juce::KeyPress (juce::KeyPress::endKey));
    }
    press (*box.getTopLevelComponent(), key);
}

void typeInto (juce::Component& box, const juce::String& text)
{
    for (auto c : text)
        pressInto (box, juce::KeyPress ((int)c, {}, c));
}

// The message box's text (its accessible label holds the title and the message).
juce::String textOf (juce::AlertWindow& box)
{
    juce::String text;
    for (auto* child : box.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            text << label->getText();
    return text;
}

juce::TextButton* buttonLabelled (juce::Component& root, const juce::String& text)
{
    for (auto* child : root.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child); button != nullptr && button->getButtonText() == text)
            return button;
    return nullptr;
}

class SaveAsDialogTest : public HandlerFixture
{
protected:
    SaveAsDialogTest()
    {
        handler = std::make_unique<Handler> (processor, editor, std::make_unique<SystemDesktopLauncher> (false));
        writePreset (scratch, "Arpeggios/Climb.qvpreset", 0.1f, "Climb");
        acid = writePreset (scratch, "Bass/Acid Line C Minor.qvpreset", 0.25f, "Acid Line C Minor");
        writePreset (scratch, "Bass/Octave Pump.qvpreset", 0.5f, "Octave Pump");
        processor.presetLocation.setValue (scratch.get().getFullPathName());
    }

    // Opens "Save as..." from the menu, clicks into the file name box, types the name and
    // presses Return `returns` times; gives back the dialog's root folder when it opened.
    juce::File saveAsTyping (const juce::String& name, int returns)
    {
        handler->handleMenuResult (Handler::saveAsId);
        juce::FileChooserDialogBox* dialog = nullptr;
        EXPECT_TRUE (pumpUntil ([&] { return (dialog = findOnDesktop<juce::FileChooserDialogBox>()) != nullptr; }, 10000));
        if (dialog == nullptr)
            return {};

        auto* browser = findInside<juce::FileBrowserComponent> (*dialog);
        auto* nameBox = browser != nullptr ? findInside<juce::TextEditor> (*browser) : nullptr;
        EXPECT_NE (nameBox, nullptr);
        if (nameBox == nullptr)
            return {};

        const auto openedIn = browser->getRoot();
        typeInto (*nameBox, name);
        EXPECT_EQ (nameBox->getText(), name);
        for (int i = 0; i < returns; ++i)
            pressInto (*nameBox, returnKey);
        return openedIn;
    }

    juce::AlertWindow* waitForQuestion()
    {
        juce::AlertWindow* box = nullptr;
        pumpUntil ([&] { return (box = findOnDesktop<juce::AlertWindow>()) != nullptr; }, 10000);
        return box;
    }

    bool noWindowsLeft()
    {
        return pumpUntil (
            [] { return findOnDesktop<juce::AlertWindow>() == nullptr && findOnDesktop<juce::FileChooserDialogBox>() == nullptr; }, 10000);
    }

    juce::MemoryBlock bytesOf (const juce::File& file)
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        return bytes;
    }

    ScratchFolder scratch;
    juce::File acid;
};

// Typed as people type it, without the extension: the file that would be replaced is named,
// Return pressed once too often cancels, and only "Replace" replaces.
TEST_F (SaveAsDialogTest, TypedNameOfAnExistingPresetAsksFirst)
{
    handler->buildPresetMenu (scratch.get().getFullPathName());
    handler->loadPresetById (handler->presetPaths.indexOf (scratch.get().getChildFile ("Bass/Octave Pump.qvpreset").getFullPathName()) + 1);
    const auto current = processor.presetPath;
    processor.setParameterByIndex (20, 0.9f);
    const auto original = bytesOf (acid);

    EXPECT_EQ (saveAsTyping ("Acid Line C Minor", 1), acid.getParentDirectory()); // the current preset's category

    auto* question = waitForQuestion();
    ASSERT_NE (question, nullptr);
    EXPECT_TRUE (textOf (*question).contains (acid.getFullPathName())) << textOf (*question);
    press (*question, returnKey);

    EXPECT_TRUE (noWindowsLeft());
    EXPECT_EQ (bytesOf (acid), original);
    EXPECT_EQ (processor.presetPath, current);

    saveAsTyping ("Acid Line C Minor", 1);
    question = waitForQuestion();
    ASSERT_NE (question, nullptr);
    auto* replace = buttonLabelled (*question, "Replace");
    ASSERT_NE (replace, nullptr);
    clickInside (*replace);

    EXPECT_TRUE (noWindowsLeft());
    EXPECT_EQ (processor.presetPath, acid.getFullPathName());
    const auto saved = trellix::readPresetFile (acid);
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->toString(), processor.buildStateXml().toString());
}

// With no current preset the dialog opens in the first category. A name typed into the
// preset folder's top level ("../Loose", Return to go there, Return to save) is offered the
// user category, where the menu lists it.
TEST_F (SaveAsDialogTest, TopLevelNameIsOfferedTheUserCategory)
{
    EXPECT_EQ (saveAsTyping ("../Loose", 2), scratch.get().getChildFile ("Arpeggios"));

    auto* question = waitForQuestion();
    ASSERT_NE (question, nullptr);
    const auto inUser = scratch.get().getChildFile ("User/Loose.qvpreset");
    EXPECT_TRUE (textOf (*question).contains (inUser.getFullPathName())) << textOf (*question);
    press (*question, returnKey);

    EXPECT_TRUE (noWindowsLeft());
    EXPECT_TRUE (inUser.existsAsFile());
    EXPECT_FALSE (scratch.get().getChildFile ("Loose.qvpreset").exists());
    EXPECT_EQ (processor.presetPath, inUser.getFullPathName());
    EXPECT_TRUE (describeMenu (handler->buildPresetMenu (scratch.get().getFullPathName())).contains ("User[Loose="));
}
} // namespace
