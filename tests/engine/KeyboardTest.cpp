// The keyboard's parts on their own: the shift a key gives a step's note, the stack of held
// keys with its latch and pedal, and the merge of the sequencer's notes with passed ones.
#include "engine/KeyboardInput.h"
#include "engine/NoteMerge.h"
#include "engine/NotePitch.h"
#include "engine/ParameterFacts.h"
#include "engine/ScaleTables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
namespace keys = trellix::keys;

// What a parameter ID sets, as the parameter table resolves it.
trellix::EngineSetting settingOf (const std::string& id)
{
    // An ID the table does not know gives a negative index, which maps to EngineSetting::nothing
    // instead of being used to index the table.
    const auto& table = trellix::ParameterTable::shared();
    const int index = table.indexOf (id);
    return index >= 0 ? table[index].sets : trellix::EngineSetting::nothing;
}
using trellix::pitch::Settings;

// Only these five fields are set; every other field of Settings keeps its default, and a key of -1
// is what the cases below use for no key at all.
Settings pitchSettings (int root, int scale, int key, int reference, bool inScale)
{
    Settings s;
    s.root = root;
    s.scaleIndex = scale;
    s.key = key;
    s.keyReference = reference;
    s.keyInScale = inScale;
    return s;
}

// The notes of a scale from far below to far above the MIDI range, ascending.
std::vector<int> scaleNotes (int root, int scale)
{
    // The double modulo keeps the pitch class in 0..11 for negative notes too: n = -1 with root 0
    // gives (-1 + 12) % 12 = 11. The wide range -60..199 leaves room below and above, so the
    // degree arithmetic in the in-scale test never indexes past either end.
    std::set<int> pitchClasses (trellix::scaleMap (scale).begin(), trellix::scaleMap (scale).end());
    std::vector<int> notes;
    for (int n = -60; n < 200; ++n)
        if (pitchClasses.count (((n - root) % 12 + 12) % 12) != 0)
            notes.push_back (n);
    return notes;
}

// The position in `notes` of the last one at or below `n`.
int indexAtOrBelow (const std::vector<int>& notes, int n)
{
    // A linear scan that stops before the first note above n, so a note between two degrees maps
    // to the lower one: in C major, 61 gives the index of 60. A value below the first note gives
    // 0.
    int i = 0;
    while (i + 1 < (int)notes.size() && notes[(size_t)i + 1] <= n)
        ++i;
    return i;
}

// Each case names its expectation in the failure message. With a key in scale, the key's distance
// from the reference counts in degrees; without, in semitones. For example, C major with knob 4/12
// plays the row's E (40); key 62 is one degree above reference 60, so E moves one degree to F, 41.
// The last case's shift would pass 127 and is clamped there.
TEST (KeyShift, ExamplesInSemitonesAndInDegrees)
{
    // Knob 0, octave 1: the row plays 36 (plus the root) before the key moves it.
    const struct
    {
        const char* name;
        Settings settings;
        float knob;
        int expected;
    } cases[] = {
        {"no key", pitchSettings (0, 0, -1, 60, false), 0.0f, 36},
        {"the reference key moves nothing", pitchSettings (0, 1, 60, 60, false), 0.0f, 36},
        {"chromatic, a fifth up", pitchSettings (0, 1, 67, 60, false), 0.0f, 43},
        {"chromatic, a third down", pitchSettings (0, 1, 57, 60, false), 0.0f, 33},
        {"chromatic leaves the scale", pitchSettings (0, 1, 61, 60, false), 0.0f, 37},
        {"C major, E is two degrees: C to E", pitchSettings (0, 1, 64, 60, true), 0.0f, 40},
        {"C major, D on the row's E is F", pitchSettings (0, 1, 62, 60, true), 4.0f / 12.0f, 41},
        {"C minor, D on Eb is F", pitchSettings (0, 2, 62, 60, true), 3.0f / 12.0f, 41},
        {"C major, C# counts as C (nearest degree below)", pitchSettings (0, 1, 61, 60, true), 0.0f, 36},
        {"C major, B below the reference is one degree down", pitchSettings (0, 1, 59, 60, true), 0.0f, 35},
        {"A minor (root 9), octave up is seven degrees", pitchSettings (9, 2, 72, 60, true), 0.0f, 57},
        {"pentatonic, one degree up from C is D", pitchSettings (0, 9, 62, 60, true), 0.0f, 38},
        {"clamped to the MIDI range", pitchSettings (0, 0, 127, 0, false), 1.0f, 127},
    };

    // The case's name is streamed into the failure message so a failing row can be identified.
    for (const auto& c : cases)
        EXPECT_EQ (trellix::pitch::noteNumber (c.knob, 0.0f, c.settings), c.expected) << c.name;
}

