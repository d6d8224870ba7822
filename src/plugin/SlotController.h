#pragma once

#include "engine/SlotContents.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

class Trellix_SeqEngine;

// What the slot controller needs from the plug-in around it: the parameters and the undo
// history, which the processor owns.
class SlotParameters
{
public:
    virtual ~SlotParameters() = default;
    // The pattern parameters and "Pattern" take the slot's values, hosts told as after a
    // preset load, with no switch asked for and nothing for the undo history.
    virtual void showSlotInParameters (int slot) = 0;
    // The slot holds `pattern` from now on, as one undo step of its own.
    virtual void replaceSlotPattern (int slot, const trellix::SlotContents& pattern) = 0;
};

// Which pattern slot is shown, on the message thread. A slot is asked for three ways, which
// all end in the engine's SlotSwitcher: a click on a header button (askFor), the "Pattern"
// parameter (a host's automation, on any thread), and a Pattern Keys key (on the audio
// thread). The switcher alone says which slot plays and which one is asked for; the
// controller follows it: after a switch or a chain's step it brings the parameters to the
// playing slot, and it tells the header what to light and when to blink. It also copies,
// pastes and clears slots.
//
// Its timer runs only while a switch may come: a slot asked for does not play yet, a chain
// or Pattern Keys is on, or the parameters show another slot than the one playing. A
// change that may ask for a switch starts it; an instance nobody edits runs none.
class SlotController : private juce::Timer, private juce::ValueTree::Listener
{
public:
    // `parameterTree`: the parameter tree's state, through which a host's automation of
    // "Pattern", "Chain" or "Pattern Keys" on another thread reaches the message thread.
    SlotController (Trellix_SeqEngine& engine, SlotParameters& parameters, juce::RangedAudioParameter& patternParameter,
                    juce::ValueTree parameterTree);
    ~SlotController() override;

    // The slot that plays, and the one asked for that does not play yet (-1: none). Any thread.
    int playingSlot() const noexcept;
    int askedSlot() const noexcept;

    // A click on a slot's button: "Pattern" asks for it as a host's automation would, in a
    // gesture so that a recording host writes it. Where "Pattern" holds the slot already
    // (a key asked for another one since), the switcher is asked directly: a click on the
    // playing slot cancels a switch, a click on a slot a key replaced asks for it again.
    // Asked again, a waiting slot keeps its switch point.
    void askFor (int slot);

    // A parameter changed on the message thread: one that may ask for a switch starts the timer.
    void parameterChanged (const juce::String& parameterID);

    // The parameters take the playing slot's values (the timer does it after a switch).
    void followPlayingSlot();
    // A state being loaded: `slot` plays at once and the parameters stand for it (the load
    // writes their values).
    void placeLoadedSlot (int slot);

    // The slot buttons' menu. Paste and clear are one undo step each.
    bool hasCopiedPattern() const noexcept { return copiedPattern.has_value(); }
    void copy (int slot);
    void paste (int slot);
    void clear (int slot);

    // The header: told when the playing or the asked-for slot changes, and every blink
    // interval while a slot is asked for.
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void slotsChanged() = 0;
        virtual void blinkTick() = 0;
    };
    void addListener (Listener* listener) { listeners.addIfNotAlreadyThere (listener); }
    void removeListener (Listener* listener) { listeners.removeFirstMatchingValue (listener); }

    bool isFollowing() const noexcept { return isTimerRunning(); }

    static constexpr int followIntervalMs = 20;
    static constexpr int blinkIntervalMs = 200;

private:
    void timerCallback() override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void follow();
    bool switchMayCome() const noexcept;
    void tellListeners();
    static bool mayAskForASwitch (const juce::String& parameterID) noexcept;

    Trellix_SeqEngine& engine;
    SlotParameters& parameters;
    juce::RangedAudioParameter& pattern;
    juce::ValueTree tree;
    std::optional<trellix::SlotContents> copiedPattern;
    juce::Array<Listener*> listeners; // the header of an open window, or none
    int toldPlaying = -1, toldAsked = -1;
    int ticksToBlink = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SlotController)
};
