#pragma once

#include "engine/ParameterFacts.h"
#include "engine/Trellix_SeqEngine.h"

#include <vector>

namespace trellix::test
{
// Applies a value by parameter ID, as the processor does once it has found the ID's index.
inline Trellix_SeqEngine::SlotEdit applyById (Trellix_SeqEngine& engine, const juce::String& id, float value)
{
    return engine.applyParameter (trellix::ParameterTable::shared().indexOf (id.toStdString()), value);
}

// The defaults of the first release's parameters in their own units, as the processor
// delivers them at start-up (the later settings start at their defaults in the engine).
inline void applyDefaults (Trellix_SeqEngine& engine)
{
    const auto& table = trellix::ParameterTable::shared();
    for (int i = 0; i < trellix::ids::numOriginalParameters; ++i)
        engine.applyParameter (i, table[i].defaultValue);
}

inline void setAllSteps (Trellix_SeqEngine& engine, int kind, float value)
{
    for (int step = 1; step <= trellix::ids::numSteps; ++step)
        engine.applyParameter (trellix::ids::stepParameterIndex (step, kind), value);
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
            runBlock ((int)std::min<long> (blockSize, numSamples - done), position, playing);
    }

    // The same with the host's position moving on with the samples while it plays, as a
    // host's timeline does (what the engine places by the song position reads it).
    void runOnTimeline (long numSamples, int blockSize, bool playing = true)
    {
        const double beatsPerSample = engine.getStepLengths().exactBeatsPerSample();
        for (long done = 0; done < numSamples; done += blockSize)
        {
            const int n = (int)std::min<long> (blockSize, numSamples - done);
            runBlock (n, position, playing);
            if (playing)
                position += n * beatsPerSample;
        }
    }

    void runBlock (int numSamples, double blockPosition, bool playing)
    {
        buffer.clear();
        engine.processSamples (buffer, blockPosition, numSamples, playing);
        for (const auto m : buffer)
            events.push_back ({now + m.samplePosition, m.getMessage()});
        now += numSamples;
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
    double position = 0.0; // the host's position that runOnTimeline moves on
};
} // namespace trellix::test
