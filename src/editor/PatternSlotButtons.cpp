/*
 * Creates one button per pattern slot and mirrors the slot controller's playing slot and asked-for
 * slot as toggle states. A left click asks the controller for the slot. A right click shows a menu
 * through the supplied shower; its answer comes later and reaches menuChosen only while the alive
 * token exists. The controller's listener callbacks redraw the buttons on a change and move the
 * blink phase on each tick.
 */
#include "editor/PatternSlotButtons.h"

// A text button that also answers the right mouse button (the slot's menu).
class PatternSlotButtons::SlotButton : public juce::TextButton
{
public:
    using juce::TextButton::TextButton;

    void mouseDown (const juce::MouseEvent& e) override
    {
        // The popup press is taken before TextButton sees it, so a right click never also counts
        // as a click that asks for the slot.
        if (e.mods.isPopupMenu())
        {
            if (onRightClick)
                onRightClick();
            return;
        }
        juce::TextButton::mouseDown (e);
    }

    std::function<void()> onRightClick;
};

PatternSlotButtons::PatternSlotButtons (SlotController& s, MenuShower shower)
    : slots (s), showMenu (std::move (shower)), alive (std::make_shared<PatternSlotButtons*> (this))
{
    for (int slot = 0; slot < trellix::numPatternSlots; ++slot)
    {
        auto button = std::make_unique<SlotButton> (trellix::slotNames[slot]);
        button->setComponentID (juce::String ("pattern_slot_") + trellix::slotNames[slot]);
        button->setLookAndFeel (&look);
        // Toggle states come only from show(), which reads the controller; the click itself never
        // sets them.
        button->setClickingTogglesState (false);
        button->setTooltip (juce::String ("Pattern ") + trellix::slotNames[slot] + " (right click: Copy, Paste, Clear)");
        button->onClick = [this, slot] { slotClicked (slot); };
        button->onRightClick = [this, slot]
        {
            // The menu is rebuilt on each right click, so Paste is enabled only when something is
            // copied at that moment.
            showMenu (buildMenu(), buttons[(size_t)slot].get(),
                      [weak = std::weak_ptr<PatternSlotButtons*> (alive), slot] (int id)
                      {
                          // A dismissed menu answers 0 and is ignored, and lock() fails once the
                          // buttons are gone.
                          if (const auto owner = weak.lock(); owner != nullptr && id > 0)
                              (*owner)->menuChosen (slot, id);
                      });
        };
        addAndMakeVisible (*button);
        buttons[(size_t)slot] = std::move (button);
    }
    // The buttons show the controller's state before any listener call can arrive.
    refresh();
    slots.addListener (this);
}

PatternSlotButtons::~PatternSlotButtons()
{
    slots.removeListener (this);
    // The buttons point at the look member, which dies with this object, so they are detached from
    // it first.
    for (auto& b : buttons)
        b->setLookAndFeel (nullptr);
}

juce::TextButton& PatternSlotButtons::getButton (int slot) noexcept
{
    return *buttons[(size_t)slot];
}

// Nothing goes into the undo history.
void PatternSlotButtons::slotClicked (int slot)
{
    slots.askFor (slot);
    // The buttons are redrawn at once instead of at the next blink tick.
    refresh();
}

juce::PopupMenu PatternSlotButtons::buildMenu() const
{
    juce::PopupMenu menu;
    menu.addItem (copyId, "Copy");
    menu.addItem (pasteId, "Paste", slots.hasCopiedPattern());
    menu.addItem (clearId, "Clear");
    return menu;
}

void PatternSlotButtons::menuChosen (int slot, int itemId)
{
    switch (itemId)
    {
        case copyId:
            slots.copy (slot);
            break;
        case pasteId:
            slots.paste (slot);
            break;
        case clearId:
            slots.clear (slot);
            break;
        default:
            break;
    }
}

void PatternSlotButtons::refresh()
{
    ++blinkCount;
    show();
}

// Lit: the playing slot, and the slot asked for (waiting for its switch point, or for the
// audio thread to see it) in every other blink phase.
void PatternSlotButtons::show()
{
    const int playing = slots.playingSlot();
    const int asked = slots.askedSlot();
    // An even count lights the asked slot and an odd count leaves it dark. A slot that is both
    // asked for and playing stays lit in both phases.
    const bool blinkLit = (blinkCount & 1) == 0;
    for (int slot = 0; slot < trellix::numPatternSlots; ++slot)
        buttons[(size_t)slot]->setToggleState (slot == playing || (slot == asked && blinkLit), juce::dontSendNotification);
}

void PatternSlotButtons::resized()
{
    const int n = trellix::numPatternSlots;
    // With 8 slots and a width of 400: gap = 5 and w = (400 - 35) / 8 = 45, so the buttons start
    // at 0, 50, ..., 350; the remainder of the division stays empty at the right.
    const int gap = juce::jmax (1, getWidth() / 80);
    const int w = (getWidth() - (n - 1) * gap) / n;
    for (int slot = 0; slot < n; ++slot)
        buttons[(size_t)slot]->setBounds (slot * (w + gap), 0, w, getHeight());
}
