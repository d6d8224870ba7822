#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// A message list shared by the editions; nothing in this one fills or reads it.
class MidiMessageHandler
{
public:
    juce::Array<juce::MidiMessage> messages;
};
