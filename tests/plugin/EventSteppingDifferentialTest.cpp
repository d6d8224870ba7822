// The processor, whose engine jumps from event to event, against the sample-by-sample
// model: random scenarios drive both with the same host transport, automation, Panic
// presses and bypassed blocks, and every block's MIDI must match byte for byte at the
// same sample positions, as must the step shown to the editor.
//
// With swing the model holds every message in its queue until it is due; with the swing
// amount kept at 0 the engine is held against the straight model, which sends every
// message where the clock makes it, as the engine did before swing existed.
#include "engine/ParameterFacts.h"
#include "plugin/ReferenceProcessor.h"
#include "support/ProcessorDriver.h"

#include <gtest/gtest.h>

namespace
{
using namespace trellix::test;
namespace ids = trellix::ids;

juce::String describe (const juce::MidiBuffer& buffer)
{
    juce::String s;
    for (const auto m : buffer)
        s << m.samplePosition << ": " << m.getMessage().getDescription() << "; ";
    return s;
}

bool sameEvents (const juce::MidiBuffer& a, const juce::MidiBuffer& b)
{
    auto i = a.begin(), j = b.begin();
    for (; i != a.end() && j != b.end(); ++i, ++j)
    {
        const auto x = *i, y = *j;
        if (x.samplePosition != y.samplePosition || x.numBytes != y.numBytes || std::memcmp (x.data, y.data, (size_t)x.numBytes) != 0)
            return false;
    }
    return i == a.end() && j == b.end();
}

class Scenario
{
public:
    Scenario (juce::int64 seed, bool withSwing) : random (seed), swung (withSwing)
    {
        for (auto* engine : {&processor.getEngine(), &reference.settings})
            engine->setRandomSeed ((std::uint32_t)seed * 7 + 3);

        for (int index = 0; index < ids::numParameters; ++index)
            mirror (index);

        reference.stepping.swingEnabled = swung;
        if (swung)
            automateSwing();

        processor.setPlayHead (&head);
        prepare (pickSampleRate());
        midi.ensureSize (65536);
    }

    // Runs `numBlocks` blocks; returns a description of the first difference, or "".
    juce::String run (int numBlocks)
    {
        for (int block = 0; block < numBlocks; ++block)
        {
            automate();
            moveTransport();

            const int n = pickBlockSize();
            const bool bypassed = n > 0 && random.nextInt (150) == 0;
            audio.setSize (2, n, false, false, true);
            midi.clear();
            addRandomIncomingMidi (n); // with the keyboard settings at their defaults: never used, never passed

            const juce::MidiBuffer* expected;
            if (bypassed)
            {
                processor.processBlockBypassed (audio, midi);
                expected = &reference.processBlockBypassed();
            }
            else
            {
                head.info.setTimeInSamples (reportsSampleTime ? juce::Optional<juce::int64> (samplePosition) : juce::nullopt);
                head.info.setPpqPosition (roundsToTicks ? std::round (ppq * 1920.0) / 1920.0 : ppq);
                processor.processBlock (audio, midi);
                expected = &reference.processBlock (&head, n);
            }

            if (!sameEvents (midi, *expected))
                return "block " + juce::String (block) + " (" + juce::String (n) + " samples" + (bypassed ? ", bypassed" : "") +
                       ")\n  engine:    " + describe (midi) + "\n  reference: " + describe (*expected);

            if (processor.getEngine().currentSteps[0].load() != reference.stepping.currentStep)
                return "block " + juce::String (block) + ": current step " + juce::String (processor.getEngine().currentSteps[0].load()) +
                       " instead of " + juce::String (reference.stepping.currentStep);

            for (const auto m : midi)
                noteOnsSent += m.getMessage().isNoteOn() ? 1 : 0;
            blocksHoldingBack += processor.getEngine().getPendingMidi().isEmpty() ? 0 : 1;
            if (playing && !bypassed)
            {
                ppq += n / rate * bpm / 60.0;
                samplePosition += n;
            }
        }
        return {};
    }

