#include "editor/PatternSlotButtons.h"

#include "engine/SettingValues.h"
#include "plugin/TrellixAudioProcessor.h"

// A text button that also answers the right mouse button (the slot's menu).
class PatternSlotButtons::SlotButton : public juce::TextButton
{
public:
    using juce::TextButton::TextButton;

    void mouseDown (const juce::MouseEvent& e) override
    {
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

PatternSlotButtons::PatternSlotButtons (TrellixAudioProcessor& p, MenuShower shower)
    : processor (p), showMenu (std::move (shower)), alive (std::make_shared<PatternSlotButtons*> (this))
{
    for (int slot = 0; slot < trellix::numPatternSlots; ++slot)
    {
        auto button = std::make_unique<SlotButton> (trellix::slotNames[slot]);
        button->setComponentID (juce::String ("pattern_slot_") + trellix::slotNames[slot]);
        button->setLookAndFeel (&look);
        button->setClickingTogglesState (false);
        button->setTooltip (juce::String ("Pattern ") + trellix::slotNames[slot] + " (right click: Copy, Paste, Clear)");
        button->onClick = [this, slot] { slotClicked (slot); };
        button->onRightClick = [this, slot]
        {
            showMenu (buildMenu(), buttons[(size_t)slot].get(),
                      [weak = std::weak_ptr<PatternSlotButtons*> (alive), slot] (int id)
                      {
                          if (const auto owner = weak.lock(); owner != nullptr && id > 0)
                              (*owner)->menuChosen (slot, id);
                      });
        };
        addAndMakeVisible (*button);
        buttons[(size_t)slot] = std::move (button);
    }
    refresh();
    startTimer (blinkIntervalMs);
}

PatternSlotButtons::~PatternSlotButtons()
{
    for (auto& b : buttons)
        b->setLookAndFeel (nullptr);
}

juce::TextButton& PatternSlotButtons::getButton (int slot) noexcept
{
    return *buttons[(size_t)slot];
}

// "Pattern" asks for the slot as a host's automation would, with a gesture so that a
// recording host writes it; nothing goes into the undo history. When "Pattern" holds the
// slot already, the framework tells no one, so the switcher is asked directly: a click on
// the playing slot then still cancels a switch a key asked for, and a click on a slot a key
// replaced asks for it again. Asked again, a waiting slot keeps its switch point.
void PatternSlotButtons::slotClicked (int slot)
{
    auto* pattern = processor.parameters->getParameter (trellix::ids::pattern);
    if (trellix::setting::patternSlot (pattern->convertFrom0to1 (pattern->getValue())) == slot)
    {
        processor.getEngine().getSlotSwitcher().request (slot);
    }
    else
    {
        pattern->beginChangeGesture();
        pattern->setValueNotifyingHost (pattern->convertTo0to1 ((float)slot));
        pattern->endChangeGesture();
    }
    refresh();
}

juce::PopupMenu PatternSlotButtons::buildMenu() const
{
    juce::PopupMenu menu;
    menu.addItem (copyId, "Copy");
    menu.addItem (pasteId, "Paste", processor.hasCopiedPattern());
    menu.addItem (clearId, "Clear");
    return menu;
}

void PatternSlotButtons::menuChosen (int slot, int itemId)
{
    switch (itemId)
    {
        case copyId:
            processor.copyPattern (slot);
            break;
        case pasteId:
            processor.pastePattern (slot);
            break;
        case clearId:
            processor.clearPattern (slot);
            break;
        default:
            break;
    }
}

// Lit: the playing slot, and the slot asked for (waiting for its switch point, or for the
// audio thread to see it) in every other blink phase.
void PatternSlotButtons::refresh()
{
    const auto& switcher = processor.getEngine().getSlotSwitcher();
    const int playing = switcher.playingSlot();
    int queued = switcher.queuedSlot();
    if (queued < 0)
    {
        auto* pattern = processor.parameters->getParameter (trellix::ids::pattern);
        const int asked = (int)pattern->convertFrom0to1 (pattern->getValue());
        if (asked != playing && asked != processor.getEngine().getShownSlot())
            queued = asked;
    }

    const bool blinkLit = (++blinkCount & 1) == 0;
    for (int slot = 0; slot < trellix::numPatternSlots; ++slot)
        buttons[(size_t)slot]->setToggleState (slot == playing || (slot == queued && blinkLit), juce::dontSendNotification);
}

void PatternSlotButtons::resized()
{
    const int n = trellix::numPatternSlots;
    const int gap = juce::jmax (1, getWidth() / 80);
    const int w = (getWidth() - (n - 1) * gap) / n;
    for (int slot = 0; slot < n; ++slot)
        buttons[(size_t)slot]->setBounds (slot * (w + gap), 0, w, getHeight());
}
