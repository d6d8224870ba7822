// The built plug-in binaries, loaded as hosts load them: they must export their entry
// points, present their parameters with the right names and defaults, produce the
// sequencer's notes from the host transport, never pass incoming MIDI through at the
// default settings, take the incoming notes as keys when Key Mode is on, and follow the
// host's song position when "Follow Song" is on.
#include "HostedPlugin.h"

#include "engine/ParameterIds.h" // constants only: this program links none of the plug-in

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
using namespace trellix::hosting;

struct Binary
{
    const char* format;
    const char* path;
};

std::unique_ptr<HostedPlugin> load (const Binary& b)
{
    std::string error;
    auto plugin = std::string (b.format) == "VST" ? loadVst2 (b.path, error) : loadWithJuce (b.format, b.path, error);
    EXPECT_NE (plugin, nullptr) << b.format << ": " << error;
    return plugin;
}

class HostedBinary : public ::testing::TestWithParam<Binary>
{
protected:
    // VST3 and VST2 hosts address parameters by index, so ours must keep the table's
    // order there; LV2 hosts know them by URI and list them in an order of their own.
    int hostIndexOf (HostedPlugin& plugin, int index, const char* name)
    {
        if (std::string (GetParam().format) != "LV2")
            return index;
        for (int i = 0; i < plugin.numParameters(); ++i)
            if (plugin.parameterName (i) == name)
                return i;
        return -1;
    }
};

TEST_P (HostedBinary, ReportsTheParametersWithTheirNamesAndDefaults)
{
    auto plugin = load (GetParam());
    ASSERT_NE (plugin, nullptr);

    // Hosts may add a bypass parameter of their own after ours; a VST3 host also lists the
    // program parameter there.
    const int added = std::string (GetParam().format) == "VST3" ? 2 : 1;
    ASSERT_GE (plugin->numParameters(), trellix::ids::numParameters);
    ASSERT_LE (plugin->numParameters(), trellix::ids::numParameters + added);

    const bool shortNames = std::string (GetParam().format) == "VST"; // VST2 names may be truncated
    const struct
    {
        int index;
        const char* name;
        float normalisedDefault;
    } expected[] = {{0, "Dummy1", 1.0f},
                    {3, "GRID3 Row1 Step1 Note", 0.0f},
                    {4, "GRID3 Row1 Step1 Oct", 1.0f / 3.0f},
                    {5, "GRID3 Row1 Step1 Velo", 0.79f},
                    {114, "GRID3 Row1 Step16 Mute", 0.0f},
                    {117, "GRID3 Row1 SEQ Step Size", 1.0f},
                    {122, "GRID3 Row1 Goct", 0.5f},
                    {126, "GRID3 Midi OutCh", 0.0f},
                    {127, "Key Mode", 0.0f},
                    {128, "Key Reference", 60.0f / 127.0f},
                    {131, "MIDI Thru", 0.0f}};

    for (const auto& e : expected)
    {
        const int index = hostIndexOf (*plugin, e.index, e.name);
        ASSERT_GE (index, 0) << e.name;
        const auto name = plugin->parameterName (index);
        if (shortNames)
            EXPECT_EQ (std::string (e.name).rfind (name, 0), 0u) << name;
        else
            EXPECT_EQ (name, e.name);
        EXPECT_NEAR (plugin->parameterDefault (index), e.normalisedDefault, 1.0e-6) << e.name;
    }
}

// No audio input. Where the plug-in is an instrument (VST3, VST2) one silent stereo
// output; in LV2, a MIDI plug-in, no audio port at all. A host that believes more creates
// that many silent ports.
TEST_P (HostedBinary, AnnouncesTheAudioPortsOfItsFormat)
{
    auto plugin = load (GetParam());
    ASSERT_NE (plugin, nullptr);

    const std::string format = GetParam().format;
    const char* const expected = format == "VST" ? "in: 0 out: 2" : (format == "LV2" ? "in: out:" : "in: out: Stereo");
    EXPECT_EQ (plugin->describeAudioPorts(), expected);
}

