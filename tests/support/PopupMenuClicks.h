#pragma once
// Combo-box popups, used with the mouse as a user does.
#include "support/MessagePump.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace trellix::test
{
// The popup menu a combo box opened: the window on the desktop that is not `own`.
inline juce::Component* openPopup (const juce::Component& own)
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* c = desktop.getComponent (i); c != &own && c->isShowing())
            return c;
    return nullptr;
}

// The item of an open popup menu that reads `text`.
inline juce::Component* popupItem (juce::Component& popup, const juce::String& text)
{
    for (auto* child : popup.getChildren())
    {
        auto* handler = child->getAccessibilityHandler();
        if (child->isVisible() && handler != nullptr && handler->getTitle() == text)
            return child;
        if (auto* found = popupItem (*child, text))
            return found;
    }
    return nullptr;
}

// A press and release through the popup's own window, as the window system sends them.
inline void clickInPopup (juce::Component& popup, juce::Component& item)
{
    auto* peer = popup.getPeer();
    ASSERT_NE (peer, nullptr);
    const auto inPopup = popup.getLocalPoint (&item, item.getLocalBounds().getCentre().toFloat());
    juce::Desktop::setMousePosition (popup.localPointToGlobal (inPopup).roundToInt());

    const auto send = [&] (juce::ModifierKeys mods)
    {
        juce::ModifierKeys::currentModifiers = mods;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, inPopup, mods, juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
    };
    // The pointer comes to rest on the item, which lights up; a menu ignores clicks in its
    // first quarter second. Then a quick click: the menu's own timer asks the window system
    // whether a button is down, which under a virtual display never says yes.
    send ({});
    pumpMessages (350);
    send (juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
    send ({});
}
} // namespace trellix::test