// A sweep over every scale, roots 0, 5 and 10, keys 40 to 82 in steps of 3 and all 13 knob
// positions, checked against scaleNotes: the in-scale shift moves the unshifted note by as many
// degrees as the key lies from reference 60, and the chromatic shift moves it by key - 60
// semitones.
TEST (KeyShift, InScaleKeepsEveryNoteInTheScaleForEveryScaleRootAndKey)
{
    for (int scale = 0; scale < trellix::numScales; ++scale)
        for (int root = 0; root <= 12; root += 5)
        {
            const auto notes = scaleNotes (root, scale);
            for (int key = 40; key < 85; key += 3)
                for (int step = 0; step <= 12; ++step)
                {
                    // Knob positions 0/12 through 12/12, so both ends of the knob are included.
                    const float knob = (float)step / 12.0f;
                    // Key -1 gives the note with no shift, which the expected values are built
                    // from.
                    const int unshifted = trellix::pitch::noteNumber (knob, 0.0f, pitchSettings (root, scale, -1, 60, true));
                    // Degree arithmetic: for root 0 major, unshifted 36 and key 64 (two degrees
                    // above 60), this picks notes[index of 36 + 2], which is 40, matching the
                    // example case above.
                    const int expected = notes[(size_t)(indexAtOrBelow (notes, unshifted) + indexAtOrBelow (notes, key) - indexAtOrBelow (notes, 60))];
                    EXPECT_EQ (trellix::pitch::noteNumber (knob, 0.0f, pitchSettings (root, scale, key, 60, true)), expected)
                        << trellix::scaleName (scale) << " root " << root << " key " << key << " knob " << step;

                    // With keyInScale off, the same key must shift by plain semitones.
                    const int chromatic = trellix::pitch::noteNumber (knob, 0.0f, pitchSettings (root, scale, key, 60, false));
                    EXPECT_EQ (chromatic, unshifted + key - 60);
                }
        }
}

//==============================================================================
// A script of keyboard messages and the key in effect after each.
struct Message
{
    // The number after the first space is the note, and the script's words choose the message
    // kind.
    const char* what; // "on 60", "off 60", "pedal down", "pedal up", "on0 60" (velocity 0)
    int keyAfter;
};

// Builds a 3-byte message on channel 1: a note-on with velocity 100 by default, status 0x80 for
// "off", velocity 0 for "on0", or controller 64 with 127 for down and 0 for up for "pedal". rfind
// with position 0 is a starts-with test; "on 60" does not start with "on0", so the plain note-on
// keeps its velocity.
void play (keys::KeyboardInput& input, const Message& m)
{
    const std::string what (m.what);
    // For the pedal words atoi reads "down" or "up" as 0; that value is overwritten below.
    const int value = std::atoi (what.substr (what.find (' ') + 1).c_str());
    unsigned char bytes[3] = {0x90, (unsigned char)value, 100};
    if (what.rfind ("off", 0) == 0)
        bytes[0] = 0x80;
    else if (what.rfind ("on0", 0) == 0)
        bytes[2] = 0;
    else if (what.rfind ("pedal", 0) == 0)
    {
        bytes[0] = 0xb0;
        bytes[1] = 64;
        bytes[2] = what == "pedal down" ? 127 : 0;
    }
    input.handle (bytes, 3);
}

// A keyboard input with these settings taken.
struct Input : keys::KeyboardInput
{
    // Mode is applied before latch, and beginBlock runs last, so both settings are in effect
    // before the first message is handled.
    explicit Input (float latch, float mode = 1.0f)
    {
        sharedSettings().apply (trellix::EngineSetting::keyMode, mode);
        sharedSettings().apply (trellix::EngineSetting::keyLatch, latch);
        beginBlock();
    }
};

