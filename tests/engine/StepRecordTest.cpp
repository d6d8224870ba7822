#include "EngineFixture.h"

#include "engine/LiveRecordStep.h"
#include "engine/LiveRecorder.h"
#include "engine/NotePitch.h"
#include "engine/SettingValues.h"
#include "engine/StepRecorder.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using trellix::SlotContents;
using trellix::record::StepRecorder;

// One thing a keyboard does: a key down (key, velocity) or up, the pedal down or up, a
// click on a step. Times in samples at 44100 Hz: the chord window is 2205 samples.
struct Event
{
    enum Type
    {
        down,
        up,
        pedal,
        click
    } type;
    int value = 0, velocity = 100;
    long time = 0;
};

Event down (int key, long time, int velocity = 100)
{
    return {Event::down, key, velocity, time};
}
Event up (int key)
{
    return {Event::up, key};
}
Event pedal (bool isDown)
{
    return {Event::pedal, isDown ? 1 : 0};
}
Event click (int step)
{
    return {Event::click, step};
}

constexpr int rest = -1;

// What a step holds afterwards: the note it plays (rest: muted), its velocity byte and tie.
struct StepState
{
    int step, note;
    bool tied = false;
    int velocity = 100;
};

struct Case
{
    const char* name;
    int start, size;
    std::vector<Event> events;
    std::vector<StepState> expected;
    int cursorAfter;
    int undoUnits;
};

// The engine's reading of a step: the note it plays with the default pitch settings (whose
// reach, 24..72, holds every key below), muted or not, tied or not, velocity byte.
trellix::pitch::Settings settings()
{
    return {};
}

int noteOf (const SlotContents& p, int step)
{
    if (p.values[(size_t)SlotContents::stepValue (step, trellix::ids::kindMute)] != 0.0f)
        return rest;
    return trellix::pitch::noteNumber (
        p.values[(size_t)SlotContents::stepValue (step, trellix::ids::kindNote)],
        trellix::setting::octaveSemitones (p.values[(size_t)SlotContents::stepValue (step, trellix::ids::kindOct)]), settings());
}

struct Recording
{
    SlotContents pattern = SlotContents::defaults();
    StepRecorder recorder;
    // The edits that changed something, and the pattern before each.
    std::vector<StepRecorder::Edit> edits;
    std::vector<SlotContents> before;

    Recording (int start, int size, int restKey = 59)
    {
        pattern.values[SlotContents::startValue] = (float)start;
        pattern.values[SlotContents::sizeValue] = (float)(size - 2);
        recorder.setSampleRate (44100.0);
        recorder.setRestKey (restKey);
        recorder.begin (pattern);
    }

    void take (const StepRecorder::Edit& edit)
    {
        if (edit.numChanges == 0)
            return;
        before.push_back (pattern);
        edits.push_back (edit);
        for (int i = 0; i < edit.numChanges; ++i)
            apply (edit.changes[i], pattern);
    }

    void play (const Event& e)
    {
        switch (e.type)
        {
            case Event::down:
                take (recorder.keyDown (e.value, e.velocity, e.time, pattern, settings()));
                break;
            case Event::up:
                recorder.keyUp (e.value);
                break;
            case Event::pedal:
                take (recorder.pedal (e.value != 0, pattern));
                break;
            case Event::click:
                recorder.moveCursor (e.value);
                break;
        }
    }

    int undoUnits() const
    {
        int units = 0;
        for (const auto& e : edits)
            units += e.joinsPrevious ? 0 : 1;
        return units;
    }
};

