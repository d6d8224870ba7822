#include "EngineFixture.h"

#include "engine/NotePitch.h"
#include "engine/PitchToStep.h"
#include "engine/ScaleTables.h"
#include "engine/SettingValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <sstream>

namespace
{
using trellix::pitch::Settings;
using trellix::record::PitchFit;
using trellix::record::StepPitch;
using trellix::record::stepValuesForPitch;

int played (const StepPitch& r, const Settings& s)
{
    return trellix::pitch::noteNumber (r.note, trellix::setting::octaveSemitones (r.octave), s);
}

// What the row can play, found by the engine's pitch function alone: the knob swept in
// quarter semitones and the octave in half octaves over their whole ranges.
std::bitset<128> playable (const Settings& s)
{
    std::bitset<128> notes;
    const int knobPoints = 4 * (int)s.knobSpan;
    for (int o = 0; o <= 6; ++o)
        for (int i = 0; i <= knobPoints; ++i)
            notes.set (
                (size_t)trellix::pitch::noteNumber ((float)i / (float)knobPoints, trellix::setting::octaveSemitones (0.5f * (float)o), s));
    return notes;
}

// What the step is to play for `pitch`, and how close that is, from the playable notes.
std::pair<int, PitchFit> expectedFor (int pitch, const std::bitset<128>& notes)
{
    int lowest = 0, highest = 127;
    while (!notes[(size_t)lowest])
        ++lowest;
    while (!notes[(size_t)highest])
        --highest;

    if (notes[(size_t)pitch])
        return {pitch, PitchFit::exact};
    if (pitch < lowest)
        return {lowest, PitchFit::nearestInReach};
    if (pitch > highest)
        return {highest, PitchFit::nearestInReach};
    int below = pitch;
    while (!notes[(size_t)below])
        --below;
    return {below, PitchFit::scaleNoteBelow};
}

// A value through its parameter and back, as the processor stores it.
float throughParameter (float value, float end)
{
    const juce::NormalisableRange<float> range (0.0f, end);
    return range.convertFrom0to1 (range.convertTo0to1 (value));
}

struct Row
{
    int knobOctaves, globalOctave, transpose;
    int key = -1, reference = 60;
    bool inScale = false;
};

std::vector<Row> settingsTable()
{
    std::vector<Row> rows;
    // Every knob range with every global octave.
    for (int k = 1; k <= 5; ++k)
        for (int g = -24; g <= 24; g += 12)
            rows.push_back ({k, g, 0});
    // Every transpose.
    for (int t = -12; t <= 12; ++t)
        if (t != 0)
            rows.push_back ({2, 0, t});
    // The corners, where the row's notes reach 0 and 127 and are clamped there.
    rows.push_back ({5, 24, 12});
    rows.push_back ({1, -24, -12});
    rows.push_back ({5, -24, 12});
    rows.push_back ({1, 24, -12});
    // A key in effect moving the row, in semitones and in degrees of the scale.
    rows.push_back ({1, 0, 0, 64, 60, false});
    rows.push_back ({2, 12, -5, 55, 60, true});
    rows.push_back ({3, -12, 7, 74, 60, true});
    return rows;
}

std::string describe (const Settings& s, int pitch)
{
    std::ostringstream o;
    o << "pitch " << pitch << ", scale " << s.scaleIndex << ", root " << s.root << ", span " << s.knobSpan << ", goct " << s.globalOctave
      << ", tp " << s.transpose << ", key " << s.key << "/" << s.keyReference << (s.keyInScale ? " in scale" : "");
    return o.str();
}

// Every pitch, under every scale, root and row of settings, against the notes the engine's
// own pitch function plays: exact where the row can play the pitch, the scale note below
// it inside the row's reach, the nearest end of the reach outside. The values found play
// what the result says, also after a trip through their parameters.
TEST (PitchToStep, EveryPitchScaleRootAndSettingAgainstTheEnginesPitch)
{
    int failures = 0, checked = 0;
    auto fail = [&] (const std::string& what)
    {
        if (++failures <= 12)
            ADD_FAILURE() << what;
    };

    for (const auto& row : settingsTable())
        for (int scale = 0; scale < trellix::numScales; ++scale)
            for (int root = 0; root <= 12; ++root)
            {
                Settings s;
                s.scaleIndex = scale;
                s.root = root;
                s.knobSpan = trellix::setting::knobSpanSemitones (row.knobOctaves);
                s.globalOctave = row.globalOctave;
                s.transpose = row.transpose;
                s.key = row.key;
                s.keyReference = row.reference;
                s.keyInScale = row.inScale;

                const auto notes = playable (s);
                for (int pitch = 0; pitch <= 127; ++pitch)
                {
                    const auto r = stepValuesForPitch (pitch, s);
                    const auto [want, fit] = expectedFor (pitch, notes);
                    ++checked;

                    if (r.pitch != want || r.fit != fit)
                        fail (describe (s, pitch) + ": gave " + std::to_string (r.pitch) + " fit " + std::to_string ((int)r.fit) +
                              ", expected " + std::to_string (want) + " fit " + std::to_string ((int)fit));
                    else if (played (r, s) != r.pitch)
                        fail (describe (s, pitch) + ": the values play " + std::to_string (played (r, s)));
                    else if (r.octave != std::floor (r.octave) || r.octave < 0.0f || r.octave > 3.0f || r.note < 0.0f || r.note > 1.0f)
                        fail (describe (s, pitch) + ": values out of range: note " + std::to_string (r.note) + " oct " +
                              std::to_string (r.octave));
                    else if (trellix::pitch::noteNumber (throughParameter (r.note, 1.0f),
                                                         trellix::setting::octaveSemitones (throughParameter (r.octave, 3.0f)),
                                                         s) != r.pitch)
                        fail (describe (s, pitch) + ": the values play another note after their parameters");
                }
            }

    EXPECT_EQ (failures, 0) << "of " << checked << " pitches";
    EXPECT_GT (checked, 128 * 22 * 13 * 50);
}

Settings with (int scale, int root, int knobOctaves = 1)
{
    Settings s;
    s.scaleIndex = scale;
    s.root = root;
    s.knobSpan = trellix::setting::knobSpanSemitones (knobOctaves);
    return s;
}

// Which of the values that play a note are written: the step's octave kept where it
// reaches, the knob on the note itself where the scale moves a neighbour onto it.
TEST (PitchToStep, ChoiceOfValues)
{
    struct Case
    {
        const char* name;
        int pitch;
        Settings settings;
        float preferredOctave;
        float note, octave;
        PitchFit fit;
    };
    const float span12 = 1.0f / 12.0f, span60 = 1.0f / 60.0f;
    const Case cases[] = {
        {"C3 with the default octave kept: the knob at its top", 48, with (0, 0), 1.0f, 1.0f, 1.0f, PitchFit::exact},
        {"middle of the knob's note", 40, with (0, 0), 1.0f, 4.5f * span12, 1.0f, PitchFit::exact},
        {"octave 1 cannot reach: nearest octave, the higher on a tie", 60, with (0, 0), 1.0f, 1.0f, 2.0f, PitchFit::exact},
        {"step's own octave 3 kept", 60, with (0, 0), 3.0f, 0.5f * span12, 3.0f, PitchFit::exact},
        {"wide knob keeps octave 0", 60, with (0, 0, 5), 0.0f, 36.5f * span60, 0.0f, PitchFit::exact},
        {"a fractional octave counts as the nearest whole", 60, with (0, 0, 5), 0.4f, 36.5f * span60, 0.0f, PitchFit::exact},
        {"major C#: C below, knob on C not C#", 37, with (1, 0), 1.0f, 0.5f * span12, 1.0f, PitchFit::scaleNoteBelow},
        {"melodic minor B: knob on B, not A# (which also plays B)", 47, with (4, 0), 1.0f, 11.5f * span12, 1.0f, PitchFit::exact},
        {"melodic minor A#: A below", 46, with (4, 0), 1.0f, 9.5f * span12, 1.0f, PitchFit::scaleNoteBelow},
        {"ryukyu E: knob on E", 40, with (19, 0), 1.0f, 4.5f * span12, 1.0f, PitchFit::exact},
        {"below the reach: the lowest note", 10, with (0, 0), 1.0f, 0.5f * span12, 0.0f, PitchFit::nearestInReach},
        {"above the reach: the highest note", 127, with (0, 0), 1.0f, 1.0f, 3.0f, PitchFit::nearestInReach},
        {"root D, D itself", 38, with (1, 2), 1.0f, 0.5f * span12, 1.0f, PitchFit::exact},
    };

    for (const auto& c : cases)
    {
        const auto r = stepValuesForPitch (c.pitch, c.settings, c.preferredOctave);
        EXPECT_FLOAT_EQ (r.note, c.note) << c.name;
        EXPECT_EQ (r.octave, c.octave) << c.name;
        EXPECT_EQ (r.fit, c.fit) << c.name;
    }
}

// The values written through the engine's parameters make the engine send that note.
TEST (PitchToStep, TheEnginePlaysTheNoteWritten)
{
    Trellix_SeqEngine engine (44100.0f, 120.0f);
    trellix::test::applyDefaults (engine);
    trellix::test::applyById (engine, trellix::ids::scale, 3); // harmonic minor
    trellix::test::applyById (engine, trellix::ids::root, 5);
    trellix::test::applyById (engine, trellix::ids::knobRange, 2);
    trellix::test::applyById (engine, trellix::ids::globalOctave, 3);
    trellix::test::applyById (engine, trellix::ids::transpose, 9);

    const auto settings = engine.getNoteRowData().pitchSettings();
    const juce::String step1 = juce::String (trellix::ids::stepPrefix) + "1";
    for (int pitch = 0; pitch <= 127; ++pitch)
    {
        const auto r = stepValuesForPitch (pitch, settings);
        trellix::test::applyById (engine, step1 + "note", r.note);
        trellix::test::applyById (engine, step1 + "oct", r.octave);

        engine.resetClocks();
        trellix::test::EngineRun run (engine);
        run.run (1, true);
        const auto ons = run.noteOns();
        ASSERT_EQ (ons.size(), 1u) << pitch;
        EXPECT_EQ (ons[0].message.getNoteNumber(), r.pitch) << pitch;
        run.run (1, false);
    }
}
} // namespace
