// A pattern switch through the whole processor: where the new slot's first note falls.
//
// The model: a request seen at host position r switches at P, the first step position at or
// after r ("next step"), the next beat ("next beat") or bar ("next bar") of the host's time
// signature (4/4 from position 0 when it gives none), or the end of the playing slot's pass. The step clock does not notice the
// switch, so the step that begins at P is the one an unswitched run plays there: the new
// slot's first note comes on that note's sample (within 1 sample), every earlier note is the
// old slot's, as in the unswitched run, and every later one is the new slot's, in its order
// from its first step.
#include "support/ProcessorDriver.h"

#include "engine/SlotContents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
using namespace trellix::test;
namespace ids = trellix::ids;
using trellix::SlotContents;

constexpr double stepBeats = 0.25; // 1/16
constexpr int slotASize = 5;       // slot A's pass: 5 steps; B plays all 16

struct Tempo
{
    double rate, bpm;
    int block;
};

const Tempo tempi[] = {{44100.0, 120.0, 512}, {48000.0, 93.7, 64}, {96000.0, 141.0, 1000}, {44100.0, 60.0, 333}};
const char* const switchAtNames[] = {"next step", "next beat", "next bar", "end of the pattern"};

struct Options
{
    float swing = 0.0f;
    bool tiedA = false;
    bool followSong = false;
    // The time signature the host reports (none when 0) and where its bars begin.
    int numerator = 0, denominator = 0;
    double firstBar = 0.0;
    int speedOfB = 1; // 1/16, as A

    double beat() const { return numerator > 0 ? 4.0 / denominator : 1.0; }
    double bar() const { return numerator > 0 ? numerator * beat() : 4.0; }
};

// Slot A plays note 0 of its scale, B a semitone up; the velocity says the step.
void markSlots (TrellixAudioProcessor& p, const Options& o)
{
    auto& slots = p.getEngine().getPatternSlots();
    for (int slot = 0; slot < 2; ++slot)
        for (int step = 0; step < ids::numSteps; ++step)
        {
            slots.set (slot, SlotContents::stepValue (step, ids::kindNote), ((float)slot + 0.5f) / 12.0f);
            slots.set (slot, SlotContents::stepValue (step, ids::kindVelo), (float)((step + 1) * 7) / 127.0f);
            slots.set (slot, SlotContents::stepValue (step, ids::kindTie), slot == 0 && o.tiedA ? 1.0f : 0.0f);
        }
    slots.set (0, SlotContents::sizeValue, (float)(slotASize - 2));
    slots.set (1, SlotContents::speedValue, (float)o.speedOfB);
}

struct Run
{
    std::vector<TimedMessage> ons, messages;
    double requestedAt = 0.0; // the position of the block that first saw the request
    double samplesPerBeat = 0.0;
    juce::int64 stoppedAt = 0; // the sample where the transport stopped at the end
};

// Plays 12 beats; asks for slot B at the first block that starts at or after `requestAt`
// (never, for a negative one).
Run play (const Tempo& t, int switchAt, double requestAt, const Options& o)
{
    TrellixAudioProcessor p;
    ProcessorDriver driver (p, t.rate, t.block);
    markSlots (p, o);
    setParameter (p, ids::swingAmount, o.swing);
    setParameter (p, ids::followSong, o.followSong ? 1.0f : 0.0f);
    p.getEngine().getSlotSwitcher().setSwitchAt (switchAt);

    Run run;
    run.samplesPerBeat = t.rate * 60.0 / t.bpm;
    double ppq = 0.0;
    bool requested = requestAt < 0.0;
    if (o.numerator > 0)
        driver.head.info.setTimeSignature (juce::AudioPlayHead::TimeSignature{o.numerator, o.denominator});
    while (ppq < 12.0)
    {
        if (o.numerator > 0)
            driver.head.info.setPpqPositionOfLastBarStart (o.firstBar + o.bar() * std::floor ((ppq - o.firstBar) / o.bar()));
        if (!requested && ppq >= requestAt)
        {
            p.getEngine().getSlotSwitcher().request (1);
            run.requestedAt = ppq;
            requested = true;
        }
        driver.play (t.block, t.block, ppq, t.bpm);
    }
    run.stoppedAt = driver.now;
    driver.stop (2, t.block); // every note ends
    run.ons = driver.noteOns();
    run.messages = driver.messages;
    return run;
}