// Latch 0, 1 and 2 are latch off, latch on and pedal latch, as the case names show, and -1 means
// no key in effect.
TEST (KeyStack, LastKeyWinsAndEachLatchModeWithThePedalInEveryOrder)
{
    const struct
    {
        const char* name;
        float latch;
        std::vector<Message> script;
    } cases[] = {
        {"note stack", 0, {{"on 60", 60}, {"on 64", 64}, {"on 67", 67}, {"off 64", 67}, {"off 67", 60}, {"off 60", -1}}},
        {"velocity 0 releases", 0, {{"on 60", 60}, {"on0 60", -1}}},
        {"a key pressed again moves to the top", 0, {{"on 60", 60}, {"on 64", 64}, {"on 60", 60}, {"off 60", 64}}},
        {"stray note-off", 0, {{"off 61", -1}, {"on 60", 60}, {"off 61", 60}}},
        {"latch off ignores the pedal", 0, {{"pedal down", -1}, {"on 60", 60}, {"off 60", -1}, {"pedal up", -1}}},
        {"latch on keeps the last key", 1, {{"on 60", 60}, {"off 60", 60}, {"on 62", 62}, {"off 62", 62}}},
        {"latch on keeps the key in effect when all are up", 1, {{"on 60", 60}, {"on 64", 64}, {"off 60", 64}, {"off 64", 64}}},
        {"latch on, stack still falls back", 1, {{"on 60", 60}, {"on 64", 64}, {"off 64", 60}, {"off 60", 60}}},
        {"pedal: down, key, up-key, up-pedal", 2, {{"pedal down", -1}, {"on 60", 60}, {"off 60", 60}, {"pedal up", -1}}},
        {"pedal: key, down, up-key, up-pedal", 2, {{"on 60", 60}, {"pedal down", 60}, {"off 60", 60}, {"pedal up", -1}}},
        {"pedal: key, down, up-pedal, up-key", 2, {{"on 60", 60}, {"pedal down", 60}, {"pedal up", 60}, {"off 60", -1}}},
        {"pedal: down, key, up-pedal, up-key", 2, {{"pedal down", -1}, {"on 60", 60}, {"pedal up", 60}, {"off 60", -1}}},
        {"pedal holds the stack in order", 2, {{"pedal down", -1}, {"on 60", 60}, {"on 64", 64}, {"off 64", 64}, {"off 60", 64}, {"pedal up", -1}}},
        {"pedal up keeps keys still down", 2, {{"on 60", 60}, {"pedal down", 60}, {"on 64", 64}, {"off 64", 64}, {"pedal up", 60}, {"off 60", -1}}},
        {"key pressed again under the pedal", 2, {{"pedal down", -1}, {"on 60", 60}, {"off 60", 60}, {"on 64", 64}, {"on 60", 60}, {"pedal up", 60}, {"off 60", 64}, {"off 64", -1}}},
    };

    // Each case gets a fresh Input, so no key, pedal or latch carries over from the previous
    // script.
    for (const auto& c : cases)
    {
        Input input (c.latch);
        for (size_t i = 0; i < c.script.size(); ++i)
        {
            play (input, c.script[i]);
            EXPECT_EQ (input.keyInEffect(), c.script[i].keyAfter) << c.name << ", after message " << i << " (" << c.script[i].what << ")";
        }
    }
}

// With Key Mode 0 a note-on is left unused and no key takes effect.
TEST (KeyStack, KeyModeOffUsesNoKeyAndOtherControllersAreNotTheKeyboards)
{
    Input off (0, 0.0f);
    const unsigned char on60[3] = {0x90, 60, 100};
    EXPECT_EQ (off.handle (on60, 3), keys::KeyboardInput::Use::unused);
    EXPECT_EQ (off.keyInEffect(), -1);

    // Other controllers, pitch bend and the pedal outside Pedal latch are not the keyboard's.
    Input input (0);
    // Controller 64 at 127 is the pedal, controller 1 is the mod wheel, and status 0xe0 is pitch
    // bend; with latch 0 not even the pedal is taken.
    const unsigned char pedalDown[3] = {0xb0, 64, 127}, modWheel[3] = {0xb0, 1, 5}, bend[3] = {0xe0, 0, 64};
    for (const auto* m : {pedalDown, modWheel, bend})
        EXPECT_EQ (input.handle (m, 3), keys::KeyboardInput::Use::unused);
}

