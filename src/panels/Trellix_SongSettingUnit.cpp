/*
 * Builds the "Follow Song" switch, bound to its parameter, and the random-seed caption, display
 * and "New" button. The seed comes from an attached RandomSeedStore. Attaching a store, or any
 * change the store broadcasts, rewrites the display, and "New" asks the store to pick a new seed.
 * With no store, the display reads "-" and the button is disabled.
 */
#include "panels/Trellix_SongSettingUnit.h"

#include "engine/ParameterIds.h"

Trellix_SongSettingUnit::Trellix_SongSettingUnit (juce::AudioProcessorValueTreeState& tree)
{
    followButton = std::make_unique<juce::TextButton> ("Follow Song");
    followButton->setTitle ("Follow Song");
    followButton->setTooltip ("Play the step the song position says, counted from the song's start");
    followButton->setLookAndFeel (&lookAndFeels.tieMuteButton);
    // The colours the row's tie and mute switches set on the same look-and-feel, which
    // panels may share: the same values, so sharing changes nothing.
    lookAndFeels.tieMuteButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xffffffff));
    lookAndFeels.tieMuteButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xddffffff));
    lookAndFeels.tieMuteButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffcccccc));
    lookAndFeels.tieMuteButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff121212));
    followButton->setClickingTogglesState (true);
    addAndMakeVisible (*followButton);
    // The attachment keeps the switch and the followSong parameter in step in both directions. It
    // is created after the button and released before it.
    followAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (tree, trellix::ids::followSong, *followButton);

    seedCaption.setLookAndFeel (&lookAndFeels.paramNameLabel);
    seedCaption.setJustificationType (juce::Justification::centred);
    seedCaption.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (seedCaption);

    seedDisplay.setLookAndFeel (&lookAndFeels.simpleNameLabel);
    seedDisplay.setJustificationType (juce::Justification::centred);
    seedDisplay.setInterceptsMouseClicks (false, false);
    seedDisplay.setTitle ("Random Seed");
    addAndMakeVisible (seedDisplay);

    newSeedButton = std::make_unique<juce::TextButton> ("New");
    newSeedButton->setTitle ("New random seed");
    newSeedButton->setTooltip ("Pick a new random seed");
    newSeedButton->setLookAndFeel (&lookAndFeels.flatButton2);
    // Stays disabled until attachRandomSeed is given a store.
    newSeedButton->setEnabled (false);
    newSeedButton->onClick = [this]
    {
        if (seedStore != nullptr)
            seedStore->pickNew();
    };
    addAndMakeVisible (*newSeedButton);

    setOpaque (true);
}

Trellix_SongSettingUnit::~Trellix_SongSettingUnit()
{
    // Detaching first unregisters from the store, so the store cannot call back into a unit being
    // destroyed.
    attachRandomSeed (nullptr);
    cancelPendingUpdate();
    followAttachment.reset();
    followButton.reset();
    newSeedButton.reset();
    seedCaption.setLookAndFeel (nullptr);
    seedDisplay.setLookAndFeel (nullptr);
}

void Trellix_SongSettingUnit::attachRandomSeed (RandomSeedStore* store)
{
    // Leaving the old store before joining the new one means reattaching the same store leaves one
    // registration, not two.
    if (seedStore != nullptr)
        seedStore->removeChangeListener (this);
    seedStore = store;
    if (seedStore != nullptr)
        seedStore->addChangeListener (this);

    newSeedButton->setEnabled (seedStore != nullptr);
    // Refreshes the display now, so it shows the new store's seed, or "-", without waiting for a
    // change message.
    handleAsyncUpdate();
}

void Trellix_SongSettingUnit::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // Change messages arrive on the message thread, so the display is rewritten directly.
    handleAsyncUpdate();
}

void Trellix_SongSettingUnit::handleAsyncUpdate()
{
    // The seed is printed as an unsigned 64-bit decimal number.
    seedDisplay.setText (seedStore != nullptr ? juce::String ((juce::uint64)seedStore->get()) : juce::String ("-"),
                         juce::dontSendNotification);
}

void Trellix_SongSettingUnit::paint (juce::Graphics& g)
{
    g.fillAll (panelBackgroundColour);
}

// Sizes from the row's settings unit (this unit's width / share), as the swing unit does.
void Trellix_SongSettingUnit::resized()
{
    // Example: a width of 210 gives rowWidth 500. With height 100, left is 15, wide is 150 and
    // rows are 20 high. The switch sits at y 14, the caption at y 42, and the display at y 62, 95
    // wide.
    const double rowWidth = getWidth() / widthPerRowUnitWidth;
    const int h = getHeight();
    const auto r = [] (double v) { return juce::roundToInt (v); };

    const int left = r (0.03 * rowWidth);
    const int rowHeight = r (0.2 * h);
    const int wide = r (0.3 * rowWidth);

    followButton->setBounds (left, r (0.14 * h), wide, rowHeight);

    seedCaption.setBounds (left, r (0.42 * h), wide, r (0.18 * h));
    const int displayWidth = r (0.19 * rowWidth);
    seedDisplay.setBounds (left, r (0.62 * h), displayWidth, rowHeight);
    // The button fills the rest of the switch's width after the display and a gap: x = 15 + 95 +
    // 10 = 120, width = 150 - 95 - 10 = 45.
    newSeedButton->setBounds (left + displayWidth + r (0.02 * rowWidth), r (0.62 * h), wide - displayWidth - r (0.02 * rowWidth), rowHeight);
}