double modelSwitch (int switchAt, double r, const Options& o)
{
    const double eps = 1.0e-9;
    switch (switchAt)
    {
        case 0:
            return stepBeats * std::ceil (r / stepBeats - eps);
        case 1:
            return o.firstBar + o.beat() * std::ceil ((r - o.firstBar) / o.beat() - eps);
        case 2:
            return o.firstBar + o.bar() * std::ceil ((r - o.firstBar) / o.bar() - eps);
        default:
        {
            const double pass = slotASize * stepBeats;
            return pass * std::max (1.0, std::ceil (r / pass - eps));
        }
    }
}

int slotOf (const TimedMessage& m, int slotANote)
{
    return m.message.getNoteNumber() - slotANote;
}
int stepOf (const TimedMessage& m)
{
    return m.message.getVelocity() / 7 - 1;
}

void checkSwitch (const Tempo& t, int switchAt, double requestAt, const Options& o)
{
    const auto label = ::testing::Message() << t.rate << " Hz, " << t.bpm << " BPM, blocks of " << t.block << ", "
                                            << switchAtNames[switchAt] << ", asked at " << requestAt << ", swing " << o.swing
                                            << (o.tiedA ? ", tied" : "") << (o.followSong ? ", following the song" : "") << ", in "
                                            << o.numerator << "/" << o.denominator << " from " << o.firstBar;
    SCOPED_TRACE (label);

    const auto reference = play (t, switchAt, -1.0, o);
    const auto run = play (t, switchAt, requestAt, o);
    ASSERT_FALSE (reference.ons.empty());
    const int slotANote = reference.ons[0].message.getNoteNumber();

    const double switchAtBeat = modelSwitch (switchAt, run.requestedAt, o);
    const auto k = (size_t)std::llround (switchAtBeat / stepBeats); // the new slot's first step, counted from the start
    ASSERT_GT (reference.ons.size(), k + 4);
    ASSERT_EQ (run.ons.size(), reference.ons.size());

    // The step at the switch point is where the clock puts it (a few samples after its grid
    // line without swing).
    if (o.swing == 0.0f)
    {
        EXPECT_NEAR ((double)reference.ons[k].time, switchAtBeat * run.samplesPerBeat, o.followSong ? 1.0 : 12.0);
    }

    for (size_t i = 0; i < run.ons.size(); ++i)
    {
        EXPECT_NEAR ((double)run.ons[i].time, (double)reference.ons[i].time, 1.0) << "note " << i;
        const bool newSlot = i >= k;
        EXPECT_EQ (slotOf (run.ons[i], slotANote), newSlot ? 1 : 0) << "note " << i;
        EXPECT_EQ (stepOf (run.ons[i]), newSlot ? (int)(i - k) % 16 : (int)i % slotASize) << "note " << i;
    }

    // The old slot's last note ends no later than the new slot's first begins: where it
    // begins when the old note is tied; a note-off on that sample comes before the note-on.
    const auto firstNew = run.ons[k];
    const int lastOldNote = run.ons[k - 1].message.getNoteNumber();
    bool ended = false;
    for (const auto& m : run.messages)
    {
        if (m.message.isNoteOff() && m.message.getNoteNumber() == lastOldNote && m.time > run.ons[k - 1].time && !ended)
        {
            ended = true;
            if (o.tiedA)
                EXPECT_EQ (m.time, firstNew.time);
            else
                EXPECT_LE (m.time, firstNew.time);
        }
        if (m.time == firstNew.time && m.message.isNoteOn())
        {
            EXPECT_TRUE (ended) << "the new slot's first note-on comes before the old note's note-off";
            break;
        }
    }
}

// Each "Switch At", asked inside a step, a beat and a bar, at several tempi, rates and
// block sizes.
TEST (SlotSwitchTiming, TheNewSlotsFirstNoteFallsOnTheSwitchPoint)
{
    for (const auto& t : tempi)
        for (int switchAt = 0; switchAt < SlotSwitcher::numSwitchAts; ++switchAt)
            for (const double at : {1.1, 2.6, 5.93})
                checkSwitch (t, switchAt, at, {});
}

TEST (SlotSwitchTiming, WithSwingATiedStepAndFollowingTheSong)
{
    for (const auto& t : {tempi[0], tempi[2]})
        for (int switchAt = 0; switchAt < SlotSwitcher::numSwitchAts; ++switchAt)
        {
            checkSwitch (t, switchAt, 2.6, {0.6f, false, false});
            checkSwitch (t, switchAt, 1.1, {0.0f, true, false});
            checkSwitch (t, switchAt, 5.93, {0.3f, true, true});
        }
}