// One rule for a change of Key Mode, Latch, Thru or Pattern Keys: the keyboard starts afresh
// (every key, the pedal and the latched key forgotten) and a key held across the change,
// whoever took it, ends nothing at its release. Key Reference and Interval keep the keys.
// Without a change, each note-off goes to whatever took its note-on.
TEST (KeyOwnership, EachReleaseGoesToWhatTookThePressAndAChangeStartsAfresh)
{
    using Use = keys::KeyboardInput::Use;
    using Change = keys::KeyboardInput::Change;
    // A script step is a message ("on 50", "off 50", "pedal down"/"pedal up") or a setting
    // ("set <parameter id> <value>"), with what the message was used for or what the
    // setting changed, and the key in effect after it.
    struct Step
    {
        std::string what;
        int use; // a Use for a message, a Change for a setting
        int keyAfter;
    };
    // Both enums are turned into int so that Step.use can hold either a Use or a Change.
    const auto u = [] (Use x) { return (int)x; };
    const auto c = [] (Change x) { return (int)x; };
    // Each prefix is "set <id> ", and a script step appends the value to it.
    const std::string mode = std::string ("set ") + trellix::ids::keyMode + " ", latch = std::string ("set ") + trellix::ids::keyLatch + " ",
                      thru = std::string ("set ") + trellix::ids::midiThru + " ", slots = std::string ("set ") + trellix::ids::patternKeys + " ",
                      reference = std::string ("set ") + trellix::ids::keyReference + " ", interval = std::string ("set ") + trellix::ids::keyTranspose + " ";

    // In every script a setting takes effect at the beginBlock that follows it, which returns the
    // Change expected; a message's Use comes from handle.
    const struct
    {
        const char* name;
        float latch, mode;
        std::vector<Step> script;
    } cases[] = {
        {"pattern keys own their releases", 0, 2,
         {{slots + "49", c (Change::afresh), -1}, {"on 60", u (Use::keyPressed), 60}, {"on 50", u (Use::patternKey), 60},
          {"off 50", u (Use::consumed), 60}, {"off 60", u (Use::keysChanged), -1}}},
        {"a key held when pattern keys come to cover it", 0, 2,
         {{"on 50", u (Use::keyPressed), 50}, {slots + "49", c (Change::afresh), -1}, {"off 50", u (Use::consumed), -1},
          {"on 50", u (Use::patternKey), -1}, {"off 50", u (Use::consumed), -1}}},
        {"a pattern key held when pattern keys go off", 0, 1,
         {{slots + "49", c (Change::afresh), -1}, {"on 50", u (Use::patternKey), -1}, {slots + "0", c (Change::afresh), -1},
          {"on 60", u (Use::keyPressed), 60}, {"off 50", u (Use::consumed), 60}, {"off 60", u (Use::keysChanged), -1}}},
        {"a passed note held when key mode comes on", 0, 0,
         {{thru + "1", c (Change::afresh), -1}, {"on 50", u (Use::unused), -1}, {mode + "1", c (Change::afresh), -1},
          {"off 50", u (Use::consumed), -1}, {"on 50", u (Use::keyPressed), 50}, {"off 50", u (Use::keysChanged), -1}}},
        {"a passed note's release passes", 0, 0, {{"on 50", u (Use::unused), -1}, {"off 50", u (Use::unused), -1}}},
        {"pattern keys take nothing with key mode off", 0, 0,
         {{slots + "49", c (Change::afresh), -1}, {"on 50", u (Use::unused), -1}, {"off 50", u (Use::unused), -1}}},
        {"a key held when key mode goes off", 0, 1,
         {{"on 50", u (Use::keyPressed), 50}, {mode + "0", c (Change::afresh), -1}, {"off 50", u (Use::consumed), -1},
          {"on 50", u (Use::unused), -1}, {"off 50", u (Use::unused), -1}}},
        {"a key held across a new latch", 0, 1,
         {{"on 62", u (Use::keyPressed), 62}, {"on 60", u (Use::keyPressed), 60}, {latch + "1", c (Change::afresh), -1},
          {"off 60", u (Use::consumed), -1}, {"off 62", u (Use::consumed), -1}, {"on 64", u (Use::keyPressed), 64}}},
        {"the latched key and the pedal go with a new latch", 2, 2,
         {{"pedal down", u (Use::consumed), -1}, {"on 60", u (Use::keyPressed), 60}, {"off 60", u (Use::keysChanged), 60},
          {latch + "1", c (Change::afresh), -1}, {"on 62", u (Use::keyPressed), 62}, {"pedal up", u (Use::unused), 62},
          {"off 62", u (Use::keysChanged), 62}, {latch + "0", c (Change::afresh), -1}}},
        {"a key held across thru", 1, 2,
         {{"on 60", u (Use::keyPressed), 60}, {"off 60", u (Use::keysChanged), 60}, {"on 62", u (Use::keyPressed), 62},
          {thru + "1", c (Change::afresh), -1}, {"off 62", u (Use::consumed), -1}}},
        {"reference and interval keep the keys", 0, 1,
         {{"on 50", u (Use::keyPressed), 50}, {reference + "40", c (Change::shift), 50}, {interval + "1", c (Change::shift), 50},
          {"off 50", u (Use::keysChanged), -1}}},
        {"a setting written with its own value changes nothing", 0, 1,
         {{"on 50", u (Use::keyPressed), 50}, {mode + "1", c (Change::none), 50}, {"off 50", u (Use::keysChanged), -1}}},
    };

    for (const auto& t : cases)
    {
        Input input (t.latch, t.mode);
        for (size_t i = 0; i < t.script.size(); ++i)
        {
            const auto& step = t.script[i];
            int result;
            // A setting step: the ID lies between "set " and the last space, and the value follows
            // the last space. For example, "set <id> 49" applies 49 to what the ID sets, resolved
            // through settingOf.
            if (step.what.rfind ("set ", 0) == 0)
            {
                // The length is the last space's position minus the four characters of "set ".
                const auto id = step.what.substr (4, step.what.rfind (' ') - 4);
                input.sharedSettings().apply (settingOf (id), std::stof (step.what.substr (step.what.rfind (' ') + 1)));
                result = (int)input.beginBlock();
            }
            else
            {
                // The same encoding as play, without velocity 0, which these scripts never use.
                const std::string& what = step.what;
                const int value = std::atoi (what.substr (what.find (' ') + 1).c_str());
                unsigned char bytes[3] = {0x90, (unsigned char)value, 100};
                if (what.rfind ("off", 0) == 0)
                    bytes[0] = 0x80;
                else if (what.rfind ("pedal", 0) == 0)
                {
                    bytes[0] = 0xb0;
                    bytes[1] = 64;
                    bytes[2] = what == "pedal down" ? 127 : 0;
                }
                result = (int)input.handle (bytes, 3);
            }
            // The result and the key in effect are both checked after every step, each with the
            // case, step and message in the failure text.
            EXPECT_EQ (result, step.use) << t.name << ", step " << i << " (" << step.what << ")";
            EXPECT_EQ (input.keyInEffect(), step.keyAfter) << t.name << ", step " << i << " (" << step.what << ")";
        }
    }
}

