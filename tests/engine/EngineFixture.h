#pragma once

#include "engine/ParameterIds.h"
#include "engine/Trellix_SeqEngine.h"

#include <vector>

namespace trellix::test
{
// The parameter defaults in their own units, as the processor delivers them at start-up.
inline void applyDefaults (Trellix_SeqEngine& engine)
{
    namespace ids = trellix::ids;
    const float stepDefaults[ids::numStepKinds] = {0.0f, 1.0f, 0.79f, 0.5f, 1.0f, 0.0f, 0.0f};

    for (int step = 1; step <= ids::numSteps; ++step)
        for (int k = 0; k < ids::numStepKinds; ++k)
            engine.applyParameter (ids::stepPrefix + juce::String (step) + ids::stepKindWords[k], stepDefaults[k]);

    engine.applyParameter (ids::seqDirection, 0);
    engine.applyParameter (ids::seqSpeed, 1);
    engine.applyParameter (ids::seqStepSize, 14);
    engine.applyParameter (ids::seqStartStep, 0);
    engine.applyParameter (ids::root, 0);
    engine.applyParameter (ids::scale, 0);
    engine.applyParameter (ids::knobRange, 0);
    engine.applyParameter (ids::globalOctave, 2);
    engine.applyParameter (ids::transpose, 12);
    engine.applyParameter (ids::swingTimeSig, 2);
    engine.applyParameter (ids::swingAmount, 0);
    engine.applyParameter (ids::midiChannel, 0);
}

inline void setAllSteps (Trellix_SeqEngine& engine, int kind, float value)
{
    for (int step = 1; step <= trellix::ids::numSteps; ++step)
        engine.applyParameter (trellix::ids::stepPrefix + juce::String (step) + trellix::ids::stepKindWords[kind], value);
}

struct EngineEvent
{
    long time;
    juce::MidiMessage message;
};

// Runs the engine sample by sample (without the processor's realignment) and collects
// its output with absolute sample times.
struct EngineRun
{
    explicit EngineRun (Trellix_SeqEngine& e) : engine (e) { buffer.ensureSize (8192); }

    void run (long numSamples, bool playing, double position = 0.0, int blockSize = 512)
    {
        for (long done = 0; done < numSamples; done += blockSize)
        {
            const int n = (int)std::min<long> (blockSize, numSamples - done);
            buffer.clear();
            engine.processSamples (buffer, position, n, playing);
            for (const auto m : buffer)
                events.push_back ({now + m.samplePosition, m.getMessage()});
            now += n;
        }
    }

    std::vector<EngineEvent> where (bool (juce::MidiMessage::*test) (bool) const, bool arg = false) const
    {
        std::vector<EngineEvent> out;
        for (const auto& e : events)
            if ((e.message.*test) (arg))
                out.push_back (e);
        return out;
    }

    std::vector<EngineEvent> noteOns() const { return where (&juce::MidiMessage::isNoteOn); }
    std::vector<EngineEvent> noteOffs() const { return where (&juce::MidiMessage::isNoteOff, false); }

    Trellix_SeqEngine& engine;
    juce::MidiBuffer buffer;
    std::vector<EngineEvent> events;
    long now = 0;
};
} // namespace trellix::test