// A beat is one unit of the signature's denominator and a bar `numerator` of them, counted
// from the bar start the host reports.
TEST (SlotSwitchTiming, BeatsAndBarsAreTheHostsTimeSignatures)
{
    struct Signature
    {
        int numerator, denominator;
        double firstBar;
    };
    for (const auto& t : {tempi[0], tempi[1], tempi[3]})
        for (const auto& m : {Signature{3, 4, 0.0}, Signature{6, 8, 0.0}, Signature{6, 8, 1.0}, Signature{3, 4, 2.5}, Signature{4, 4, 0.0}})
            for (const int switchAt : {(int)SlotSwitcher::nextBeat, (int)SlotSwitcher::nextBar})
                for (const double at : {1.1, 2.6, 5.93})
                {
                    Options o;
                    o.numerator = m.numerator;
                    o.denominator = m.denominator;
                    o.firstBar = m.firstBar;
                    checkSwitch (t, switchAt, at, o);
                }
}

// Following the song, a slot of another speed that begins on a line of its own grid goes on
// from there in its own steps: every note of it sounds its whole gate, on its grid.
TEST (SlotSwitchTiming, FollowingTheSongASlotOfAnotherSpeedPlaysItsNotesWhole)
{
    struct Case
    {
        int switchAt, speedOfB;
        double stepBeatsOfB;
    };
    for (const auto& t : {tempi[0], tempi[3]})
        for (const auto& c : {Case{SlotSwitcher::nextBar, 2, 0.5}, Case{SlotSwitcher::nextBeat, 0, 0.125}, Case{SlotSwitcher::nextBar, 4, 2.0}})
        {
            SCOPED_TRACE (::testing::Message() << t.rate << " Hz, blocks of " << t.block << ", " << switchAtNames[c.switchAt] << ", speed " << c.speedOfB);
            Options o;
            o.followSong = true;
            o.speedOfB = c.speedOfB;
            const auto run = play (t, c.switchAt, 2.6, o);
            const double switchBeat = modelSwitch (c.switchAt, run.requestedAt, o);
            const int slotANote = run.ons.at (0).message.getNoteNumber();
            const double gate = (double)trellix::SlotContents::defaults().values[(size_t)SlotContents::stepValue (0, ids::kindGate)];

            int newNotes = 0;
            for (size_t i = 0; i < run.messages.size(); ++i)
            {
                const auto& on = run.messages[i];
                if (!on.message.isNoteOn() || slotOf (on, slotANote) != 1)
                    continue;
                const double beat = switchBeat + newNotes * c.stepBeatsOfB;
                EXPECT_NEAR ((double)on.time, std::ceil (beat * run.samplesPerBeat), 1.0) << "note " << newNotes;
                const auto off = std::find_if (run.messages.begin() + (long)i, run.messages.end(), [&] (const TimedMessage& m)
                                               { return m.message.isNoteOff() && m.message.getNoteNumber() == on.message.getNoteNumber(); });
                ASSERT_NE (off, run.messages.end()) << "note " << newNotes << " never ends";
                // The run's stop may cut the last note short; every other sounds its gate.
                const double gateEnd = (double)on.time + gate * c.stepBeatsOfB * run.samplesPerBeat;
                if (gateEnd < (double)run.stoppedAt)
                    EXPECT_NEAR ((double)off->time, gateEnd, 2.0) << "note " << newNotes;
                else
                    EXPECT_EQ (off->time, run.stoppedAt) << "note " << newNotes;
                ++newNotes;
            }
            EXPECT_GE (newNotes, 2);
        }
}