//==============================================================================
struct MergeStep
{
    // out is the expected output of the step, written in describe's form.
    char source; // 's' the sequencer's, 'p' passed
    const char* message;
    std::vector<std::string> out;
};

// "on0" marks a note-on with velocity 0, which isNoteOn() rejects but isNoteOn (true) accepts;
// anything else is written as "off".
std::vector<std::string> describe (const juce::MidiBuffer& b)
{
    std::vector<std::string> out;
    for (const auto m : b)
    {
        const auto msg = m.getMessage();
        out.push_back ((msg.isNoteOn() ? "on " : msg.isNoteOn (true) ? "on0 " : "off ") + std::to_string (msg.getNoteNumber()));
    }
    return out;
}

// Each message as "<sample> on|off <note> ch<channel>", in the buffer's order.
std::vector<std::string> describeTimed (const juce::MidiBuffer& b)
{
    // Non-note messages are written as "other", so a stray controller or bend would show in a
    // comparison.
    std::vector<std::string> out;
    for (const auto m : b)
    {
        const auto msg = m.getMessage();
        const std::string kind = msg.isNoteOn() ? "on " : msg.isNoteOff() ? "off " : "other ";
        out.push_back (std::to_string (m.samplePosition) + " " + kind + std::to_string (msg.getNoteNumber()) + " ch" + std::to_string (msg.getChannel()));
    }
    return out;
}