TEST_P (HostedBinary, PlaysTheDefaultsAndFollowsTheChannelParameter)
{
    auto plugin = load (GetParam());
    ASSERT_NE (plugin, nullptr);

    const auto events = plugin->run (200, 512, true); // about 2.3 s at 120 BPM
    std::vector<MidiEvent> ons, offs;
    for (const auto& e : events)
    {
        ASSERT_TRUE (e.isNoteOn() || e.isNoteOff()) << "unexpected status " << (int)e.bytes[0];
        ASSERT_NE (e.bytes[1], 64) << "incoming note passed through";
        (e.isNoteOn() ? ons : offs).push_back (e);
    }

    ASSERT_GE (ons.size(), 15u);
    for (size_t k = 0; k < ons.size(); ++k)
    {
        EXPECT_EQ (ons[k].bytes[1], 36);
        EXPECT_EQ (ons[k].bytes[2], 100);
        EXPECT_EQ (ons[k].channel(), 1);
        EXPECT_NEAR ((double)ons[k].time, k * 5512.5, 12.0) << "step " << k;
    }
    ASSERT_GE (offs.size(), 1u);
    EXPECT_EQ (offs[0].time - ons[0].time, 2756);

    // Channel 5 through the host.
    plugin->setParameter (hostIndexOf (*plugin, 126, "GRID3 Midi OutCh"), 4.0f / 15.0f);
    const auto later = plugin->run (60, 512, true);
    bool sawChannel5 = false;
    for (const auto& e : later)
        sawChannel5 = sawChannel5 || (e.isNoteOn() && e.channel() == 5);
    EXPECT_TRUE (sawChannel5);

    // Stopped: the sounding note ends and nothing else but the halt note-offs follows.
    const auto stopped = plugin->run (120, 512, false);
    for (const auto& e : stopped)
        EXPECT_TRUE (e.isNoteOff());
}

// Swing set through the host, on the "1/8" grid (not the default "1/16") at 50 %: the
// second eighth of each pair starts an eighth of a beat late, and the sixteenths between
// move with the warp's linear halves. Against the same plug-in played straight, the
// sixteenths of each pair come 0, 1/16, 1/8 and 1/16 of a beat later (0, 1378, 2756 and
// 1378 samples at 44.1 kHz and 120 BPM).
TEST_P (HostedBinary, SwingSetByTheHostMovesTheSixteenthsOfEachEighthPair)
{
    auto straight = load (GetParam());
    auto swung = load (GetParam());
    ASSERT_NE (straight, nullptr);
    ASSERT_NE (swung, nullptr);

    swung->setParameter (hostIndexOf (*swung, 124, "GRID3 Swing Time Sig"), 1.0f / 3.0f); // "1/8"
    swung->setParameter (hostIndexOf (*swung, 125, "GRID3 Swing Amount"), 0.5f);

    const auto noteOns = [] (HostedPlugin& plugin)
    {
        std::vector<int64_t> times;
        for (const auto& e : plugin.run (120, 512, true))
            if (e.isNoteOn())
                times.push_back (e.time);
        return times;
    };
    const auto plain = noteOns (*straight);
    const auto moved = noteOns (*swung);

    ASSERT_GE (plain.size(), 10u);
    ASSERT_GE (moved.size(), plain.size() - 1); // the last one may still be held back
    const int64_t delays[] = {0, 1378, 2756, 1378};
    for (size_t k = 0; k + 1 < plain.size(); ++k)
        EXPECT_EQ (moved[k] - plain[k], delays[k % 4]) << "sixteenth " << k;
}

