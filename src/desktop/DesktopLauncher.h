#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Everything the editor opens on the desktop, outside the plug-in's own state: popup menus,
// file dialogs, the system's file browser, web links, message boxes and questions (for the
// presets, the plug-in menu and the MIDI export alike). The editor's parts only ask;
// SystemDesktopLauncher does it for real, and tests put a recording stand-in
// in its place so nothing is ever shown while they run. Every call is asynchronous: results
// come back through the callback on the message thread, later.
class DesktopLauncher
{
public:
    virtual ~DesktopLauncher() = default;

    // Shows the menu; onResult gets the chosen item ID, or 0 when it was dismissed.
    virtual void showMenu (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options, std::function<void (int)> onResult) = 0;

    struct ChooserRequest
    {
        juce::String title;
        juce::File initialLocation;
        juce::String pattern;
        int flags = 0; // juce::FileBrowserComponent flags
    };

    // Opens a file or folder dialog; onChosen gets the chosen file, or juce::File() when
    // the user cancelled.
    virtual void chooseFile (const ChooserRequest& request, std::function<void (const juce::File&)> onChosen) = 0;

    // Shows the folder in the system's file browser.
    virtual void openFolder (const juce::File& folder) = 0;

    // Opens the link's URL in the default web browser.
    virtual void openLink (juce::HyperlinkButton& link) = 0;

    // A message box with one "OK" button that does not block.
    virtual void showMessage (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message,
                              juce::Component* associatedComponent) = 0;

    struct Question
    {
        juce::MessageBoxIconType icon = juce::MessageBoxIconType::QuestionIcon;
        juce::String title, message;
        juce::String confirmText, cancelText; // the two buttons
        // Return presses the confirm button; when false (for a question whose answer
        // replaces something) Return cancels, so a key pressed once too often loses nothing.
        bool returnConfirms = false;

        // Whether to replace an existing file: a warning, "Replace" or "Cancel", and Return
        // cancels.
        static Question replaceFile (const juce::String& title, const juce::String& message)
        {
            return {juce::MessageBoxIconType::WarningIcon, title, message, "Replace", "Cancel", false};
        }
    };

    // A question with two buttons that does not block; onAnswer gets true for the confirm
    // button, false for cancel (Escape, or the box closed any other way).
    virtual void askQuestion (const Question& question, juce::Component* associatedComponent, std::function<void (bool)> onAnswer) = 0;
};
