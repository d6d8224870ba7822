// The built plug-in binaries, loaded as hosts load them: they must export their entry
// points, present 127 parameters with the right names and defaults, produce the
// sequencer's notes from the host transport and never pass incoming MIDI through.
#include "HostedPlugin.h"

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
    ASSERT_GE (plugin->numParameters(), 127);
    ASSERT_LE (plugin->numParameters(), 127 + added);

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
                    {126, "GRID3 Midi OutCh", 0.0f}};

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

// No audio input and one stereo output; a host that believes more creates that many
// silent ports.
TEST_P (HostedBinary, AnnouncesNoInputAndAStereoOutput)
{
    auto plugin = load (GetParam());
    ASSERT_NE (plugin, nullptr);

    const bool isVst2 = std::string (GetParam().format) == "VST";
    EXPECT_EQ (plugin->describeAudioPorts(), isVst2 ? "in: 0 out: 2" : "in: out: Stereo");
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

// Swing set through the host: on the 1/16 grid at 50 %, every second sixteenth's note-on
// comes a quarter of a sixteenth (1378 samples at 44.1 kHz and 120 BPM) later than the
// same plug-in plays it straight, every other one exactly where it was.
TEST_P (HostedBinary, SwingSetByTheHostMovesEverySecondSixteenth)
{
    auto straight = load (GetParam());
    auto swung = load (GetParam());
    ASSERT_NE (straight, nullptr);
    ASSERT_NE (swung, nullptr);

    swung->setParameter (hostIndexOf (*swung, 124, "GRID3 Swing Time Sig"), 2.0f / 3.0f); // "1/16"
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
    for (size_t k = 0; k + 1 < plain.size(); ++k)
        EXPECT_EQ (moved[k] - plain[k], k % 2 == 1 ? 1378 : 0) << "sixteenth " << k;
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