const Case cases[] = {
    {"keys fill the steps from the start step",
     0,
     16,
     {down (60, 0, 1), up (60), down (62, 1000, 64), up (62), down (64, 2000, 127), up (64)},
     {{0, 60, false, 1}, {1, 62, false, 64}, {2, 64, false, 127}, {3, 36}},
     3,
     3},
    {"the cursor starts at the start step", 5, 3, {down (48, 0), up (48)}, {{4, 36}, {5, 48}, {6, 36}}, 6, 1},
    {"the window's last step goes round to its start",
     14,
     4,
     {down (60, 0), up (60), down (61, 1e4), up (61), down (62, 2e4), up (62), down (63, 3e4), up (63), down (64, 4e4), up (64)},
     {{14, 64}, {15, 61}, {0, 62}, {1, 63}, {2, 36}},
     15,
     5},
    {"the pedal enters a rest, once per press",
     0,
     16,
     {down (60, 0), up (60), pedal (true), pedal (true), pedal (false), down (62, 1e4), up (62)},
     {{0, 60}, {1, rest}, {2, 62}},
     3,
     3},
    {"the key below the reference enters a rest",
     0,
     16,
     {down (60, 0), up (60), down (59, 1e4), up (59), down (62, 2e4)},
     {{0, 60}, {1, rest}, {2, 62}},
     3,
     3},
    {"a key held over the next key's press ties its step into the next",
     0,
     16,
     {down (60, 0), down (62, 1e4), up (60), down (64, 2e4), up (62), up (64), down (65, 3e4)},
     {{0, 60, true}, {1, 62, true}, {2, 64, false}, {3, 65, false}},
     4,
     4},
    {"a key let go before the next press ties nothing", 0, 16, {down (60, 0), up (60), down (62, 1e4)}, {{0, 60}, {1, 62}}, 2, 2},
    {"a chord writes its lowest note, as one edit",
     0,
     16,
     {down (64, 0, 90), down (60, 100, 80), down (67, 200, 70), up (64), up (60), up (67), down (62, 1e4)},
     {{0, 60, false, 80}, {1, 62}},
     2,
     2},
    {"a key after the chord window is the next step, tied", 0, 16, {down (64, 0), down (60, 2205)}, {{0, 64, true}, {1, 60}}, 2, 2},
    {"a key after a chord key was let go is the next step", 0, 16, {down (64, 0), up (64), down (60, 100)}, {{0, 64}, {1, 60}}, 2, 2},
    {"a key held over a rest ties nothing", 0, 16, {down (60, 0), pedal (true), down (62, 1e4)}, {{0, 60}, {1, rest}, {2, 62}}, 3, 3},
    {"a click moves the cursor and breaks the tie", 0, 16, {down (60, 0), click (5), down (62, 1e4)}, {{0, 60}, {1, 36}, {5, 62}}, 6, 2},
    {"from a step outside the window the cursor goes to the start step",
     0,
     4,
     {click (10), down (60, 0), up (60), down (62, 1e4)},
     {{10, 60}, {0, 62}, {1, 36}},
     1,
     2},
    {"a rest goes round the window too",
     2,
     2,
     {pedal (true), pedal (false), pedal (true), pedal (false), pedal (true)},
     {{2, rest}, {3, rest}},
     3,
     3},
};

// Each case through the recorder: what every step named holds afterwards, where the cursor
// is and how many Undo steps it made.
TEST (StepRecorder, Cases)
{
    for (const auto& c : cases)
    {
        Recording r (c.start, c.size);
        for (const auto& e : c.events)
            r.play (e);

        for (const auto& s : c.expected)
        {
            EXPECT_EQ (noteOf (r.pattern, s.step), s.note) << c.name << ", step " << s.step;
            if (s.note == rest)
                continue;
            EXPECT_EQ (r.pattern.values[(size_t)SlotContents::stepValue (s.step, trellix::ids::kindTie)] > 0.0f, s.tied)
                << c.name << ", step " << s.step;
            EXPECT_EQ (juce::roundToInt (127.0f * r.pattern.values[(size_t)SlotContents::stepValue (s.step, trellix::ids::kindVelo)]),
                       s.velocity)
                << c.name << ", step " << s.step;
        }
        EXPECT_EQ (r.recorder.cursor(), c.cursorAfter) << c.name;
        EXPECT_EQ (r.undoUnits(), c.undoUnits) << c.name;
    }
}

// Undoing the edits one Undo step at a time (a chord's lower note with the key before it)
// brings back the pattern as it stood before that key, down to the untouched pattern.
TEST (StepRecorder, EachUndoStepPutsBackThePatternBeforeItsKey)
{
    for (const auto& c : cases)
    {
        Recording r (c.start, c.size);
        const SlotContents untouched = r.pattern;
        for (const auto& e : c.events)
            r.play (e);

        SlotContents p = r.pattern;
        for (size_t i = r.edits.size(); i-- > 0;)
        {
            const auto& edit = r.edits[i];
            for (int k = edit.numChanges; k-- > 0;)
                trellix::record::setStepValues (p, edit.changes[k].step, edit.changes[k].before);
            if (!edit.joinsPrevious)
            {
                EXPECT_TRUE (p == r.before[i]) << c.name << ", Undo of edit " << i;
            }
        }
        EXPECT_TRUE (p == untouched) << c.name;
    }
}