// The host's incoming note (E, note 64, at sample 1 of every block) held as a key: with Key
// Mode on Transpose every step after the first plays four semitones up; MIDI Thru passes
// nothing else of the input while the keys use the notes.
TEST_P (HostedBinary, TakesIncomingNotesAsKeysWhenKeyModeIsOn)
{
    auto plugin = load (GetParam());
    ASSERT_NE (plugin, nullptr);

    // By name in every format (VST2 names may be cut short).
    const auto find = [&] (const std::string& name)
    {
        for (int i = 0; i < plugin->numParameters(); ++i)
            if (const auto n = plugin->parameterName (i); !n.empty() && name.rfind (n, 0) == 0)
                return i;
        return -1;
    };
    const int keyMode = find ("Key Mode"), thru = find ("MIDI Thru");
    ASSERT_GE (keyMode, 0);
    ASSERT_GE (thru, 0);
    plugin->setParameter (keyMode, 0.5f); // Transpose
    plugin->setParameter (thru, 1.0f);

    std::vector<MidiEvent> ons;
    for (const auto& e : plugin->run (60, 512, true))
    {
        ASSERT_TRUE (e.isNoteOn() || e.isNoteOff() || (e.bytes[0] & 0xf0) == 0xb0) << "unexpected status " << (int)e.bytes[0];
        if (e.isNoteOn())
            ons.push_back (e);
    }

    ASSERT_GE (ons.size(), 5u);
    EXPECT_EQ (ons[0].bytes[1], 36); // before the first key
    for (size_t k = 1; k < ons.size(); ++k)
        EXPECT_EQ (ons[k].bytes[1], 40) << "step " << k;
}

// Automating "Pattern" switches slots in every format: with "Switch At" on the next step,
// slot B (the default pattern, every step note 36) takes over from A (every step higher)
// within a step of the automation, and A plays no more.
TEST_P (HostedBinary, AutomatingPatternSwitchesTheSlotAtTheNextStep)
{
    auto plugin = load (GetParam());
    ASSERT_NE (plugin, nullptr);

    const auto find = [&] (const std::string& name)
    {
        for (int i = 0; i < plugin->numParameters(); ++i)
            if (const auto n = plugin->parameterName (i); !n.empty() && name.rfind (n, 0) == 0 && n.size() * 2 > name.size())
                return i;
        return -1;
    };
    const int pattern = find ("Pattern"), switchAt = find ("Switch At");
    ASSERT_GE (pattern, 0);
    ASSERT_GE (switchAt, 0);
    plugin->setParameter (switchAt, 0.0f); // next step
    for (int s = 1; s <= 16; ++s)
        plugin->setParameter (hostIndexOf (*plugin, 3 + 7 * (s - 1), ("GRID3 Row1 Step" + std::to_string (s) + " Note").c_str()), 0.5f);

    std::vector<int> before, after;
    for (const auto& e : plugin->run (60, 512, true))
        if (e.isNoteOn())
            before.push_back (e.bytes[1]);
    plugin->setParameter (pattern, 1.0f / 7.0f); // B
    for (const auto& e : plugin->run (60, 512, true))
        if (e.isNoteOn())
            after.push_back (e.bytes[1]);

    ASSERT_GE (before.size(), 4u);
    ASSERT_GE (after.size(), 4u);
    for (const int note : before)
        EXPECT_NE (note, 36);
    for (size_t k = 1; k < after.size(); ++k)
        EXPECT_EQ (after[k], 36) << "note " << k << " after the automation";
}

