#pragma once

// A host's timeline for the song-position tests: a list of stretches played one after
// another (a start, locates, loop passes), each from a song sample for a number of
// samples, at 120 BPM and 48 kHz so that a beat is exactly 24000 samples. The processor
// is driven block by block through it, the play head reporting the song's beat and sample
// position as hosts do; its notes are collected with their places on the song's timeline.
#include "support/ProcessorDriver.h"

#include <functional>
#include <map>
#include <vector>

namespace trellix::test
{
inline constexpr double songRate = 48000.0, songBpm = 120.0, samplesPerBeat = 24000.0;

struct Stretch
{
    juce::int64 from, length; // song samples
};

// One note: where it began and ended on the song's timeline, and in the run's own time.
struct PlayedNote
{
    juce::int64 on = 0, off = -1;       // song samples; off -1: never ended
    juce::int64 runOn = 0, runOff = -1; // samples since the run began
    int number = 0, velocity = 0, stretch = 0;
};

struct PlayedRun
{
    std::vector<PlayedNote> notes;
    juce::String stuck; // notes still sounding at the end, or a note-on over a sounding note
};

using PatternEdit = std::function<void (TrellixAudioProcessor&)>;

// Plays the stretches through a fresh processor holding the pattern, `blockSize` samples a
// block (a stretch's last block shorter), then stops for a few blocks. `tempoAt` may give
// each block its own tempo (beats then no longer map to 24000 samples; song samples are
// counted as beats * 24000).
inline PlayedRun playStretches (const PatternEdit& edit, const std::vector<Stretch>& stretches, int blockSize,
                                std::uint32_t seed = 1, const std::function<double (juce::int64 block)>& tempoAt = {})
{
    TrellixAudioProcessor processor;
    edit (processor);
    processor.getRandomSeed().set (seed);
    ProcessorDriver driver (processor, songRate, 4096);

    PlayedRun run;
    std::map<int, size_t> sounding; // note number -> index in run.notes
    juce::int64 block = 0;

    // Each message's song place: the block's beat position plus its offset at the block's tempo.
    const auto playBlock = [&] (int n, double blockPpq, double bpm, int stretch)
    {
        const auto runStart = driver.now;
        for (const auto& m : driver.runBlock (n))
        {
            const double ppq = blockPpq + (double)(m.time - runStart) * bpm / 60.0 / songRate;
            const auto songSample = (juce::int64)std::llround (ppq * samplesPerBeat);
            const int number = m.message.getNoteNumber();
            if (m.message.isNoteOn())
            {
                if (sounding.count (number) > 0)
                    run.stuck << "note " << number << " started again while sounding at " << m.time << "; ";
                sounding[number] = run.notes.size();
                run.notes.push_back ({songSample, -1, m.time, -1, number, m.message.getVelocity(), stretch});
            }
            else if (m.message.isNoteOff())
            {
                auto it = sounding.find (number);
                if (it == sounding.end())
                    continue;
                run.notes[it->second].off = songSample;
                run.notes[it->second].runOff = m.time;
                sounding.erase (it);
            }
        }
    };

    for (size_t s = 0; s < stretches.size(); ++s)
    {
        double ppq = (double)stretches[s].from / samplesPerBeat;
        juce::int64 songSample = stretches[s].from;
        for (juce::int64 done = 0; done < stretches[s].length; done += blockSize, ++block)
        {
            const int n = (int)std::min<juce::int64> (blockSize, stretches[s].length - done);
            const double bpm = tempoAt ? tempoAt (block) : songBpm;
            driver.head.info.setIsPlaying (true);
            driver.head.info.setBpm (bpm);
            driver.head.info.setPpqPosition (ppq);
            driver.head.info.setTimeInSamples (tempoAt ? juce::Optional<juce::int64>() : juce::Optional<juce::int64> (songSample));
            playBlock (n, ppq, bpm, (int)s);
            ppq += n / songRate * bpm / 60.0;
            songSample += n;
        }
    }

    driver.head.info.setIsPlaying (false);
    for (int i = 0; i < 4; ++i)
        playBlock (blockSize, 0.0, songBpm, (int)stretches.size());

    for (const auto& [number, index] : sounding)
        run.stuck << "note " << number << " from " << run.notes[index].runOn << " never ended; ";
    return run;
}
} // namespace trellix::test