// A passed note-off after `merge` ended the passed notes: it must find nothing to end.
std::vector<std::string> passLateNoteOff (NoteMerge& merge, int channel, int note)
{
    // A lone passed note-off on an empty sequencer buffer with thru on, marked offered like every
    // passed message in these tests.
    IncomingMidi incoming;
    const auto off = juce::MidiMessage::noteOff (channel, note);
    incoming.add (0, off.getRawData(), off.getRawDataSize());
    incoming[0].offered = true;
    juce::MidiBuffer out;
    merge.merge ({}, incoming, true, out);
    return describe (out);
}

// A note both sources hold is sent again, off then on, when the second source starts it, and the
// first release is swallowed while the other source still holds the note. Only the last release
// ends it, so each source's notes stay whole and none is left sounding.
TEST (NoteMerge, NeitherSourceCutsTheOtherOffOrLeavesANoteHanging)
{
    const struct
    {
        const char* name;
        std::vector<MergeStep> steps;
        std::vector<std::string> ended; // what ending the passed notes afterwards sends
    } cases[] = {
        {"apart", {{'s', "on 60", {"on 60"}}, {'p', "on 62", {"on 62"}}, {'s', "off 60", {"off 60"}}, {'p', "off 62", {"off 62"}}}, {}},
        {"passed first", {{'p', "on 60", {"on 60"}}, {'s', "on 60", {"off 60", "on 60"}}, {'p', "off 60", {}}, {'s', "off 60", {"off 60"}}}, {}},
        {"sequencer first", {{'s', "on 60", {"on 60"}}, {'p', "on 60", {"off 60", "on 60"}}, {'s', "off 60", {}}, {'p', "off 60", {"off 60"}}}, {}},
        {"a passed note-off alone passes nothing", {{'p', "off 60", {}}}, {}},
        {"the sequencer's stray note-off passes", {{'s', "off 60", {"off 60"}}}, {}},
        {"but not over a passed note", {{'p', "on 60", {"on 60"}}, {'s', "off 60", {}}, {'p', "off 60", {"off 60"}}}, {}},
        {"passed notes still sounding end", {{'p', "on 62", {"on 62"}}, {'p', "on 60", {"on 60"}}}, {"off 60", "off 62"}},
        {"a passed note the sequencer holds too sounds on", {{'p', "on 60", {"on 60"}}, {'s', "on 60", {"off 60", "on 60"}}, {'p', "on 62", {"on 62"}}},
         {"off 62"}},
        // A step of velocity 0 sends a note-on with velocity 0, later its own note-off: over a
        // passed note that ends in between, the pair still goes out whole.
        {"a step of velocity 0 over a passed note",
         {{'p', "on 60", {"on 60"}}, {'s', "on0 60", {"off 60", "on0 60"}}, {'p', "off 60", {}}, {'s', "off 60", {"off 60"}}},
         {}},
    };

    // A new merge per case, so no note counts carry between scripts.
    for (const auto& c : cases)
    {
        NoteMerge merge;
        for (size_t i = 0; i < c.steps.size(); ++i)
        {
            const auto& step = c.steps[i];
            const std::string text (step.message);
            const int note = std::atoi (text.substr (text.find (' ') + 1).c_str());
            // "on0" must be tested before "on", since it also starts with "on".
            const auto message = text.rfind ("on0", 0) == 0  ? juce::MidiMessage::noteOn (1, note, (juce::uint8)0)
                                 : text.rfind ("on", 0) == 0 ? juce::MidiMessage::noteOn (1, note, (juce::uint8)100)
                                                             : juce::MidiMessage::noteOff (1, note);

            // Fresh buffers each step: a sequencer message goes at sample 0 of the sequencer
            // buffer, a passed one at sample 0 of the incoming list, marked offered.
            juce::MidiBuffer sequencer, out;
            IncomingMidi incoming;
            if (step.source == 's')
                sequencer.addEvent (message, 0);
            else
            {
                incoming.add (0, message.getRawData(), message.getRawDataSize());
                incoming[0].offered = true;
            }
            merge.merge (sequencer, incoming, true, out);
            EXPECT_EQ (describe (out), step.out) << c.name << ", step " << i;
        }
        // After the script, ending the passed notes at sample 0 must send exactly the case's ended
        // list.
        juce::MidiBuffer out;
        merge.endPassedNotes (out, 0);
        EXPECT_EQ (describe (out), c.ended) << c.name;

        // Ended means forgotten: their late note-offs end nothing, a new passed note-on is no
        // retrigger, and a second ending sends nothing.
        for (const int note : {60, 62})
        {
            // Both notes the scripts use must be gone from the passed counts.
            EXPECT_EQ (merge.passedCount (1, note), 0) << c.name << ", note " << note;
            EXPECT_EQ (passLateNoteOff (merge, 1, note), std::vector<std::string>{}) << c.name << ", note " << note;
        }
        // A second ending finds nothing left to end.
        out.clear();
        merge.endPassedNotes (out, 0);
        EXPECT_EQ (out.getNumEvents(), 0) << c.name;
    }
}