// A "Pattern Keys" key played while the transport rolls switches at the "Switch At" point
// in every format. With the keys from note 63 and Key Mode on, the host's note 64 (at
// sample 1 of every block) asks for slot B (the default pattern, every step note 36) first
// in the middle of bar 2; B's first note comes on the first sample of bar 3 ("next bar"),
// every note before it is A's and every note from it on is B's.
TEST_P (HostedBinary, APatternKeySwitchesTheSlotAtTheNextBar)
{
    // The notes of 450 blocks of 512, Key Mode on from block 250 (the first key at sample
    // 128001, beat 5.8) or never.
    const auto play = [] (HostedPlugin& plugin, bool withKeys)
    {
        // The parameter of that name, or else the one whose name (cut short) begins it the most.
        const auto find = [&] (const std::string& name)
        {
            int best = -1;
            size_t bestLength = 0;
            for (int i = 0; i < plugin.numParameters(); ++i)
                if (const auto n = plugin.parameterName (i); !n.empty() && name.rfind (n, 0) == 0 && n.size() > bestLength)
                {
                    best = i;
                    bestLength = n.size();
                }
            return best;
        };
        const int keyMode = find ("Key Mode"), patternKeys = find ("Pattern Keys");
        EXPECT_GE (keyMode, 0);
        EXPECT_GE (patternKeys, 0);
        EXPECT_NE (patternKeys, find ("Pattern"));
        plugin.setParameter (patternKeys, 64.0f / 128.0f); // slot A on note 63, B on 64
        for (int s = 1; s <= 16; ++s)
        {
            const auto name = "GRID3 Row1 Step" + std::to_string (s) + " Note";
            int index = 3 + 7 * (s - 1);
            if (plugin.parameterName (index) != name.substr (0, plugin.parameterName (index).size()))
                index = find (name);
            plugin.setParameter (index, 0.5f);
        }

        auto events = plugin.run (250, 512, true);
        if (withKeys)
            plugin.setParameter (keyMode, 0.5f); // Transpose
        for (const auto& e : plugin.run (200, 512, true))
            events.push_back (e);

        std::vector<MidiEvent> ons;
        for (const auto& e : events)
            if (e.isNoteOn())
                ons.push_back (e);
        return ons;
    };

    auto plugin = load (GetParam());
    auto unswitched = load (GetParam());
    ASSERT_NE (plugin, nullptr);
    ASSERT_NE (unswitched, nullptr);
    const auto ons = play (*plugin, true);
    const auto reference = play (*unswitched, false);

    size_t firstOfB = 0;
    while (firstOfB < ons.size() && ons[firstOfB].bytes[1] != 36)
        ++firstOfB;
    ASSERT_LT (firstOfB, ons.size());
    ASSERT_EQ (ons.size(), reference.size());
    constexpr int64_t barThree = 8 * 22050;
    EXPECT_NEAR ((double)reference[firstOfB].time, (double)barThree, 12.0); // the step on bar 3
    for (size_t k = 0; k < ons.size(); ++k)
    {
        EXPECT_NEAR ((double)ons[k].time, (double)reference[k].time, 1.0) << "note " << k;
        EXPECT_EQ (ons[k].bytes[1], k < firstOfB ? reference[k].bytes[1] : 36) << "note " << k;
    }
    EXPECT_NE (reference[firstOfB].bytes[1], 36);
    EXPECT_GE (ons.size() - firstOfB, 8u);
}

// "Pattern" automated in the last bar of a two-bar loop, "Switch At" on "Next Bar": bar 3
// never plays, so slot B (every step note 36) begins with the loop's first step when the
// host jumps back, and plays from there on.
TEST_P (HostedBinary, APatternSwitchAskedForInALoopsLastBarLandsOnItsJumpBack)
{
    auto plugin = load (GetParam());
    ASSERT_NE (plugin, nullptr);

    int pattern = -1;
    for (int i = 0; i < plugin->numParameters() && pattern < 0; ++i)
        if (plugin->parameterName (i) == "Pattern")
            pattern = i;
    ASSERT_GE (pattern, 0);
    for (int s = 1; s <= 16; ++s)
        plugin->setParameter (hostIndexOf (*plugin, 3 + 7 * (s - 1), ("GRID3 Row1 Step" + std::to_string (s) + " Note").c_str()), 0.5f);

    // 120 BPM at 44.1 kHz: a bar is 88200 samples, 200 blocks of 441.
    constexpr int blockSize = 441;
    const auto notesOf = [] (const std::vector<MidiEvent>& events)
    {
        std::vector<MidiEvent> ons;
        for (const auto& e : events)
            if (e.isNoteOn())
                ons.push_back (e);
        return ons;
    };
    const auto firstPass = notesOf (plugin->run (300, blockSize, true));
    plugin->setParameter (pattern, 1.0f / 7.0f); // B, in bar 2 beat 3
    const auto restOfPass = notesOf (plugin->run (100, blockSize, true));
    plugin->locate (0);
    const auto secondPass = notesOf (plugin->run (400, blockSize, true));
    plugin->run (4, blockSize, false);

    ASSERT_GT (firstPass.size(), 8u);
    ASSERT_GT (restOfPass.size(), 4u);
    for (const auto& on : restOfPass)
        EXPECT_NE (on.bytes[1], 36) << "B before the loop's end, at " << on.time;
    ASSERT_GT (secondPass.size(), 16u);
    EXPECT_NEAR ((double)secondPass[0].time, 400.0 * blockSize, 12.0); // as every step on a beat
    for (const auto& on : secondPass)
        EXPECT_EQ (on.bytes[1], 36) << "note at " << on.time;
}

