#pragma once

#include "panels/Trellix_GuiCommon.h"
#include "state/RandomSeedStore.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// How the row meets the host's song, right of the swing settings: the "Follow Song"
// switch, and the "Random Seed" every random draw is keyed by, with a button that picks a
// new one (one undo step). The seed is not a parameter: the unit shows it once a seed
// store is attached, and follows its changes (undo, presets, the host's state).
class Trellix_SongSettingUnit : public Trellix_GuiCommon, private juce::ChangeListener
{
public:
    explicit Trellix_SongSettingUnit (juce::AudioProcessorValueTreeState& tree);
    ~Trellix_SongSettingUnit() override;

    // The store to show and change (nullptr: none; the seed shows as "-" and cannot change).
    // It must outlive the unit or be detached first.
    void attachRandomSeed (RandomSeedStore* store);

    void paint (juce::Graphics&) override;
    void resized() override;
    void handleAsyncUpdate() override;

    juce::Button& getFollowSongButton() noexcept { return *followButton; }
    juce::Button& getNewSeedButton() noexcept { return *newSeedButton; }
    juce::Label& getSeedDisplay() noexcept { return seedDisplay; }

    // Its width as a share of the row's settings unit.
    static constexpr double widthPerRowUnitWidth = 0.42;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    std::unique_ptr<juce::TextButton> followButton;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> followAttachment;
    std::unique_ptr<juce::TextButton> newSeedButton;
    juce::Label seedCaption{"Seed Caption", "Random Seed"};
    juce::Label seedDisplay{"Seed Display", "-"};
    RandomSeedStore* seedStore = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Trellix_SongSettingUnit)
};
