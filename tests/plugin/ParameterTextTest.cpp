// What hosts show for each parameter and what they may type back, and how they step
// through the parameters with whole-number meanings.
#include "plugin/TrellixAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

namespace
{
// Looks up a parameter in the processor's parameter tree by its ID, and streams the ID into the
// failure message so that a missing one is named.
juce::RangedAudioParameter& parameter (TrellixAudioProcessor& p, const char* id)
{
    auto* found = p.parameters->getParameter (id);
    EXPECT_NE (found, nullptr) << id;
    return *found;
}

// Shows a value the way a host would. The value in range units is first turned into the host's
// normalised 0..1 value, and getText then gives the text a host displays for it.
std::string textOf (juce::RangedAudioParameter& param, float value)
{
    return param.getText (param.convertTo0to1 (value), 0).toStdString();
}

// Reverses textOf. getValueForText turns typed text into a normalised value, and convertFrom0to1
// maps it back into range units, so the result compares directly with a case's value.
float valueFor (juce::RangedAudioParameter& param, const juce::String& text)
{
    return param.convertFrom0to1 (param.getValueForText (text));
}

// Lists the scale names in parameter order. Index k is the scale a host reaches by sending k / 21,
// which gives one name for each of the 22 steps.
const char* const scaleMenu[] = {"Chromatic",        "Major",        "Natural Minor", "Harmonic Minor", "Melodic Minor",
                                 "Dorian",           "Phrygian",     "Lydian",        "Mixolydian",     "Major Pentatonic",
                                 "Minor Pentatonic", "Wholetone",    "Altered",       "Blues",          "Flamenco",
                                 "Tritone",          "Gipsy",        "Insen",         "Iwato",          "Ryukyu",
                                 "Octatonic w-h",    "Octatonic h-w"};

// Shows each case's value as text, then types that text back and checks the value that results.
TEST (ParameterText, ValuesReadAsMusicAndTheTextGivesTheValueBack)
{
    TrellixAudioProcessor p;
    struct Case
    {
        const char* id;
        // Range units are the parameter's own numbers rather than the host's 0..1. For example,
        // 3.0 on an octave parameter is its fourth whole value.
        float value; // range units
        const char* text;
        bool exact; // whole-number kinds come back exactly; the others to the same text
    };
    // The inexact cases sit between shown texts. Velocity 0.79 of 127 is about 100.3 and shows as
    // "100", so typing "100" only has to show "100" again. Probability 0.999 gives 99.9, which is
    // truncated to "99 %".
    const Case cases[] = {
        {"grid3_row1_step1note", 0.0f, "0 %", true},
        {"grid3_row1_step1note", 0.5f, "50 %", true},
        {"grid3_row1_step2oct", 0.0f, "-1 oct", true},
        {"grid3_row1_step2oct", 1.0f, "0 oct", true},
        {"grid3_row1_step2oct", 3.0f, "+2 oct", true},
        {"grid3_row1_step2oct", 1.5f, "+0.5 oct", true},
        {"grid3_row1_step3velo", 0.79f, "100", false}, // the velocity byte sent
        {"grid3_row1_step3velo", 1.0f, "127", true},
        {"grid3_row1_step4gate", 0.5f, "50 %", true},
        {"grid3_row1_step5prob", 1.0f, "100 %", true},
        {"grid3_row1_step5prob", 0.999f, "99 %", false}, // plays on 99 of 100 steps
        {"grid3_row1_step6tie", 0.0f, "Off", true},
        {"grid3_row1_step6tie", 1.0f, "On", true},
        {"grid3_follow_song", 1.0f, "On", true},
        {"grid3_follow_song", 0.0f, "Off", true},
        {"grid3_row1_step7mute", 0.001f, "On", false}, // already muted
        {"grid3_row1_seqdir", 0.0f, "Forward", true},
        {"grid3_row1_seqdir", 3.0f, "Ping-pong 2", true},
        {"grid3_row1_seqdir", 5.0f, "Random walk", true},
        {"grid3_row1_seqdir", 6.0f, "Step 1 only", true},
        {"grid3_row1_seqspd", 0.0f, "1/32", true},
        {"grid3_row1_seqspd", 1.0f, "1/16", true},
        {"grid3_row1_seqspd", 5.0f, "1/1", true},
        {"grid3_row1_seqstepsize", 0.0f, "2 steps", true},
        {"grid3_row1_seqstepsize", 14.0f, "16 steps", true},
        {"grid3_row1_seqstepsize", 14.9f, "16 steps", false}, // truncated, as the engine does
        {"grid3_row1_seqstartstep", 0.0f, "1", true},
        {"grid3_row1_seqstartstep", 15.0f, "16", true},
        {"grid3_row1_root", 1.0f, "C#", true},
        {"grid3_row1_root", 11.0f, "B", true},
        {"grid3_row1_root", 12.0f, "C +1 oct", true},
        {"grid3_row1_scale", 5.0f, "Dorian", true},
        {"grid3_row1_scale", 22.0f, "Octatonic h-w", false}, // the top of the range plays the last scale
        {"grid3_row1_knobrange", 0.0f, "1 oct", true},
        {"grid3_row1_knobrange", 4.0f, "5 oct", true},
        {"grid3_row1_goct", 0.0f, "-2 oct", true},
        {"grid3_row1_goct", 2.0f, "0 oct", true},
        {"grid3_row1_goct", 4.0f, "+2 oct", true},
        {"grid3_row1_tp", 0.0f, "-12 st", true},
        {"grid3_row1_tp", 12.0f, "0 st", true},
        {"grid3_row1_tp", 24.0f, "+12 st", true},
        {"grid3_swing_timesig", 2.0f, "1/16", true},
        {"grid3_swing_timesig", 3.0f, "1/4 alt", true},
        {"grid3_swing_amount", 0.25f, "25 %", true},
        {"grid3_midi_midich", 0.0f, "Ch 1", true},
        {"grid3_midi_midich", 15.5f, "Ch 16", false},
        {"dummy1", 1.0f, "1.00", true},
    };

    for (const auto& c : cases)
    {
        auto& param = parameter (p, c.id);
        // Streams the ID and the value into the failure message, so a failing case in the table
        // can be found.
        EXPECT_EQ (textOf (param, c.value), c.text) << c.id << " at " << c.value;

        const auto back = valueFor (param, c.text);
        // Exact cases must parse back to the identical float. The others only have to reproduce
        // the same text, because a typed text cannot recover a value that lay between two texts.
        if (c.exact)
            EXPECT_EQ (back, c.value) << c.id << " from \"" << c.text << "\"";
        else
            EXPECT_EQ (textOf (param, back), c.text) << c.id << " from \"" << c.text << "\"";
    }

    // A host may store anything, even a NaN; the text still names a value of the range.
    EXPECT_EQ (parameter (p, "grid3_row1_tp").getText (std::numeric_limits<float>::quiet_NaN(), 0), "-12 st");

    // Every whole percent survives the engine's truncation of the probability.
    auto& prob = parameter (p, "grid3_row1_step1prob");
    // Checks every whole percent from 0 to 100. If "29 %" parsed to a value just under 0.29, the
    // shown 100 × value would truncate to 28, and this loop would catch it.
    for (int percent = 0; percent <= 100; ++percent)
    {
        const auto text = std::to_string (percent) + " %";
        EXPECT_EQ (textOf (prob, valueFor (prob, text)), text);
    }
}

// Checks typed text per parameter. Accepted text must land on a specific value in range units, and
// rejected text must leave the parameter where it was.
TEST (ParameterText, TypedNumbersInTheMusicalUnitAreReadAndAnythingElseKeepsTheValue)
{
    TrellixAudioProcessor p;
    // Marks a case whose text must be rejected. No case's expected value is -1, so the sentinel
    // cannot be confused with a real result.
    constexpr float kept = -1.0f;
    struct Case
    {
        const char* id;
        const char* text;
        float value; // range units, or `kept`
    };
    // Accepted numbers are in the musical unit, not the range index. Step size "16" gives 14
    // because 2 steps is 0, "-7" semitones gives 5 because -12 is 0, and channel "5" gives 4.
    const Case cases[] = {
        {"grid3_row1_seqstepsize", "16", 14.0f},
        {"grid3_row1_seqstepsize", "17", kept},
        {"grid3_row1_seqstepsize", "8.5", kept},
        {"grid3_midi_midich", "5", 4.0f},
        {"grid3_midi_midich", "ch 16", 15.0f},
        {"grid3_midi_midich", "Ch 17", kept},
        {"grid3_midi_midich", "0", kept},
        {"grid3_row1_scale", "dorian", 5.0f},
        {"grid3_row1_scale", "  OCTATONIC W-H ", 20.0f},
        {"grid3_row1_scale", "Lydian Dominant", kept},
        {"grid3_row1_root", "Bb", 10.0f},
        {"grid3_row1_root", "H", kept},
        {"grid3_row1_seqspd", "8", 2.0f},
        {"grid3_row1_seqspd", "3", kept},
        {"grid3_row1_seqdir", "ping-pong 1", 2.0f},
        {"grid3_row1_seqstartstep", "16", 15.0f},
        {"grid3_row1_step1oct", "-1", 0.0f},
        {"grid3_row1_step1oct", "+3 oct", kept},
        {"grid3_row1_goct", "+1", 3.0f},
        {"grid3_row1_tp", "-7", 5.0f},
        {"grid3_row1_tp", "13 st", kept},
        {"grid3_row1_knobrange", "3", 2.0f},
        {"grid3_row1_step1gate", "25", 0.25f},
        {"grid3_row1_step1gate", "120 %", kept},
        {"grid3_row1_step1tie", "on", 1.0f},
        {"grid3_row1_step1tie", "1", 1.0f},
        {"grid3_row1_step1tie", "yes please", kept},
        {"grid3_row1_step1velo", "127", 1.0f},
        {"grid3_row1_step1velo", "1-2", kept},
        {"grid3_row1_step1note", "", kept},
    };

    for (const auto& c : cases)
    {
        auto& param = parameter (p, c.id);
        // Gives the parameter a known current value before each case, so a rejected text shows up
        // as that value instead of whatever the previous case left.
        param.setValue (0.5f); // a value no case above asks for
        // For a rejected case, the expected result is the current value, normalised 0.5, expressed
        // in range units.
        const auto expected = c.value == kept ? param.convertFrom0to1 (0.5f) : c.value;
        // EXPECT_FLOAT_EQ allows a few units of rounding, unlike the exact comparison in the first
        // test.
        EXPECT_FLOAT_EQ (valueFor (param, c.text), expected) << c.id << " from \"" << c.text << "\"";
    }
}

// Covers every parameter a host sees. None may carry a unit label, exactly the parameters in the
// table are discrete, and each of those gives one distinct text per step.
TEST (ParameterText, HostsStepThroughEveryWholeValueAndSeeNoUnitLabels)
{
    TrellixAudioProcessor p;
    struct Stepped
    {
        const char* id;
        // The count getNumSteps must report. For example, root has 13: twelve notes plus "C +1
        // oct".
        int steps;
        bool boolean;
    };
    const Stepped stepped[] = {
        {"grid3_row1_step9oct", 4, false},      {"grid3_row1_step9tie", 2, true}, {"grid3_row1_step9mute", 2, true},
        {"grid3_row1_seqdir", 7, false},        {"grid3_row1_seqspd", 6, false},  {"grid3_row1_seqstepsize", 15, false},
        {"grid3_row1_seqstartstep", 16, false}, {"grid3_row1_root", 13, false},   {"grid3_row1_scale", 22, false},
        {"grid3_row1_knobrange", 5, false},     {"grid3_row1_goct", 5, false},    {"grid3_row1_tp", 25, false},
        {"grid3_swing_timesig", 4, false},      {"grid3_midi_midich", 16, false},
        {"grid3_key_mode", 3, false},           {"grid3_key_reference", 128, false}, {"grid3_key_transpose", 2, false},
        {"grid3_key_latch", 3, false},          {"grid3_midi_thru", 2, true},
        {"grid3_follow_song", 2, true},         {"grid3_pattern", 8, false},      {"grid3_pattern_switch_at", 4, false},
        {"grid3_pattern_chain", 4, false},      {"grid3_pattern_keys", 129, false},
    };

    // Walks all host parameters, not just the table, so a discrete parameter left out of the table
    // fails the isDiscrete check.
    for (auto* hostParameter : p.getParameters())
    {
        auto& param = *dynamic_cast<juce::RangedAudioParameter*> (hostParameter);
        EXPECT_EQ (param.getLabel(), "") << param.paramID;

        // Step parameters are listed once, as step 9.
        auto key = param.paramID;
        // substring (15) skips the 15 characters of "grid3_row1_step", and the leading digits are
        // then stripped. For example, "grid3_row1_step12oct" becomes "oct" and maps to
        // "grid3_row1_step9oct".
        if (key.startsWith ("grid3_row1_step"))
            key = "grid3_row1_step9" + key.substring (15).trimCharactersAtStart ("0123456789");

        // A parameter with no entry in the table, such as step velocity, must report that it is
        // not discrete.
        const auto* entry = std::find_if (std::begin (stepped), std::end (stepped), [&] (const Stepped& s) { return key == s.id; });
        const bool isStepped = entry != std::end (stepped);
        EXPECT_EQ (param.isDiscrete(), isStepped) << param.paramID;
        if (!isStepped)
            continue;

        EXPECT_EQ (param.getNumSteps(), entry->steps) << param.paramID;
        EXPECT_EQ (param.isBoolean(), entry->boolean) << param.paramID;

        // A host stepping through the parameter sends k / (steps - 1); each step must land
        // on a value of its own, which shows as a text of its own.
        std::set<juce::String> texts;
        // Sends the normalised values a host uses when stepping. For the 6 steps of seqspd these
        // are 0, 0.2, … 1.0, and each must reach its own value.
        for (int k = 0; k < entry->steps; ++k)
            texts.insert (param.getText ((float)(k / (double)(entry->steps - 1)), 0));
        // The set drops duplicate texts, so a size below the step count means two host steps
        // landed on the same value.
        EXPECT_EQ ((int)texts.size(), entry->steps) << param.paramID;
    }

    auto& scale = parameter (p, "grid3_row1_scale");
    // Steps through the 22 scale values the way a host does and checks that their names match
    // scaleMenu in order.
    for (int k = 0; k < 22; ++k)
        EXPECT_EQ (scale.getText ((float)(k / 21.0), 0).toStdString(), scaleMenu[k]);
}
} // namespace
