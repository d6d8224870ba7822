#pragma once

#include "plugin/TrellixAudioProcessor.h"

#include <vector>

namespace trellix::test
{
// A play head whose every answer the test sets: any field left empty is not reported,
// as with hosts that give less than the full position.
class ScriptedPlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override { return answersNothing ? juce::Optional<PositionInfo>() : info; }

    PositionInfo info;
    bool answersNothing = false;
};

// One MIDI message with its absolute sample time since the driver started.
struct TimedMessage
{
    juce::int64 time;
    juce::MidiMessage message;
};

// Runs a processor block by block with a scripted transport and collects its MIDI.
class ProcessorDriver
{
public:
    explicit ProcessorDriver (TrellixAudioProcessor& p, double sampleRate = 44100.0, int maxBlock = 512)
        : processor (p), rate (sampleRate), audio (p.getTotalNumOutputChannels(), maxBlock)
    {
        processor.setPlayHead (&head);
        processor.prepareToPlay (sampleRate, maxBlock);
        midi.ensureSize (8192);
    }

    // Plays `numSamples` in blocks of `blockSize` from quarter-note position `ppq` at
    // `bpm`, advancing the position as a host would.
    void play (juce::int64 numSamples, int blockSize, double& ppq, double bpm = 120.0)
    {
        head.info.setIsPlaying (true);
        head.info.setBpm (bpm);
        for (juce::int64 done = 0; done < numSamples; done += blockSize)
        {
            const int n = (int)std::min<juce::int64> (blockSize, numSamples - done);
            head.info.setPpqPosition (ppq);
            runBlock (n);
            ppq += n / rate * bpm / 60.0;
        }
    }

    void stop (int numBlocks, int blockSize)
    {
        head.info.setIsPlaying (false);
        for (int i = 0; i < numBlocks; ++i)
            runBlock (blockSize);
    }

    // One block with whatever the play head currently answers; returns its messages.
    std::vector<TimedMessage> runBlock (int numSamples, const juce::MidiBuffer* incoming = nullptr)
    {
        // As many channels as the format gives the plug-in: none in LV2.
        audio.setSize (processor.getTotalNumOutputChannels(), numSamples, false, false, true);
        midi.clear();
        if (incoming != nullptr)
            midi.addEvents (*incoming, 0, -1, 0);

        if (bypassed)
            processor.processBlockBypassed (audio, midi);
        else
            processor.processBlock (audio, midi);

        std::vector<TimedMessage> block;
        for (const auto metadata : midi)
        {
            TimedMessage m{now + metadata.samplePosition, metadata.getMessage()};
            block.push_back (m);
            messages.push_back (m);
        }
        now += numSamples;
        return block;
    }

    std::vector<TimedMessage> noteOns() const
    {
        return filter ([] (const juce::MidiMessage& m) { return m.isNoteOn (false); });
    }
    std::vector<TimedMessage> noteOffs() const
    {
        return filter ([] (const juce::MidiMessage& m) { return m.isNoteOff (false); });
    }

    template <typename Predicate> std::vector<TimedMessage> filter (Predicate p) const
    {
        std::vector<TimedMessage> out;
        for (const auto& m : messages)
            if (p (m.message))
                out.push_back (m);
        return out;
    }

    TrellixAudioProcessor& processor;
    ScriptedPlayHead head;
    double rate;
    juce::AudioBuffer<float> audio;
    juce::MidiBuffer midi;
    std::vector<TimedMessage> messages;
    juce::int64 now = 0;
    bool bypassed = false; // blocks go to the processor's bypassed processing
};

// Sets a parameter by ID in its own units (not normalised).
inline void setParameter (TrellixAudioProcessor& p, const juce::String& id, float value)
{
    auto* parameter = p.parameters->getParameter (id);
    parameter->setValue (parameter->convertTo0to1 (value));
}
} // namespace trellix::test
