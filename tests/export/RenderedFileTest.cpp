// trellix-render's file against what the processor itself sends in a host.
#include "ExportTestSupport.h"

#include "state/AtomicFileWriter.h"

#include <functional>

namespace
{
using namespace trellix::test;
namespace ids = trellix::ids;

// Joins ids::stepPrefix, the step number and the word of stepKinds[kind]; every caller here
// numbers steps 1..16.
juce::String stepId (int step, int kind)
{
    return ids::stepPrefix + juce::String (step) + ids::stepKinds[kind].word;
}

// One scenario: edit changes a fresh processor's parameters, and bars, bpm, rate and seed go both
// to the renderer's command line and to the RenderSettings that captureNotes uses, so both sides
// play the same song.
struct PatternCase
{
    const char* name;
    std::function<void (TrellixAudioProcessor&)> edit;
    int bars;
    double bpm;
    int rate;
    std::uint32_t seed;
};

// Directions 0..6 (> < ><1 ><2 R1 R2 first), speeds 0..5 (1/32 .. 1/2), step sizes 0..14 (2..16 steps).
const PatternCase patternCases[] = {
    {"defaults", [] (TrellixAudioProcessor&) {}, 4, 120.0, 48000, 1},
    {"backward 1/8, five steps from step 4, channel 5, velocities",
     [] (TrellixAudioProcessor& p)
     {
         setParameter (p, ids::seqDirection, 1);
         setParameter (p, ids::seqSpeed, 2);
         // Indices are zero-based: direction 1 is backward, speed 2 is 1/8, step size 3 is five
         // steps (index 0 is two), start step 3 is step 4 and channel 4 is channel 5.
         setParameter (p, ids::seqStepSize, 3);
         setParameter (p, ids::seqStartStep, 3);
         setParameter (p, ids::midiChannel, 4);
         for (int s = 1; s <= 16; ++s)
         {
             // Velocities rise from 1/16 at step 1 to 1 at step 16.
             setParameter (p, stepId (s, ids::kindVelo), (float)s / 16.0f);
             // Notes cycle 0.25, 0.5, 0.75, 1, 0 over steps 1..5 and repeat.
             setParameter (p, stepId (s, ids::kindNote), (float)(s % 5) / 4.0f);
         }
     },
     3, 97.5, 48000, 1},
    {"ping-pong twice 1/32, ties, a mute and gates down to nothing at 20 BPM",
     [] (TrellixAudioProcessor& p)
     {
         setParameter (p, ids::seqDirection, 3);
         setParameter (p, ids::seqSpeed, 0);
         // Direction 3 is ping-pong twice, speed 0 is 1/32 and step size 6 is eight steps.
         setParameter (p, ids::seqStepSize, 6);
         // A gate of 0 is the gate down to nothing.
         setParameter (p, stepId (1, ids::kindGate), 0.0f);
         setParameter (p, stepId (2, ids::kindTie), 1.0f);
         setParameter (p, stepId (3, ids::kindTie), 1.0f);
         setParameter (p, stepId (5, ids::kindMute), 1.0f);
         setParameter (p, stepId (6, ids::kindGate), 0.93f);
         setParameter (p, stepId (7, ids::kindNote), 0.6f);
         setParameter (p, stepId (7, ids::kindOct), 3.0f);
     },
     1, 20.0, 44100, 1},
    {"random steps with probabilities at 300 BPM",
     [] (TrellixAudioProcessor& p)
     {
         // Direction 4 is the first random mode (R1).
         setParameter (p, ids::seqDirection, 4);
         for (int s = 1; s <= 16; ++s)
         {
             // Probabilities cycle 1/3, 2/3, 1, 0 over steps 1..4, so steps 4, 8, 12 and 16 get 0.
             setParameter (p, stepId (s, ids::kindProb), (float)(s % 4) / 3.0f);
             setParameter (p, stepId (s, ids::kindNote), (float)s / 16.0f);
         }
     },
     8, 300.0, 48000, 7},
    {"random walk over eight steps, 1/4, channel 16",
     [] (TrellixAudioProcessor& p)
     {
         setParameter (p, ids::seqDirection, 5);
         setParameter (p, ids::seqSpeed, 3);
         setParameter (p, ids::seqStepSize, 6);
         // Direction 5 is the random walk, speed 3 is 1/4, step size 6 is eight steps and channel
         // 15 is channel 16.
         setParameter (p, ids::midiChannel, 15);
         for (int s = 1; s <= 16; ++s)
             setParameter (p, stepId (s, ids::kindNote), (float)s / 16.0f);
     },
     6, 133.0, 96000, 123},
    {"ping-pong once at the slowest speed, every step tied",
     [] (TrellixAudioProcessor& p)
     {
         setParameter (p, ids::seqDirection, 2);
         setParameter (p, ids::seqSpeed, 5);
         // Direction 2 is ping-pong once, speed 5 is 1/2 and step size 1 is three steps.
         setParameter (p, ids::seqStepSize, 1);
         for (int s = 1; s <= 16; ++s)
             setParameter (p, stepId (s, ids::kindTie), 1.0f);
     },
     5, 71.0, 44100, 1},
    {"first step only, 1/16, three steps muted", [] (TrellixAudioProcessor& p)
     {
         // Direction 6 plays the first step only.
         setParameter (p, ids::seqDirection, 6);
         setParameter (p, stepId (2, ids::kindMute), 1.0f);
         setParameter (p, stepId (1, ids::kindGate), 0.2f);
     },
     2, 180.0, 48000, 1},
    {"swung sixteenths at 67 %, ping-pong 1/32 over the eighth grid",
     [] (TrellixAudioProcessor& p)
     {
         setParameter (p, ids::swingAmount, 0.67f);
         setParameter (p, ids::swingTimeSig, 1);
         setParameter (p, ids::seqDirection, 2);
         setParameter (p, ids::seqSpeed, 0);
     },
     2, 123.0, 44100, 1},
};

// Each case saves the processor's state as a preset, has trellix-render write a MIDI file from it,
// checks the header fields, then requires the file's notes to equal what captureNotes records from
// the processor with the same state and settings.
TEST (RenderedFile, HoldsTheNotesTheProcessorSendsAtTheirTicks)
{
    ScratchDir dir;

    for (const auto& c : patternCases)
    {
        // All cases share one test, so the trace names the case in each failure.
        SCOPED_TRACE (c.name);

        TrellixAudioProcessor edited;
        c.edit (edited);
        const auto state = edited.buildStateXml();
        // Every case reuses the same file names, and each write replaces the previous case's file.
        const auto preset = dir.file ("case.qvpreset");
        ASSERT_TRUE (trellix::writeXmlAtomically (preset, state));

        const auto out = dir.file ("case.mid");
        const auto run = runRenderer ({"--preset", preset.getFullPathName(), "--bars", juce::String (c.bars), "--bpm", juce::String (c.bpm),
                                       "--rate", juce::String (c.rate), "--seed", juce::String (c.seed), "--out", out.getFullPathName()});
        ASSERT_EQ (run.status, 0) << run.output;

        const auto file = parseMidiFile (out);
        ASSERT_TRUE (file.readOk);
        EXPECT_EQ (file.ticksPerQuarter, 960);
        EXPECT_EQ (file.numTracks, 1);
        EXPECT_NEAR (file.tempoBpm, c.bpm, 1.0e-3);
        EXPECT_EQ (file.numerator, 4);
        EXPECT_EQ (file.denominator, 4);
        // With 960 ticks a quarter in 4/4 a bar is 3840 ticks, so e.g. 3 bars end at tick 11520.
        EXPECT_EQ (file.endTick, c.bars * 4 * 960);

        trellix::RenderSettings settings;
        settings.bars = c.bars;
        settings.bpm = c.bpm;
        settings.sampleRate = c.rate;
        settings.seed = c.seed;
        const auto expected = captureNotes (state, settings);
        // An empty capture would let the equality pass with nothing checked.
        EXPECT_FALSE (expected.empty());
        EXPECT_EQ (file.notes, expected);
    }
}

// The file holds the swing that plays: at full swing on the sixteenth grid every second
// sixteenth starts half a sixteenth (120 ticks) late, the others stay on the grid.
TEST (RenderedFile, HoldsTheSwing)
{
    ScratchDir dir;

    TrellixAudioProcessor edited;
    setParameter (edited, ids::swingAmount, 1.0f);
    // Swing time signature 2 is the sixteenth grid.
    setParameter (edited, ids::swingTimeSig, 2);
    const auto preset = dir.file ("swung.qvpreset");
    ASSERT_TRUE (trellix::writeXmlAtomically (preset, edited.buildStateXml()));

    const auto out = dir.file ("swung.mid");
    ASSERT_EQ (runRenderer ({"--preset", preset.getFullPathName(), "--bars", "1", "--out", out.getFullPathName()}).status, 0);
    const auto file = parseMidiFile (out);
    // At one bar and the renderer's defaults a sixteenth is 240 ticks; odd sixteenths move by 120,
    // e.g. sixteenth 3 starts at 3 × 240 + 120 = 840.
    ASSERT_EQ (file.notes.size(), 16u);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (file.notes[(size_t)i].on, i * 240 + (i % 2 == 1 ? 120 : 0)) << "sixteenth " << i;
}

// Without --seed the preset's own Random Seed plays, following the song or not: the file
// holds what the processor plays from position 0 with that seed, note for note.
TEST (RenderedFile, WithoutASeedThePresetsOwnSeedPlays)
{
    ScratchDir dir;

    for (const bool follow : {false, true})
    {
        SCOPED_TRACE (follow ? "following the song" : "from the transport start");
        TrellixAudioProcessor edited;
        setParameter (edited, ids::seqDirection, 5); // random walk
        setParameter (edited, ids::followSong, follow ? 1.0f : 0.0f);
        for (int s = 1; s <= 16; ++s)
        {
            setParameter (edited, stepId (s, ids::kindProb), 0.6f);
            setParameter (edited, stepId (s, ids::kindNote), (float)s / 16.0f);
        }
        // The seed is set on the processor directly, not through a parameter, and goes into the
        // saved state.
        edited.getRandomSeed().set (777);
        const auto state = edited.buildStateXml();
        const auto preset = dir.file ("seeded.qvpreset");
        ASSERT_TRUE (trellix::writeXmlAtomically (preset, state));

        // Each call overwrites seeded.mid and returns only its notes; seed holds the extra
        // arguments, empty to leave the preset's seed in charge.
        const auto render = [&] (const juce::StringArray& seed)
        {
            const auto out = dir.file ("seeded.mid");
            juce::StringArray arguments{"--preset", preset.getFullPathName(), "--bars", "8", "--out", out.getFullPathName()};
            arguments.addArray (seed);
            EXPECT_EQ (runRenderer (arguments).status, 0);
            return parseMidiFile (out).notes;
        };

        trellix::RenderSettings settings;
        settings.bars = 8;
        const auto played = captureNotes (state, settings);
        // Enough notes must play for the comparison with seed 778 to mean something.
        ASSERT_GT (played.size(), 40u);
        // No --seed and --seed 777 must both match the processor; seed 778 must not.
        EXPECT_EQ (render ({}), played);
        EXPECT_EQ (render ({"--seed", "777"}), played);
        EXPECT_NE (render ({"--seed", "778"}), played);
    }
}

// One bar, ending where the file ends. A tied step 16 holds its note to the bar's end
// (3840 ticks) instead of half the step. On the "1/4 alt" grid at full swing the pair
// [beat 3, beat 5) moves step 16's note-on (beat 3.75) to beat 4.125, past the end: it is
// not in the file; step 15 (beat 3.5) starts at beat 3.75 and ends at 3.9375, or, tied, at
// step 16's swung boundary past the end, so at the bar's end.
TEST (RenderedFile, EndsEveryNoteAtTheLastBarsEnd)
{
    // A tied step, whether swing is on, and the expected note count and last note of the one-bar
    // file.
    struct EndCase
    {
        const char* name;
        int tiedStep;
        bool swung;
        size_t notes;
        TickNote last;
    };
    // Beat 3.75 is tick 3600 and 3.9375 is 3780: unswung, step 16 starts at 3600 and its tie holds
    // it to 3840; swung, step 16 falls past the end, 15 notes remain, and step 15 at 3600 ends at
    // 3780, or at 3840 when tied.
    const EndCase cases[] = {
        {"step 16 tied", 16, false, 16, {3600, 3840, 1, 36, 100}},
        {"step 16 tied, swung", 16, true, 15, {3600, 3780, 1, 36, 100}},
        {"step 15 tied, swung", 15, true, 15, {3600, 3840, 1, 36, 100}},
    };

    ScratchDir dir;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TrellixAudioProcessor edited;
        setParameter (edited, stepId (c.tiedStep, ids::kindTie), 1.0f);
        if (c.swung)
        {
            // Swing time signature 3 is "1/4 alt".
            setParameter (edited, ids::swingTimeSig, 3); // "1/4 alt"
            setParameter (edited, ids::swingAmount, 1.0f);
        }
        const auto preset = dir.file ("end.qvpreset");
        ASSERT_TRUE (trellix::writeXmlAtomically (preset, edited.buildStateXml()));

        const auto out = dir.file ("end.mid");
        ASSERT_EQ (runRenderer ({"--preset", preset.getFullPathName(), "--bars", "1", "--out", out.getFullPathName()}).status, 0);
        const auto file = parseMidiFile (out);
        EXPECT_EQ (file.endTick, 3840);
        ASSERT_EQ (file.notes.size(), c.notes);
        EXPECT_EQ (file.notes.back(), c.last);
        // No note, tied or swung, may end after the bar.
        for (const auto& note : file.notes)
            EXPECT_LE (note.off, 3840) << note;
    }
}

