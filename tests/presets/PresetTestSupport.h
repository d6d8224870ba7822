#pragma once

#include "plugin/TrellixAudioProcessor.h"
#include "editor/PluginMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace trellix::test
{
// What the handler asked the launcher for. Shared with the test, so it outlives the handler.
struct LauncherLog
{
    struct Menu
    {
        juce::PopupMenu menu;
        juce::PopupMenu::Options options;
        std::function<void (int)> onResult;
    };
    struct Chooser
    {
        DesktopLauncher::ChooserRequest request;
        std::function<void (const juce::File&)> onChosen;
    };
    struct Message
    {
        juce::MessageBoxIconType icon;
        juce::String title, text;
        juce::Component* associated;
    };
    struct Question
    {
        DesktopLauncher::Question question;
        juce::Component* associated;
        std::function<void (bool)> onAnswer;
    };

    std::vector<Menu> menus;
    std::vector<Chooser> choosers;
    std::vector<juce::File> openedFolders;
    std::vector<juce::URL> openedLinks;
    std::vector<Message> messages;
    std::vector<Question> questions;

    bool nothingLaunched() const
    {
        return menus.empty() && choosers.empty() && openedFolders.empty() && openedLinks.empty() && messages.empty() && questions.empty();
    }
};

// Records every request instead of showing anything.
class RecordingLauncher final : public DesktopLauncher
{
public:
    explicit RecordingLauncher (std::shared_ptr<LauncherLog> l) : log (std::move (l)) {}

    void showMenu (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options, std::function<void (int)> onResult) override
    {
        log->menus.push_back ({menu, options, std::move (onResult)});
    }
    void chooseFile (const ChooserRequest& request, std::function<void (const juce::File&)> onChosen) override
    {
        log->choosers.push_back ({request, std::move (onChosen)});
    }
    void openFolder (const juce::File& folder) override { log->openedFolders.push_back (folder); }
    void openLink (juce::HyperlinkButton& link) override { log->openedLinks.push_back (link.getURL()); }
    void showMessage (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message,
                      juce::Component* associated) override
    {
        log->messages.push_back ({icon, title, message, associated});
    }
    void askQuestion (const Question& question, juce::Component* associated, std::function<void (bool)> onAnswer) override
    {
        log->questions.push_back ({question, associated, std::move (onAnswer)});
    }

private:
    std::shared_ptr<LauncherLog> log;
};

// A fresh folder under the temporary folder, removed at the end of the test.
class ScratchFolder
{
public:
    ScratchFolder() : folder (juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("trellix-presets", ""))
    {
        folder.createDirectory();
    }
    ~ScratchFolder() { folder.deleteRecursively (false); }

    const juce::File& get() const { return folder; }

    // Creates a file (and its folders) with the given contents.
    juce::File file (const juce::String& relativePath, const juce::String& contents = "x") const
    {
        auto f = folder.getChildFile (relativePath);
        f.getParentDirectory().createDirectory();
        f.replaceWithText (contents);
        return f;
    }

private:
    juce::File folder;
};

// A processor, a stand-in editor window and the handler with a recording launcher.
class HandlerFixture : public ::testing::Test
{
protected:
    HandlerFixture()
        : log (std::make_shared<LauncherLog>()),
          handler (std::make_unique<PluginMenu> (processor, editor, std::make_unique<RecordingLauncher> (log)))
    {
        editor.setBounds (40, 50, 800, 300);
    }

    // The state text of the processor, for "nothing changed" checks.
    juce::String stateText() { return processor.buildStateXml().toString(); }

    // A preset file holding the processor's state with every parameter at `level` (0..1)
    // and the given name.
    juce::File writePreset (const ScratchFolder& scratch, const juce::String& relativePath, float level, const juce::String& name)
    {
        TrellixAudioProcessor other;
        for (int i = 0; i < other.parameterIndexList.size(); ++i)
            other.setParameterByIndex (i, level);
        other.presetName.setValue (name);
        return scratch.file (relativePath, other.buildStateXml().toString());
    }

    TrellixAudioProcessor processor;
    juce::Component editor;
    std::shared_ptr<LauncherLog> log;
    std::unique_ptr<PluginMenu> handler;
};

// The menu as text: "name=id" for items, "name[...]" for submenus, "-" for separators.
inline juce::String describeMenu (const juce::PopupMenu& menu)
{
    juce::StringArray parts;
    juce::PopupMenu::MenuItemIterator it (menu);

    while (it.next())
    {
        const auto& item = it.getItem();
        if (item.isSeparator)
            parts.add ("-");
        else if (item.subMenu != nullptr)
            parts.add (item.text + "[" + describeMenu (*item.subMenu) + "]");
        else
            parts.add (item.text + "=" + juce::String (item.itemID));
    }

    return parts.joinIntoString (",");
}
} // namespace trellix::test