// A key on a step that was muted and tied makes it play, untied; its gate and probability
// stay; the step's octave is kept where it reaches the key.
TEST (StepRecorder, AKeyUnmutesAndUntiesAndKeepsTheRest)
{
    Recording r (0, 16);
    auto at = [&] (int step, int kind) -> float& { return r.pattern.values[(size_t)SlotContents::stepValue (step, kind)]; };
    at (0, trellix::ids::kindMute) = 1.0f;
    at (0, trellix::ids::kindTie) = 1.0f;
    at (0, trellix::ids::kindGate) = 0.25f;
    at (0, trellix::ids::kindProb) = 0.5f;
    at (0, trellix::ids::kindOct) = 2.0f;

    const auto edit = r.recorder.keyDown (50, 100, 0, r.pattern, settings());
    r.take (edit);
    EXPECT_EQ (noteOf (r.pattern, 0), 50);
    EXPECT_EQ (at (0, trellix::ids::kindTie), 0.0f);
    EXPECT_EQ (at (0, trellix::ids::kindGate), 0.25f);
    EXPECT_EQ (at (0, trellix::ids::kindProb), 0.5f);
    EXPECT_EQ (at (0, trellix::ids::kindOct), 2.0f);
    EXPECT_EQ (edit.pitch.fit, trellix::record::PitchFit::exact);
}

// ---- live record

// For every direction, a key in the later half of a step writes the step the engine plays
// next, and one in the first half the step playing: checked against the steps the engine
// itself plays.
TEST (LiveRecordStep, WritesThePlayingStepOrTheOneTheEnginePlaysNext)
{
    struct Window
    {
        int direction, start, size;
    };
    const Window windows[] = {{0, 14, 4}, {1, 14, 4}, {2, 3, 5}, {3, 0, 4}, {4, 10, 16}, {5, 6, 7}, {6, 9, 16}};

    for (const auto& w : windows)
    {
        Trellix_SeqEngine engine (44100.0f, 120.0f);
        trellix::test::applyDefaults (engine);
        trellix::test::applyById (engine, trellix::ids::seqSpeed, 0);
        trellix::test::applyById (engine, trellix::ids::seqDirection, (float)w.direction);
        trellix::test::applyById (engine, trellix::ids::seqStartStep, (float)w.start);
        trellix::test::applyById (engine, trellix::ids::seqStepSize, (float)(w.size - 2));
        engine.setRandomSeed (77);

        // Without the processor's realignment every step lasts its length plus 2 samples.
        const int length = engine.getStepLengths().stepLength (0);
        trellix::test::EngineRun run (engine);
        std::vector<int> played;
        for (int k = 0; k < 40; ++k)
        {
            run.run (k == 0 ? 1 : length + 2, true, 0.0, length + 2);
            played.push_back (engine.currentSteps[0].load());
        }

        auto& order = engine.getStepOrder();
        for (int k = 0; k + 1 < (int)played.size(); ++k)
        {
            const int step = played[(size_t)k], next = played[(size_t)k + 1];
            auto target = [&] (int into) { return trellix::record::liveRecordStep (order, step, k, into, length); };
            EXPECT_EQ (target (0).step, step) << "direction " << w.direction << ", step " << k;
            EXPECT_EQ (target (length / 2 - 1).step, step) << "direction " << w.direction << ", step " << k;
            EXPECT_EQ (target (length / 2 - 1).counter, k) << "direction " << w.direction << ", step " << k;
            EXPECT_EQ (target (length / 2).step, next) << "direction " << w.direction << ", step " << k;
            EXPECT_EQ (target (length - 1).step, next) << "direction " << w.direction << ", step " << k;
            EXPECT_EQ (target (length - 1).counter, k + 1) << "direction " << w.direction << ", step " << k;
        }
    }
}