// The same seed must give byte-identical files and another seed different bytes; two renders
// without --seed must match each other.
TEST (RenderedFile, OneSeedOneFile)
{
    ScratchDir dir;

    TrellixAudioProcessor edited;
    setParameter (edited, ids::seqDirection, 5); // random walk
    for (int s = 1; s <= 16; ++s)
    {
        setParameter (edited, stepId (s, ids::kindProb), 0.5f);
        setParameter (edited, stepId (s, ids::kindNote), (float)s / 16.0f);
    }
    const auto preset = dir.file ("random.qvpreset");
    ASSERT_TRUE (trellix::writeXmlAtomically (preset, edited.buildStateXml()));

    // Returns the raw bytes, so the header and every event are compared, not only the notes.
    const auto render = [&] (const juce::String& name, const juce::StringArray& seed)
    {
        const auto out = dir.file (name);
        juce::StringArray arguments{"--preset", preset.getFullPathName(), "--bars", "16", "--out", out.getFullPathName()};
        arguments.addArray (seed);
        EXPECT_EQ (runRenderer (arguments).status, 0);
        juce::MemoryBlock bytes;
        out.loadFileAsData (bytes);
        return bytes;
    };

    const auto first = render ("a.mid", {"--seed", "99"});
    // More than 100 bytes guards against an empty file making the comparisons below pass
    // trivially.
    EXPECT_GT (first.getSize(), 100u);
    EXPECT_EQ (render ("b.mid", {"--seed", "99"}), first);
    EXPECT_NE (render ("c.mid", {"--seed", "100"}), first);
    // Without --seed both renders use the preset's own seed, so they must be identical.
    EXPECT_EQ (render ("d.mid", {}), render ("e.mid", {}));
}
} // namespace