// With "Follow Song" on, a four-bar loop from bar 2 repeated by the host plays the same
// notes in every pass, random walk and probability draws included, and ends every note.
TEST_P (HostedBinary, FollowingTheSongAFourBarLoopRepeatsNoteForNote)
{
    auto plugin = load (GetParam());
    ASSERT_NE (plugin, nullptr);

    // Looked up by name: parameters added after the first 127 have no fixed place in LV2.
    int follow = -1;
    for (int i = 0; i < plugin->numParameters() && follow < 0; ++i)
        if (const auto name = plugin->parameterName (i); !name.empty() && std::string ("Follow Song").rfind (name, 0) == 0)
            follow = i;
    ASSERT_GE (follow, 0);

    plugin->setParameter (follow, 1.0f);
    plugin->setParameter (hostIndexOf (*plugin, 115, "GRID3 Row1 SEQ Direction"), 5.0f / 6.0f); // "R2"
    for (int s = 1; s <= 16; ++s)
    {
        const auto step = "GRID3 Row1 Step" + std::to_string (s);
        plugin->setParameter (hostIndexOf (*plugin, 3 + 7 * (s - 1), (step + " Note").c_str()), (float)s / 16.0f);
        plugin->setParameter (hostIndexOf (*plugin, 3 + 7 * (s - 1) + 4, (step + " Prob").c_str()), 0.5f);
    }

    // 120 BPM at 44.1 kHz: a bar is 88200 samples, 200 blocks of 441.
    constexpr int blockSize = 441, blocksPerPass = 800;
    constexpr int64_t loopStart = 88200, loopLength = 352800;
    std::vector<std::vector<std::pair<int64_t, std::vector<uint8_t>>>> passes;
    int sounding = 0;
    for (int pass = 0; pass < 3; ++pass)
    {
        plugin->locate (loopStart);
        passes.emplace_back();
        for (const auto& e : plugin->run (blocksPerPass, blockSize, true))
        {
            sounding += e.isNoteOn() ? 1 : e.isNoteOff() ? -1 : 0;
            ASSERT_GE (sounding, 0);
            ASSERT_LE (sounding, 1);
            if (e.isNoteOn())
                passes.back().push_back ({e.time - pass * loopLength, e.bytes});
        }
    }
    for (const auto& e : plugin->run (20, blockSize, false))
        sounding += e.isNoteOn() ? 1 : e.isNoteOff() ? -1 : 0;
    EXPECT_EQ (sounding, 0);

    ASSERT_GT (passes[0].size(), 16u);
    ASSERT_LT (passes[0].size(), 60u); // half of the 64 steps, about
    EXPECT_EQ (passes[1], passes[0]);
    EXPECT_EQ (passes[2], passes[0]);
}

// The built binaries; the package test points these variables at the installed ones.
const char* binaryPath (const char* variable, const char* built)
{
    const char* given = std::getenv (variable);
    return given != nullptr && *given != 0 ? given : built;
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedBinary,
                          ::testing::Values (Binary{"VST3", binaryPath ("TRELLIX_VST3_BUNDLE", TRELLIX_VST3_BUNDLE)},
                                             Binary{"LV2", binaryPath ("TRELLIX_LV2_BUNDLE", TRELLIX_LV2_BUNDLE)},
                                             Binary{"VST", binaryPath ("TRELLIX_VST2_LIBRARY", TRELLIX_VST2_LIBRARY)}),
                          [] (const auto& info) { return std::string (info.param.format); });
} // namespace
