#pragma once

#include "editor/TrellixAudioProcessorEditor.h"
#include "plugin/TrellixAudioProcessor.h"
#include "support/MessagePump.h"

#include <memory>

namespace trellix::test
{
// Shows nothing: keeps each menu request so the test can look at it and answer it.
class RecordingLauncher : public DesktopLauncher
{
public:
    struct MenuRequest
    {
        juce::PopupMenu menu;
        juce::Component* target;
        std::function<void (int)> answer;
    };

    void showMenu (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options, std::function<void (int)> onResult) override
    {
        menus.push_back ({menu, options.getTargetComponent(), std::move (onResult)});
    }
    void chooseFile (const ChooserRequest&, std::function<void (const juce::File&)>) override { ++dialogs; }
    void openFolder (const juce::File&) override {}
    void openLink (juce::HyperlinkButton&) override {}
    void showMessage (juce::MessageBoxIconType, const juce::String&, const juce::String&, juce::Component*) override { ++messages; }
    void askQuestion (const Question&, juce::Component*, std::function<void (bool)>) override { ++questions; }

    std::vector<MenuRequest> menus;
    int dialogs = 0, messages = 0, questions = 0;
};

// An editor opened the way a host opens it, and closed the way a host closes it. Menus go
// to a RecordingLauncher unless another launcher is given (launcher is then nullptr).
struct OpenEditor
{
    explicit OpenEditor (TrellixAudioProcessor& p, std::unique_ptr<DesktopLauncher> otherLauncher = nullptr) : processor (p)
    {
        if (otherLauncher == nullptr)
        {
            auto recording = std::make_unique<RecordingLauncher>();
            launcher = recording.get();
            otherLauncher = std::move (recording);
        }
        editor = std::make_unique<TrellixAudioProcessorEditor> (processor, std::move (otherLauncher));
    }

    ~OpenEditor() { close(); }

    void close()
    {
        if (editor == nullptr)
            return;
        processor.editorBeingDeleted (editor.get());
        editor.reset();
    }

    // Puts the editor in a window of its own on the (virtual) display, for real mouse events.
    juce::ComponentPeer& showOnDesktop()
    {
        editor->setTopLeftPosition (40, 40);
        editor->addToDesktop (0);
        editor->setVisible (true);
        pumpMessages (50);
        return *editor->getPeer();
    }

    TrellixAudioProcessorEditor* operator->() const { return editor.get(); }
    TrellixAudioProcessorEditor& operator*() const { return *editor; }

    TrellixAudioProcessor& processor;
    RecordingLauncher* launcher = nullptr;
    std::unique_ptr<TrellixAudioProcessorEditor> editor;
};

template <typename ComponentType = juce::Component> ComponentType* findById (juce::Component& root, const juce::String& id)
{
    if (root.getComponentID() == id)
        return dynamic_cast<ComponentType*> (&root);
    for (auto* child : root.getChildren())
        if (auto* found = findById<ComponentType> (*child, id))
            return found;
    return nullptr;
}

// A mouse event delivered through the window's peer, as the windowing system delivers it.
// `position` is in the peer's (the editor's) coordinates.
inline void sendMouse (juce::ComponentPeer& peer, juce::Point<float> position, bool buttonDown)
{
    peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position,
                           buttonDown ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys(),
                           juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                           juce::Time::currentTimeMillis());
}

inline void click (juce::ComponentPeer& peer, juce::Point<float> position)
{
    sendMouse (peer, position, false);
    sendMouse (peer, position, true);
    sendMouse (peer, position, false);
    pumpMessages (20);
}

// Presses at `from`, moves to `to` in a few steps and lets go there.
inline void drag (juce::ComponentPeer& peer, juce::Point<float> from, juce::Point<float> to)
{
    sendMouse (peer, from, false);
    sendMouse (peer, from, true);
    for (int i = 1; i <= 4; ++i)
        sendMouse (peer, from + (to - from) * (float)i / 4.0f, true);
    sendMouse (peer, to, false);
    pumpMessages (20);
}
} // namespace trellix::test
