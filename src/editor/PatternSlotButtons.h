#pragma once

#include "engine/SlotContents.h"
#include "lookandfeel/Trellix_CLAF_SlotButton.h"
#include "plugin/SlotController.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

// The eight slot buttons A..H in the header, the face of the slot controller. A click asks
// for the slot (the switch lands at the "Switch At" point); the playing slot is lit and a
// slot asked for blinks until it plays, at the controller's word. A right click opens the
// slot's menu: "Copy", "Paste", "Clear" (paste and clear are undoable; a switch is not).
class PatternSlotButtons : public juce::Component, private SlotController::Listener
{
public:
    // Shows a menu for a button; the answer (an item ID, 0 when dismissed) comes later.
    using MenuShower = std::function<void (const juce::PopupMenu&, juce::Component* target, std::function<void (int)> answer)>;

    PatternSlotButtons (SlotController& slots, MenuShower showMenu);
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

    // One blink: the lit and blinking buttons in line with the controller, the slot asked
    // for in the other phase (the controller calls it every blink interval).
    void refresh();

    void resized() override;

private:
    class SlotButton;
    void show();
    void slotsChanged() override { show(); }
    void blinkTick() override { refresh(); }

    SlotController& slots;
    MenuShower showMenu;
    Trellix_CLAF_SlotButton look;
    std::array<std::unique_ptr<SlotButton>, trellix::numPatternSlots> buttons;
    std::shared_ptr<PatternSlotButtons*> alive;
    int blinkCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatternSlotButtons)
};
