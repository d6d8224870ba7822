// "Follow Song" and the seeded draws through the processor: a host's play head that
// starts anywhere, locates and loops gets, from every place it lands on, the notes a run
// from the song's start plays there (within a sample); random directions and probability
// repeat across runs, block sizes and loop passes, and change with the seed.
#include "plugin/SongPositionTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace
{
using namespace trellix::test;
namespace ids = trellix::ids;

juce::String stepId (int step, int kind)
{
    return ids::stepPrefix + juce::String (step) + ids::stepKinds[kind].word;
}

// Every step its own note, so the notes say which steps played.
void distinctNotes (TrellixAudioProcessor& p)
{
    for (int s = 1; s <= 16; ++s)
    {
        setParameter (p, stepId (s, ids::kindNote), (float)(s - 1) / 15.0f);
        setParameter (p, stepId (s, ids::kindVelo), 0.3f + 0.04f * (float)s);
        setParameter (p, stepId (s, ids::kindGate), 0.2f + 0.045f * (float)s);
    }
    setParameter (p, ids::knobRange, 1); // two octaves: 16 different notes
}

PatternEdit following (PatternEdit edit)
{
    return [edit] (TrellixAudioProcessor& p)
    {
        distinctNotes (p);
        edit (p);
        setParameter (p, ids::followSong, 1.0f);
    };
}

struct SlotContents
{
    const char* name;
    PatternEdit edit;
    bool swung;  // a swung note can start after a locate into its step: such stretches are left out
    bool seeded; // a random direction or a probability below 1 draws: another seed plays other notes
};

const SlotContents patterns[] = {
    {"forward 1/16, a tie", [] (TrellixAudioProcessor& p) { setParameter (p, stepId (6, ids::kindTie), 1.0f); }, false, false},
    {"random walk, probability 1/2, ties",
     [] (TrellixAudioProcessor& p)
     {
         setParameter (p, ids::seqDirection, 5);
         for (int s = 1; s <= 16; ++s)
             setParameter (p, stepId (s, ids::kindProb), 0.5f);
         setParameter (p, stepId (3, ids::kindTie), 1.0f);
         setParameter (p, stepId (4, ids::kindTie), 1.0f);
     },
     false, true},
    {"random step 1/8, probability 0.7, swing",
     [] (TrellixAudioProcessor& p)
     {
         setParameter (p, ids::seqDirection, 4);
         setParameter (p, ids::seqSpeed, 2);
         for (int s = 1; s <= 16; ++s)
             setParameter (p, stepId (s, ids::kindProb), 0.7f);
         setParameter (p, ids::swingAmount, 0.8f);
         setParameter (p, ids::swingTimeSig, 1);
     },
     true, true},
    {"ping-pong 1/32, five steps from step 4, a mute",
     [] (TrellixAudioProcessor& p)
     {
         setParameter (p, ids::seqDirection, 2);
         setParameter (p, ids::seqSpeed, 0);
         setParameter (p, ids::seqStepSize, 3);
         setParameter (p, ids::seqStartStep, 3);
         setParameter (p, stepId (6, ids::kindMute), 1.0f);
     },
     false, false},
    {"chain A-D: passes of 5, 3, 8 and 4 steps (the fourth from step 16), random step, random walk and ping-pong, probability",
     [] (TrellixAudioProcessor& p)
     {
         auto& slots = p.getEngine().getPatternSlots();
         const int sizes[] = {5, 3, 8, 4}, directions[] = {0, 4, 5, 2};
         for (int slot = 1; slot < 4; ++slot)
         {
             slots.setPattern (slot, slots.pattern (0));
             for (int step = 0; step < ids::numSteps; ++step)
                 slots.set (slot, trellix::SlotContents::stepValue (step, ids::kindVelo), (float)(10 * slot + step + 1) / 127.0f);
         }
         for (int slot = 0; slot < 4; ++slot)
         {
             slots.set (slot, trellix::SlotContents::sizeValue, (float)(sizes[slot] - 2));
             slots.set (slot, trellix::SlotContents::directionValue, (float)directions[slot]);
             slots.set (slot, trellix::SlotContents::startValue, (float)(2 * slot));
         }
         slots.set (2, trellix::SlotContents::stepValue (4, ids::kindProb), 0.5f);
         setParameter (p, ids::chain, 2);
     },
     false, true},
};

constexpr juce::int64 beat = 24000, bar = 4 * beat;

struct Timeline
{
    const char* name;
    std::vector<Stretch> stretches;
    bool startsInsideSteps;
};

const Timeline timelines[] = {
    {"start at bar 9 beat 2", {{8 * bar + beat, 4 * bar}}, false},
    {"start inside a step", {{8 * bar + beat + 2400, 2 * bar}}, true},
    {"four-bar loop, three passes", {{0, 4 * bar}, {0, 4 * bar}, {0, 4 * bar}}, false},
    {"loop from inside a step to inside a step", {{26400, 102480}, {26400, 102480}, {26400, 102480}}, true},
    {"three-beat loop from bar 2", {{bar, 3 * beat}, {bar, 3 * beat}, {bar, 3 * beat}, {bar, 3 * beat}}, false},
    {"loop end inside a step", {{2 * bar, bar + 1000}, {2 * bar, bar + 1000}, {2 * bar, bar + 1000}}, false},
    {"locates back and forth", {{500000, 50000}, {10000, 70000}, {1234567, 40000}, {200003, 30001}, {0, 5000}}, true},
};

juce::String describe (const PlayedNote& n)
{
    return "note " + juce::String (n.number) + " vel " + juce::String (n.velocity) + " " + juce::String (n.on) + ".." + juce::String (n.off);
}

// The notes of each stretch against the run from 0's notes that begin inside it.
void expectSameAsFromTheStart (const PlayedRun& run, const PlayedRun& fromStart, const std::vector<Stretch>& stretches)
{
    EXPECT_TRUE (run.stuck.isEmpty()) << run.stuck;

    for (size_t s = 0; s < stretches.size(); ++s)
    {
        const auto from = stretches[s].from, end = from + stretches[s].length;
        std::vector<PlayedNote> expected, played;
        for (const auto& n : fromStart.notes)
            if (n.on >= from && n.on < end)
                expected.push_back (n);
        for (const auto& n : run.notes)
            if (n.stretch == (int)s)
                played.push_back (n);

        ASSERT_EQ (played.size(), expected.size()) << "stretch " << s << " from " << from;
        for (size_t i = 0; i < played.size(); ++i)
        {
            const auto& p = played[i];
            const auto& e = expected[i];
            SCOPED_TRACE ("stretch " + juce::String ((int)s) + ", note " + juce::String ((int)i) + ": " + describe (p) + " expected " +
                          describe (e));
            ASSERT_EQ (p.number, e.number);
            ASSERT_EQ (p.velocity, e.velocity);
            ASSERT_LE (std::abs (p.on - e.on), 1);
            ASSERT_GE (p.runOff, p.runOn); // ended
            if (e.off >= 0 && e.off < end - 1)
                ASSERT_LE (std::abs (p.off - e.off), 1);
            else
                ASSERT_LE (p.runOff - p.runOn, e.off - e.on + 1); // cut by the jump, never longer
        }
    }
}

TEST (FollowSong, EveryPlaceOfTheSongPlaysWhatTheRunFromTheStartPlaysThere)
{
    for (const auto& pattern : patterns)
    {
        juce::int64 songEnd = 0;
        for (const auto& timeline : timelines)
            for (const auto& s : timeline.stretches)
                songEnd = std::max (songEnd, s.from + s.length);
        // A bar further, so that the notes a stretch holds end on the song's timeline.
        const auto fromStart = playStretches (following (pattern.edit), {{0, songEnd + bar}}, 512);
        ASSERT_GT (fromStart.notes.size(), 60u);

        int blockSizeIndex = 0;
        for (const auto& timeline : timelines)
        {
            if (pattern.swung && timeline.startsInsideSteps)
                continue;
            const int blockSize = std::array<int, 4>{64, 333, 2048, 512}[(size_t)(blockSizeIndex++ % 4)];
            SCOPED_TRACE (juce::String (pattern.name) + ", " + timeline.name + ", blocks of " + juce::String (blockSize));
            expectSameAsFromTheStart (playStretches (following (pattern.edit), timeline.stretches, blockSize), fromStart, timeline.stretches);
        }
    }
}

// Off, every transport start begins the row afresh wherever the song is: a start at bar 9
// beat 2 plays step 1 first. On, it plays the step the song has reached there (step 132 of
// the song, the window's fifth).
TEST (FollowSong, OffStartsTheRowAfreshOnFollowsTheSong)
{
    const struct
    {
        bool follow;
        int firstStep;
    } cases[] = {{false, 1}, {true, 5}};

    for (const auto& c : cases)
    {
        const auto edit = [&] (TrellixAudioProcessor& p)
        {
            distinctNotes (p);
            setParameter (p, ids::followSong, c.follow ? 1.0f : 0.0f);
        };
        const auto run = playStretches (edit, {{8 * bar + beat, bar}}, 512);
        const auto reference = playStretches (edit, {{0, 16 * 6000}}, 512); // steps 1..16 in order
        ASSERT_FALSE (run.notes.empty());
        EXPECT_EQ (run.notes[0].on, 8 * bar + beat) << "follow " << c.follow;
        EXPECT_EQ (run.notes[0].number, reference.notes[(size_t)(c.firstStep - 1)].number) << "follow " << c.follow;
    }
}

// The song's tempo changes from block to block; the steps stay on the song's beat grid.
TEST (FollowSong, TempoChangesKeepTheStepsOnTheBeats)
{
    const auto edit = following ([] (TrellixAudioProcessor& p) { setParameter (p, ids::seqDirection, 5); });
    const auto steady = playStretches (edit, {{0, 40 * bar}}, 512);
    const auto changing =
        playStretches (edit, {{0, 20 * bar}}, 512, 1, [] (juce::int64 block) { return 90.0 + 60.0 * std::sin ((double)block * 0.05); });

    ASSERT_GT (changing.notes.size(), 50u);
    for (const auto& n : changing.notes)
    {
        // At up to 150 BPM a sample is less than 0.9 song samples of 120 BPM.
        const auto step = (juce::int64)std::llround ((double)n.on / 6000.0);
        ASSERT_LE (std::abs (n.on - step * 6000), 1) << describe (n);
        const auto same = std::find_if (steady.notes.begin(), steady.notes.end(), [&] (const PlayedNote& m) { return std::abs (m.on - step * 6000) <= 1; });
        ASSERT_NE (same, steady.notes.end());
        EXPECT_EQ (n.number, same->number) << "step " << step;
    }
}

// What a seed can change: each note, its velocity (which says a chain's slot) and its place.
std::vector<std::array<juce::int64, 3>> notesOf (const PlayedRun& run)
{
    std::vector<std::array<juce::int64, 3>> notes;
    for (const auto& n : run.notes)
        notes.push_back ({n.number, n.velocity, n.on});
    return notes;
}

// Probability and both random directions, following the song or not: a bounce at any
// block size plays the same notes, a second run too, another seed others.
TEST (RepeatableRandomness, SameSeedSameNotesAtEveryBlockSize)
{
    for (const bool follow : {false, true})
        for (const auto& pattern : patterns)
        {
            const auto edit = [&] (TrellixAudioProcessor& p)
            {
                distinctNotes (p);
                pattern.edit (p);
                setParameter (p, ids::followSong, follow ? 1.0f : 0.0f);
            };
            const std::vector<Stretch> song{{0, 8 * bar}};
            const auto first = playStretches (edit, song, 512, 4242);

            for (const int blockSize : {64, 128, 256, 512, 1024, 2048, 1000})
            {
                SCOPED_TRACE (juce::String (pattern.name) + (follow ? ", following" : "") + ", blocks of " + juce::String (blockSize));
                const auto again = playStretches (edit, song, blockSize, 4242);
                ASSERT_EQ (again.notes.size(), first.notes.size());
                for (size_t i = 0; i < first.notes.size(); ++i)
                {
                    ASSERT_EQ (again.notes[i].number, first.notes[i].number) << "note " << i;
                    ASSERT_EQ (again.notes[i].velocity, first.notes[i].velocity) << "note " << i;
                    // On, the steps stand on the song's grid. Off, the step clock realigns on
                    // the beat at block starts, and its lateness at the shortest steps
                    // depends on where blocks begin: only the notes must be the same.
                    if (follow)
                    {
                        ASSERT_LE (std::abs (again.notes[i].on - first.notes[i].on), 1) << "note " << i;
                    }
                }
            }

            // Every note, its velocity (which says the chain's slot) and place: a pattern that
            // draws nothing plays the same with any seed, one that draws plays otherwise.
            const auto otherSeed = playStretches (edit, song, 512, 4243);
            if (pattern.seeded)
                EXPECT_NE (notesOf (first), notesOf (otherSeed)) << pattern.name << (follow ? ", following" : "");
            else
                EXPECT_EQ (notesOf (first), notesOf (otherSeed)) << pattern.name << (follow ? ", following" : "");
        }
}

// Each draw alone, in slot A and in a chain's later slot, follows the seed; with nothing to
// draw (probabilities of 0 and 1 only, the fixed directions) the seed changes nothing.
TEST (RepeatableRandomness, EachDrawAloneFollowsTheSeedAndNothingElseDoes)
{
    const auto everyStep = [] (TrellixAudioProcessor& p, int kind, float value)
    {
        for (int s = 1; s <= 16; ++s)
            setParameter (p, stepId (s, kind), value);
    };
    const struct
    {
        const char* name;
        PatternEdit edit;
        bool seeded;
    } cases[] = {
        {"probability 1/2, forward", [&] (TrellixAudioProcessor& p) { everyStep (p, ids::kindProb, 0.5f); }, true},
        {"random step", [] (TrellixAudioProcessor& p) { setParameter (p, ids::seqDirection, 4); }, true},
        {"random walk", [] (TrellixAudioProcessor& p) { setParameter (p, ids::seqDirection, 5); }, true},
        {"chain A-B, random walk in B",
         [] (TrellixAudioProcessor& p)
         {
             auto& slots = p.getEngine().getPatternSlots();
             slots.setPattern (1, slots.pattern (0));
             slots.set (1, trellix::SlotContents::directionValue, 5.0f);
             setParameter (p, ids::chain, 1);
         },
         true},
        {"probabilities 0 and 1, backward",
         [] (TrellixAudioProcessor& p)
         {
             setParameter (p, ids::seqDirection, 1);
             for (int s = 1; s <= 16; s += 3)
                 setParameter (p, stepId (s, ids::kindProb), 0.0f);
         },
         false},
        {"ping-pong twice, a chain A-D", [] (TrellixAudioProcessor& p)
         {
             setParameter (p, ids::seqDirection, 3);
             setParameter (p, ids::chain, 2);
         },
         false},
    };

    for (const bool follow : {false, true})
        for (const auto& c : cases)
        {
            const auto edit = [&] (TrellixAudioProcessor& p)
            {
                distinctNotes (p);
                c.edit (p);
                setParameter (p, ids::followSong, follow ? 1.0f : 0.0f);
            };
            const std::vector<Stretch> song{{0, 8 * bar}};
            const auto one = notesOf (playStretches (edit, song, 512, 4242)), other = notesOf (playStretches (edit, song, 512, 4243));
            ASSERT_GT (one.size(), 20u) << c.name;
            if (c.seeded)
                EXPECT_NE (one, other) << c.name << (follow ? ", following" : "");
            else
                EXPECT_EQ (one, other) << c.name << (follow ? ", following" : "");
        }
}
} // namespace