// The boundary between the halves, and a key before the row's first step.
TEST (LiveRecordStep, HalfwayAndBeforeTheFirstStep)
{
    Trellix_StepOrder order;
    order.setStart (14);
    order.setSize (4);
    order.setDirection (Trellix_StepOrder::backward); // plays 1, 0, 15, 14, 1, ...

    struct Case
    {
        int playing;
        long counter;
        int into, length, expected;
    };
    const Case cases[] = {
        {1, 0, 0, 100, 1},   {1, 0, 49, 100, 1},   {1, 0, 50, 100, 0},
        {1, 0, 99, 100, 0},  {14, 3, 50, 101, 14}, {14, 3, 51, 101, 1}, // odd length: the later half starts past the middle
        {-1, -1, 0, 100, 1},                                            // before the first step: the first step
    };
    for (const auto& c : cases)
        EXPECT_EQ (trellix::record::liveRecordStep (order, c.playing, c.counter, c.into, c.length).step, c.expected)
            << c.playing << " at " << c.into << "/" << c.length;
}

// Live keys through the recorder: which Undo each joins (one per pass of the step order, a
// new one at a new take or when the row starts afresh) and a chord's lowest note.
TEST (LiveRecorder, OneUndoPerPassAndTheLowestNoteOfAChord)
{
    struct Key
    {
        int key;
        long time;
        int step;
        long counter;
        bool changed, joins;
        bool newTakeBefore = false;
    };
    struct Case
    {
        const char* name;
        int direction, size;
        std::vector<Key> keys;
        std::vector<std::pair<int, int>> notes; // step, the note it plays afterwards
    };
    const Case cases[] = {
        {"forward: a pass is the window's size",
         0,
         4,
         {{60, 0, 0, 0, true, false},
          {62, 10000, 1, 1, true, true},
          {64, 20000, 3, 3, true, true},
          {65, 30000, 0, 4, true, false},
          {67, 40000, 1, 5, true, true}},
         {{0, 65}, {1, 67}, {3, 64}}},
        {"ping-pong once: up and back",
         2,
         4,
         {{60, 0, 0, 0, true, false}, {62, 10000, 1, 5, true, true}, {64, 20000, 0, 6, true, false}},
         {}},
        {"ping-pong twice: up and back with the ends twice",
         3,
         4,
         {{60, 0, 0, 0, true, false}, {62, 10000, 0, 7, true, true}, {64, 20000, 0, 8, true, false}},
         {}},
        {"a new take is a new Undo", 0, 16, {{60, 0, 0, 0, true, false}, {62, 10000, 1, 1, true, false, true}}, {}},
        {"the row started afresh is a new Undo", 0, 16, {{60, 0, 5, 5, true, false}, {62, 10000, 0, 0, true, false}}, {}},
        {"a chord on one step keeps its lowest note",
         0,
         16,
         {{64, 0, 2, 2, true, false}, {60, 100, 2, 2, true, true}, {67, 200, 2, 2, false, false}},
         {{2, 60}}},
        {"after the chord window the later key wins", 0, 16, {{60, 0, 2, 2, true, false}, {64, 2205, 2, 2, true, true}}, {{2, 64}}},
    };

    for (const auto& c : cases)
    {
        SlotContents pattern = SlotContents::defaults();
        pattern.values[SlotContents::directionValue] = (float)c.direction;
        pattern.values[SlotContents::sizeValue] = (float)(c.size - 2);
        trellix::record::LiveRecorder recorder;
        recorder.setSampleRate (44100.0);

        for (size_t i = 0; i < c.keys.size(); ++i)
        {
            const auto& k = c.keys[i];
            if (k.newTakeBefore)
                recorder.newTake();
            const auto edit = recorder.keyDown (k.key, 100, k.time, {k.step, k.counter}, pattern, settings());
            EXPECT_EQ (edit.changed, k.changed) << c.name << ", key " << i;
            EXPECT_EQ (edit.joinsPrevious, k.joins) << c.name << ", key " << i;
            if (edit.changed)
            {
                EXPECT_EQ (edit.change.step, k.step) << c.name << ", key " << i;
                apply (edit.change, pattern);
            }
        }
        for (const auto& [step, note] : c.notes)
            EXPECT_EQ (noteOf (pattern, step), note) << c.name << ", step " << step;
    }
}
} // namespace