// Asked while the transport stands, the slot plays from the start.
// A short stop, and one long enough for the processor to stop calling the engine: either
// way the slot asked for takes its place at once, and plays from the start.
TEST (SlotSwitchTiming, ASwitchWhileStoppedPlaysFromTheStart)
{
    for (const int stoppedBlocks : {4, 200})
    {
        SCOPED_TRACE (stoppedBlocks);
        TrellixAudioProcessor p;
        ProcessorDriver driver (p, 44100.0, 512);
        markSlots (p, {});
        double ppq = 0.0;
        driver.play (44100, 512, ppq);
        const int slotANote = driver.noteOns().at (0).message.getNoteNumber();
        driver.stop (stoppedBlocks, 512);

        p.getEngine().getSlotSwitcher().request (1);
        driver.stop (1, 512);
        EXPECT_EQ (p.getEngine().getSlotSwitcher().playingSlot(), 1);

        const auto from = driver.messages.size();
        ppq = 0.0;
        const auto startSample = driver.now;
        driver.play (44100, 512, ppq);
        std::vector<TimedMessage> ons;
        for (size_t i = from; i < driver.messages.size(); ++i)
            if (driver.messages[i].message.isNoteOn())
                ons.push_back (driver.messages[i]);
        ASSERT_GE (ons.size(), 3u);
        EXPECT_EQ (ons[0].time, startSample);
        for (size_t i = 0; i < ons.size(); ++i)
        {
            EXPECT_EQ (slotOf (ons[i], slotANote), 1) << i;
            EXPECT_EQ (stepOf (ons[i]), (int)i % 16) << i;
        }
    }
}

// ---- Requests before a loop's jump, a locate or a stop
//
// Slot B is asked for where every switch point it could aim at lies past the place the
// transport leaves (the step, beat or bar line after the request, the end of A's pass): a
// loop jumps back, a locate goes elsewhere, or the transport stops and starts again from 0.
// Such a jump counts as a line of every kind: B's first step is the first step that begins
// after it (on the jump's own sample where it lands on a step line), at the sample where the
// unswitched run plays its note, and B plays on in order from there. A stop puts B in place
// at once. Asked again, B keeps waiting for the same step; asking for A, which plays,
// cancels the switch.
struct Leg
{
    double from, beats;     // where the host plays from, and how long
    bool afterStop = false; // the transport stands for a few blocks first
};

struct Ask
{
    size_t leg;
    double at; // made while the block that holds this position plays: seen at that block's start
    int slot;
};

struct LegRun : Run
{
    std::vector<juce::int64> legStarts;
    int playingWhileStopped = -1;
};

LegRun playLegs (const Tempo& t, int switchAt, const std::vector<Leg>& legs, const std::vector<Ask>& asks, const Options& o)
{
    TrellixAudioProcessor p;
    ProcessorDriver driver (p, t.rate, t.block);
    markSlots (p, o);
    setParameter (p, ids::swingAmount, o.swing);
    setParameter (p, ids::followSong, o.followSong ? 1.0f : 0.0f);
    auto& switcher = p.getEngine().getSlotSwitcher();
    switcher.setSwitchAt (switchAt);

    LegRun run;
    run.samplesPerBeat = t.rate * 60.0 / t.bpm;
    for (size_t l = 0; l < legs.size(); ++l)
    {
        if (legs[l].afterStop)
        {
            driver.stop (3, t.block);
            run.playingWhileStopped = switcher.playingSlot();
        }
        run.legStarts.push_back (driver.now);

        double ppq = legs[l].from;
        const auto length = (juce::int64)std::llround (legs[l].beats * run.samplesPerBeat);
        for (juce::int64 done = 0; done < length; done += t.block)
        {
            const int n = (int)std::min<juce::int64> (t.block, length - done);
            for (const auto& a : asks)
                if (a.leg == l && a.at >= ppq && a.at < ppq + n / run.samplesPerBeat)
                    switcher.request (a.slot);
            driver.play (n, n, ppq, t.bpm);
        }
    }
    run.stoppedAt = driver.now;
    driver.stop (2, t.block);
    run.ons = driver.noteOns();
    run.messages = driver.messages;
    return run;
}

struct JumpCase
{
    const char* name;
    std::vector<Leg> legs;
    std::vector<Ask> asks;
    bool switches = true; // B begins with the first step of the second leg
};

const JumpCase jumpCases[] = {
    {"a loop back over bars 1-2", {{0.0, 8.0}, {0.0, 4.0}}, {{0, 7.78, 1}}},
    {"a loop back to bar 2", {{0.0, 8.0}, {4.0, 4.0}, {4.0, 4.0}}, {{0, 7.78, 1}}},
    {"a locate back into a step", {{0.0, 7.7}, {2.6, 3.0}}, {{0, 7.6, 1}}},
    {"a locate forward inside the bar", {{0.0, 6.7}, {7.3, 3.0}}, {{0, 6.6, 1}}},
    {"a stop and a start from 0", {{0.0, 7.8}, {0.0, 4.0, true}}, {{0, 7.78, 1}}},
    {"B asked again after a locate", {{0.0, 7.7}, {2.6, 3.0}}, {{0, 7.6, 1}, {1, 2.65, 1}}},
    {"A asked for before the loop", {{0.0, 8.0}, {0.0, 4.0}}, {{0, 7.78, 1}, {0, 7.9, 0}}, false},
};