    int noteOnsSent = 0;
    int blocksHoldingBack = 0; // blocks after which the swing still held messages back

private:
    // What a keyboard and a controller send: notes, the sustain pedal, other controllers,
    // pitch bend, pressure and program changes, at random samples of the block.
    void addRandomIncomingMidi (int numSamples)
    {
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, 1.0f), 0);
        for (int k = random.nextInt (6); --k >= 0;)
        {
            const int channel = 1 + random.nextInt (16), sample = random.nextInt (juce::jmax (1, numSamples));
            const int note = random.nextInt (128);
            const juce::MidiMessage messages[] = {
                juce::MidiMessage::noteOn (channel, note, (juce::uint8)(1 + random.nextInt (127))),
                juce::MidiMessage::noteOff (channel, note),
                juce::MidiMessage::controllerEvent (channel, 64, random.nextBool() ? 127 : 0),
                juce::MidiMessage::controllerEvent (channel, random.nextInt (120), random.nextInt (128)),
                juce::MidiMessage::pitchWheel (channel, random.nextInt (16384)),
                juce::MidiMessage::channelPressureChange (channel, random.nextInt (128)),
                juce::MidiMessage::programChange (channel, random.nextInt (128)),
            };
            midi.addEvent (messages[random.nextInt ((int)std::size (messages))], sample);
        }
    }

    double pickSampleRate()
    {
        const double rates[] = {44100.0, 48000.0, 96000.0, 22050.0, 8000.0 + random.nextInt (184000)};
        return rates[random.nextInt (5)];
    }

    // 0, 1, odd sizes, a host's usual sizes, 4096, and 128: the shortest block that counts
    // toward the halt.
    int pickBlockSize()
    {
        switch (random.nextInt (9))
        {
            case 0:
                return random.nextInt (3);
            case 1:
                return 4096;
            case 2:
                return 512;
            case 3:
                return 128;
            default:
                return 1 + 2 * random.nextInt (500);
        }
    }

    void prepare (double newRate)
    {
        rate = newRate;
        processor.setRateAndBufferSizeDetails (rate, 4096);
        reference.setRateAndBufferSizeDetails (rate);
        processor.prepareToPlay (rate, 4096);
        reference.prepareToPlay (rate);
    }

    void mirror (int index)
    {
        const auto id = processor.parameterIndexList[index];
        reference.applyParameter (index, processor.parameters->getRawParameterValue (id)->load());
    }

    void set (int index, float normalised)
    {
        processor.setParameterByIndex (index, normalised);
        mirror (index);
    }

    // A few parameters between blocks, so changes land on random samples of the timeline.
    // The keyboard settings (after the first release's parameters) stay at their defaults:
    // the model has no keyboard, and with them at their defaults nothing may differ.
    // Tie and mute switch on at any value above 0: mostly put back to 0 to keep notes coming.
    // Without swing its amount stays at 0 (the grid still changes: it must do nothing).
    void automate()
    {
        for (int n = random.nextInt (3); --n >= 0;)
        {
            const int index = random.nextInt (ids::numOriginalParameters);
            const int kind = trellix::ParameterTable::shared()[index].stepKind;
            const bool isSwitch = kind == ids::kindTie || kind == ids::kindMute;
            if ((index == swingAmountIndex && !swung) || index == followSongIndex)
                continue;
            set (index, isSwitch && random.nextInt (3) != 0 ? 0.0f : random.nextFloat());
        }

        if (swung && random.nextInt (60) == 0)
            automateSwing();

        // Short steps for many events; now and then the long ones.
        if (random.nextInt (40) == 0)
        {
            const int speedIndex = processor.parameterIndexList.indexOf (ids::seqSpeed);
            set (speedIndex, random.nextInt (6) == 0 ? random.nextFloat() : random.nextFloat() * 0.5f);
        }
    }

    // Mostly a real swing, now and then none.
    void automateSwing()
    {
        set (swingAmountIndex, random.nextInt (8) == 0 ? 0.0f : random.nextFloat());
        set (processor.parameterIndexList.indexOf (ids::swingTimeSig), random.nextFloat());
    }

    void moveTransport()
    {
        // Mostly playing: a stop lasts a few dozen blocks, long enough now and then for the halt.
        if (random.nextInt (playing ? 400 : 40) == 0)
        {
            playing = !playing;
            if (playing && random.nextBool())
                ppq = random.nextDouble() * 16.0; // start mid-beat
        }

        const int action = random.nextInt (300);
        if (action < 4)
        {
            // Locate or loop, now and then to pre-roll. Some hosts move their sample position
            // with it, others count it straight on.
            ppq = random.nextInt (10) == 0 ? -random.nextDouble() : random.nextDouble() * 32.0;
            if (random.nextBool())
                samplePosition = (juce::int64) (ppq * 60.0 / bpm * rate);
        }
        else if (action < 11)
            bpm = 30.0 + random.nextDouble() * 270.0;
        else if (action < 14)
        {
            processor.getEngine().panicRequested = true;
            reference.settings.panicRequested = true;
        }
        else if (action < 15)
            prepare (pickSampleRate());
        else if (action == 15)
        {
            // A new rate set while playing, prepared only later (or never): taken up at a stop.
            rate = pickSampleRate();
            processor.setRateAndBufferSizeDetails (rate, 4096);
            reference.setRateAndBufferSizeDetails (rate);
        }
        else if (action < 17)
            reportsSampleTime = !reportsSampleTime;
        else if (action < 19)
            roundsToTicks = !roundsToTicks;

        head.info.setIsPlaying (playing);
        head.info.setBpm (bpm);
    }

    juce::Random random;
    const bool swung;
    TrellixAudioProcessor processor;
    const int swingAmountIndex = processor.parameterIndexList.indexOf (ids::swingAmount);
    // The model steps as the row does from a transport start: "Follow Song" stays off.
    const int followSongIndex = processor.parameterIndexList.indexOf (ids::followSong);
    ReferenceProcessor reference;
    ScriptedPlayHead head;
    juce::AudioBuffer<float> audio{2, 4096};
    juce::MidiBuffer midi;

    double rate = 44100.0, ppq = 0.0, bpm = 120.0;
    juce::int64 samplePosition = 0;
    bool playing = true, reportsSampleTime = true, roundsToTicks = false;
};

TEST (EventStepping, SameMidiAsSampleBySampleStepping)
{
    for (juce::int64 seed = 1; seed <= 64; ++seed)
    {
        Scenario scenario (seed, true);
        const auto difference = scenario.run (4000);
        ASSERT_TRUE (difference.isEmpty()) << "seed " << seed << ", " << difference;
        EXPECT_GT (scenario.noteOnsSent, 100) << "seed " << seed << ": the scenario must actually play";
        EXPECT_GT (scenario.blocksHoldingBack, 100) << "seed " << seed << ": the scenario must actually swing";
    }
}

TEST (EventStepping, WithoutSwingSameMidiAsTheStraightModel)
{
    for (juce::int64 seed = 1; seed <= 64; ++seed)
    {
        Scenario scenario (seed, false);
        const auto difference = scenario.run (4000);
        ASSERT_TRUE (difference.isEmpty()) << "seed " << seed << ", " << difference;
        EXPECT_GT (scenario.noteOnsSent, 100) << "seed " << seed << ": the scenario must actually play";
    }
}
} // namespace
