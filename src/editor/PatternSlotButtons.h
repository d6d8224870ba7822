#pragma once

#include "engine/Pattern.h"
#include "lookandfeel/Trellix_CLAF_SlotButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

class TrellixAudioProcessor;

// The eight slot buttons A..H in the header. A click asks for the slot through "Pattern"
// (the switch lands at the "Switch At" point); the playing slot is lit and a slot asked for
// blinks until it plays. A right click opens the slot's menu: "Copy", "Paste", "Clear"
// (paste and clear are undoable; a switch is not).
class PatternSlotButtons : public juce::Component, private juce::Timer
{
public:
    // Shows a menu for a button; the answer (an item ID, 0 when dismissed) comes later.
    using MenuShower = std::function<void (const juce::PopupMenu&, juce::Component* target, std::function<void (int)> answer)>;

    PatternSlotButtons (TrellixAudioProcessor& processor, MenuShower showMenu);
    ~PatternSlotButtons() override;

    enum MenuItem
    {
        copyId = 1,
        pasteId,
        clearId
    };

    juce::TextButton& getButton (int slot) noexcept;
    // What a click on slot's button does, and the menu's items for it.
    void slotClicked (int slot);
    juce::PopupMenu buildMenu() const;
    void menuChosen (int slot, int itemId);

    // Brings the lit and blinking buttons in line with the engine (the timer does it).
    void refresh();

    void resized() override;

    static constexpr int blinkIntervalMs = 200;

private:
    class SlotButton;
    void timerCallback() override { refresh(); }

    TrellixAudioProcessor& processor;
    MenuShower showMenu;
    Trellix_CLAF_SlotButton look;
    std::array<std::unique_ptr<SlotButton>, trellix::numPatternSlots> buttons;
    std::shared_ptr<PatternSlotButtons*> alive;
    int blinkCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatternSlotButtons)
};