// Status bytes 0x91, 0x81 and 0xe1 put everything on channel 2. The passed notes arrive at 0 and
// 5, and the sequencer's note-on at 3 falls between them.
TEST (NoteMerge, EndingPassedNotesSparesTheSequencersAndThruOffPassesOnlyTheirNoteOffs)
{
    NoteMerge merge;
    IncomingMidi incoming;
    const unsigned char on60[3] = {0x91, 60, 90}, on62[3] = {0x91, 62, 90}, off62[3] = {0x81, 62, 0}, bend[3] = {0xe1, 0, 70};
    incoming.add (0, on60, 3);
    incoming.add (5, on62, 3);
    for (int i = 0; i < incoming.size(); ++i)
        incoming[i].offered = true;

    juce::MidiBuffer sequencer, out;
    sequencer.addEvent (juce::MidiMessage::noteOn (2, 60, (juce::uint8)100), 3);
    merge.merge (sequencer, incoming, true, out);
    // The sequencer's note-on at 3 finds the passed 60 sounding: note-off first, then note-on.
    EXPECT_EQ (describeTimed (out), (std::vector<std::string>{"0 on 60 ch2", "3 off 60 ch2", "3 on 60 ch2", "5 on 62 ch2"}));
    // 60 is now held by both sources, one count each.
    EXPECT_EQ (merge.passedCount (2, 60), 1);
    EXPECT_EQ (merge.sequencerCount (2, 60), 1);

    // With thru off, only the note-off of a note that passed goes out.
    incoming.clear();
    incoming.add (0, off62, 3);
    incoming.add (0, bend, 3);
    incoming[0].offered = incoming[1].offered = true;
    out.clear();
    // Thru is off: the note-off goes out because its note passed earlier, and the bend is dropped.
    merge.merge ({}, incoming, false, out);
    EXPECT_EQ (describeTimed (out), (std::vector<std::string>{"0 off 62 ch2"}));

    out.clear();
    // Ending at sample 7 sends nothing for 60 while the sequencer still holds it, but clears its
    // passed count.
    merge.endPassedNotes (out, 7);
    EXPECT_EQ (out.getNumEvents(), 0); // 60 is still the sequencer's
    EXPECT_EQ (merge.passedCount (2, 60), 0);
    EXPECT_FALSE (merge.anyPassedNoteSounding());

    // The passed 60 is gone from the books: the sequencer's note-off now ends the note.
    juce::MidiBuffer sequencerOff;
    // With no passed count left on 60, the sequencer's own note-off at 9 goes out as it is.
    sequencerOff.addEvent (juce::MidiMessage::noteOff (2, 60), 9);
    out.clear();
    merge.merge (sequencerOff, {}, true, out);
    EXPECT_EQ (describeTimed (out), (std::vector<std::string>{"9 off 60 ch2"}));
}
} // namespace