bool onStepLine (double ppq)
{
    return std::abs (ppq / stepBeats - std::round (ppq / stepBeats)) < 1.0e-9;
}

void checkJump (const Tempo& t, int switchAt, const JumpCase& c, const Options& o)
{
    SCOPED_TRACE (::testing::Message() << t.rate << " Hz, " << t.bpm << " BPM, blocks of " << t.block << ", " << switchAtNames[switchAt]
                                       << ", " << c.name << ", swing " << o.swing << (o.followSong ? ", following the song" : ""));

    const auto reference = playLegs (t, switchAt, c.legs, {}, o);
    const auto run = playLegs (t, switchAt, c.legs, c.asks, o);
    ASSERT_FALSE (reference.ons.empty());
    ASSERT_EQ (run.ons.size(), reference.ons.size());
    const int slotANote = reference.ons[0].message.getNoteNumber();

    const auto resume = run.legStarts.at (1);
    const auto firstAfter = std::find_if (reference.ons.begin(), reference.ons.end(), [&] (const TimedMessage& m) { return m.time >= resume; });
    ASSERT_NE (firstAfter, reference.ons.end());
    const auto k = c.switches ? (size_t)(firstAfter - reference.ons.begin()) : run.ons.size();
    ASSERT_GT (k, 0u);
    // Following the song, the step at a jump onto a step line begins on the jump's sample;
    // otherwise the step clock reaches it a few samples late, as it reaches every beat.
    if (c.switches && onStepLine (c.legs[1].from))
    {
        if (o.followSong)
            EXPECT_EQ (run.ons[k].time, resume) << "B's first note is not on the jump's sample";
        else
            EXPECT_NEAR ((double)run.ons[k].time, (double)resume, 12.0) << "B's first note is not at the jump";
    }
    if (c.legs[1].afterStop)
    {
        EXPECT_EQ (run.playingWhileStopped, 1) << "the stop left B waiting";
    }

    for (size_t i = 0; i < run.ons.size(); ++i)
    {
        EXPECT_NEAR ((double)run.ons[i].time, (double)reference.ons[i].time, 1.0) << "note " << i;
        const bool newSlot = i >= k;
        EXPECT_EQ (slotOf (run.ons[i], slotANote), newSlot ? 1 : 0) << "note " << i;
        if (newSlot)
        {
            EXPECT_EQ (stepOf (run.ons[i]), (int)(i - k) % 16) << "note " << i;
        }
        else if (run.ons[i].time < resume)
        {
            EXPECT_EQ (stepOf (run.ons[i]), (int)i % slotASize) << "note " << i;
        }
    }

    // What sounds when the transport jumps ends no later than B's first note.
    for (const auto& m : run.messages)
    {
        if (!c.switches || m.time > run.ons[k].time)
            break;
        const auto endsBeforeB = [&] (const TimedMessage& off)
        { return off.message.isNoteOff() && off.message.getNoteNumber() == m.message.getNoteNumber() && off.time > m.time && off.time <= run.ons[k].time; };
        if (m.message.isNoteOn() && m.time < resume)
        {
            EXPECT_TRUE (std::any_of (run.messages.begin(), run.messages.end(), endsBeforeB)) << "a note of A from " << m.time << " still sounds when B begins";
        }
    }
}

TEST (SlotSwitchTiming, ARequestBeforeALoopALocateOrAStopSwitchesWhereThePlayGoesOn)
{
    for (const auto& t : tempi)
        for (int switchAt = 0; switchAt < SlotSwitcher::numSwitchAts; ++switchAt)
            for (const auto& c : jumpCases)
                checkJump (t, switchAt, c, {});
}

TEST (SlotSwitchTiming, ARequestBeforeAJumpFollowingTheSongAndWithSwing)
{
    for (const auto& t : {tempi[0], tempi[1]})
        for (int switchAt = 0; switchAt < SlotSwitcher::numSwitchAts; ++switchAt)
            for (const auto& c : jumpCases)
            {
                checkJump (t, switchAt, c, {0.0f, false, true});
                checkJump (t, switchAt, c, {0.6f, false, false});
                checkJump (t, switchAt, c, {0.4f, true, true});
            }
}
} // namespace
