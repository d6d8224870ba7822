/*
 * Keeps the shown pattern slot in step with the engine's SlotSwitcher, on the message thread.
 * Clicks, parameter changes on the message thread and tree property changes that may cause a
 * switch start a polling timer through follow. Each tick moves the parameters to the playing slot
 * if they lag behind it, updates listeners only on a change, counts blink ticks, and stops once
 * switchMayCome is false.
 */
#include "plugin/SlotController.h"

#include "engine/SettingValues.h"
#include "engine/Trellix_SeqEngine.h"

SlotController::SlotController (Trellix_SeqEngine& e, SlotParameters& p, juce::RangedAudioParameter& patternParameter,
                                juce::ValueTree parameterTree)
    : engine (e), parameters (p), pattern (patternParameter), tree (std::move (parameterTree))
{
    tree.addListener (this);
}

SlotController::~SlotController()
{
    tree.removeListener (this);
    stopTimer();
}

int SlotController::playingSlot() const noexcept
{
    return engine.getSlotSwitcher().playingSlot();
}

int SlotController::askedSlot() const noexcept
{
    return engine.getSlotSwitcher().askedSlot();
}

void SlotController::askFor (int slot)
{
    slot = PatternSlots::clampSlot (slot);
    // Reads which slot Pattern holds now; e.g. with Pattern at 2 and slot 2 clicked, the request
    // skips the parameter and goes to the switcher.
    if (trellix::setting::patternSlot (pattern.convertFrom0to1 (pattern.getValue())) == slot)
    {
        // The framework tells no one of a value a parameter holds already.
        engine.getSlotSwitcher().request (slot);
        follow();
    }
    else
    {
        pattern.beginChangeGesture();
        pattern.setValueNotifyingHost (pattern.convertTo0to1 ((float)slot));
        pattern.endChangeGesture();
    }
    tellListeners();
}

void SlotController::parameterChanged (const juce::String& parameterID)
{
    if (mayAskForASwitch (parameterID))
        follow();
}

// A host's automation arrives on the audio thread; the parameter tree brings it here.
void SlotController::valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier&)
{
    // Acts only on the message thread; the changed node's id property names the parameter that
    // changed.
    if (juce::MessageManager::existsAndIsCurrentThread() && mayAskForASwitch (changed.getProperty ("id").toString()))
        follow();
}

bool SlotController::mayAskForASwitch (const juce::String& parameterID) noexcept
{
    namespace ids = trellix::ids;
    return parameterID == ids::pattern || parameterID == ids::chain || parameterID == ids::patternKeys || parameterID == ids::switchAt;
}

void SlotController::follow()
{
    // A running timer is not restarted, so a stream of changes does not keep pushing its next tick
    // back.
    if (!isTimerRunning())
        startTimer (followIntervalMs);
}

bool SlotController::switchMayCome() const noexcept
{
    const auto& switcher = engine.getSlotSwitcher();
    // True while a request waits, a chain is set, the parameters lag the playing slot, or a
    // pattern key note is held; asked -1, chain 0, equal slots and key note -1 give false.
    return switcher.askedSlot() >= 0 || switcher.getChain() > 0 || switcher.playingSlot() != engine.getShownSlot() ||
           engine.getPatternKeyNote() >= 0;
}

void SlotController::timerCallback()
{
    if (playingSlot() != engine.getShownSlot())
        followPlayingSlot();
    tellListeners();

    // The blink keeps its own beat, counted in the timer's ticks.
    if (askedSlot() >= 0 && --ticksToBlink <= 0)
    {
        ticksToBlink = blinkIntervalMs / followIntervalMs;
        for (auto* l : listeners)
            l->blinkTick();
    }

    if (!switchMayCome())
        stopTimer();
}

void SlotController::tellListeners()
{
    const int playing = playingSlot(), asked = askedSlot();
    if (playing == toldPlaying && asked == toldAsked)
        return;
    toldPlaying = playing;
    toldAsked = asked;
    for (auto* l : listeners)
        l->slotsChanged();
}

// The shown slot moves first, so that a host's automation arriving meanwhile edits the slot
// that now plays; the values written are that slot's own.
void SlotController::followPlayingSlot()
{
    const int slot = playingSlot();
    engine.setShownSlot (slot);
    parameters.showSlotInParameters (slot);
}

void SlotController::placeLoadedSlot (int slot)
{
    engine.setShownSlot (slot);
    engine.getSlotSwitcher().selectNow (slot);
    tellListeners();
}

void SlotController::copy (int slot)
{
    // The copy is kept by value, so paste does nothing until copy has run once.
    copiedPattern = engine.getPatternSlots().pattern (PatternSlots::clampSlot (slot));
}

void SlotController::paste (int slot)
{
    if (copiedPattern.has_value())
        parameters.replaceSlotPattern (PatternSlots::clampSlot (slot), *copiedPattern);
}

void SlotController::clear (int slot)
{
    parameters.replaceSlotPattern (PatternSlots::clampSlot (slot), trellix::SlotContents::defaults());
}
