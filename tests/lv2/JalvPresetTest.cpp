// A factory preset chosen in a real LV2 host: jalv, on a JACK server with the dummy driver,
// with the preset chosen by its name at jalv's console, plays that preset's first notes once the JACK
// transport rolls; jack_midi_dump reads them from jalv's MIDI output.
#include "ChildProcess.h"

#include "export/OfflinePlayer.h"
#include "plugin/FactoryPrograms.h"
#include "support/JackServer.h"

#include <gtest/gtest.h>

#include <jack/jack.h>

#include <cctype>
#include <sstream>

namespace
{
using namespace trellix::test;
using Clock = std::chrono::steady_clock;

constexpr int notesCompared = 8;

// The bytes of the first note-ons (velocity above 0) among the events.
std::vector<std::vector<int>> firstNoteOns (const std::vector<std::vector<int>>& events)
{
    std::vector<std::vector<int>> notes;
    for (const auto& bytes : events)
        if (bytes.size() == 3 && (bytes[0] & 0xf0) == 0x90 && bytes[2] > 0 && notes.size() < (size_t)notesCompared)
            notes.push_back (bytes);
    return notes;
}

std::vector<std::vector<int>> renderedNoteOns (const juce::XmlElement* state)
{
    trellix::RenderSettings settings;
    settings.sampleRate = 48000.0;
    std::vector<std::vector<int>> events;
    for (const auto& e : trellix::renderPattern (state, settings).events)
    {
        const auto* data = e.message.getRawData();
        events.push_back (std::vector<int> (data, data + e.message.getRawDataSize()));
    }
    return firstNoteOns (events);
}

// "    1234: 90 45 64 note on ..." -> {0x90, 0x45, 0x64}
std::vector<int> bytesOfDumpLine (const std::string& line)
{
    std::vector<int> bytes;
    const auto colon = line.find (':');
    if (colon == std::string::npos)
        return bytes;
    std::istringstream tokens (line.substr (colon + 1));
    std::string token;
    while (tokens >> token && token.size() == 2 && std::isxdigit ((unsigned char)token[0]) && std::isxdigit ((unsigned char)token[1]))
        bytes.push_back (std::stoi (token, nullptr, 16));
    return bytes;
}

bool waitForPort (jack_client_t* client, const char* name, Clock::time_point deadline)
{
    while (Clock::now() < deadline)
    {
        if (jack_port_by_name (client, name) != nullptr)
            return true;
        std::this_thread::sleep_for (std::chrono::milliseconds (50));
    }
    return false;
}

TEST (JalvPresetTest, TheChosenPresetPlaysItsFirstNotes)
{
    // A preset whose notes are not the defaults', so that a preset not applied shows.
    const auto& programs = trellix::factoryPrograms();
    const auto chosen = std::find_if (programs.begin(), programs.end(), [] (const auto& p) { return p.name == "Arpeggios/A Minor Arp Up"; });
    ASSERT_NE (chosen, programs.end());
    const auto state = trellix::factoryProgramState ((int)(chosen - programs.begin()));
    const auto expected = renderedNoteOns (state.get());
    ASSERT_EQ (expected.size(), (size_t)notesCompared);
    ASSERT_NE (expected, renderedNoteOns (nullptr));

    JackServer server (48000, 512);
    ASSERT_TRUE (server.isRunning());

    // The built bundle first; the LV2 specifications lilv needs come from /usr/lib/lv2.
    setenv ("LV2_PATH", (juce::File (TRELLIX_LV2_BUNDLE).getParentDirectory().getFullPathName() + ":/usr/lib/lv2").toRawUTF8(), 1);

    // Line-buffered output (stdbuf): into a pipe both would otherwise hold back what they print.
    ChildProcess dump ({"stdbuf", "-oL", "jack_midi_dump", "trellix-dump"});
    ChildProcess host ({"stdbuf", "-oL", "jalv", "-x", "-n", "trellix-jalv", TRELLIX_LV2_URI});
    ASSERT_TRUE (dump.started() && host.started());

    jack_status_t status{};
    auto* client = jack_client_open ("trellix-transport", JackNoStartServer, &status);
    ASSERT_NE (client, nullptr);
    jack_activate (client);

    const auto deadline = Clock::now() + std::chrono::seconds (60);
    ASSERT_TRUE (waitForPort (client, "trellix-jalv:out", deadline)) << "jalv did not start the plug-in";
    ASSERT_TRUE (waitForPort (client, "trellix-dump:input", deadline));

    // As a user would: list the presets, pick the one by its name, choose it; then a
    // command whose answer shows that the console has got past the choice.
    host.write ("presets\n");
    const auto label = " (" + chosen->name.toStdString() + ")";
    std::string line, presetUri;
    // Each line: "[> ]URI (label)".
    while (presetUri.empty() && host.readLine (line, deadline))
    {
        const auto at = line.rfind (label);
        if (at == std::string::npos || at == 0 || at + label.size() != line.size())
            continue;
        const auto space = line.rfind (' ', at - 1);
        const auto start = space == std::string::npos ? 0 : space + 1;
        presetUri = line.substr (start, at - start);
    }
    ASSERT_FALSE (presetUri.empty()) << "jalv does not list " << chosen->name;

    host.write ("preset " + presetUri + "\ncontrols\n");
    bool answered = false;
    while (!answered && host.readLine (line, deadline))
        answered = line.find ("grid3_midi_midich") != std::string::npos;
    ASSERT_TRUE (answered) << "jalv's console did not answer";

    ASSERT_EQ (jack_connect (client, "trellix-jalv:out", "trellix-dump:input"), 0);
    jack_transport_locate (client, 0);
    jack_transport_start (client);

    std::vector<std::vector<int>> received;
    std::string transcript; // shown when the notes are wrong
    while (firstNoteOns (received).size() < (size_t)notesCompared && dump.readLine (line, deadline))
    {
        transcript += line + "\n";
        if (const auto bytes = bytesOfDumpLine (line); !bytes.empty())
            received.push_back (bytes);
    }
    const auto transportState = jack_transport_query (client, nullptr);

    jack_transport_stop (client);
    jack_client_close (client);

    EXPECT_EQ (firstNoteOns (received), expected) << "transport state " << (int)transportState << ", jack_midi_dump printed:\n" << transcript;
}
} // namespace
