/*
 * Tests how processor state is written to and read back from text. The tests cover the number text
 * used for parameter values, the attribute layout of the saved element, exact round trips, and
 * what loading does with missing, malformed or out-of-range attributes. They also cover the random
 * seed, the element tag and the parser that pulls the outer element out of a document. Most tests
 * either go through buildStateXml and applyStateXml with edits to the element in between, or
 * through the binary chunk with stateOf and applyChunk. They then compare normalised or raw
 * parameter values.
 */
#include "StateTestSupport.h"
#include "support/WhatPlays.h"

#include "engine/ParameterIds.h"
#include "state/StateText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace trellix::test;
namespace ids = trellix::ids;

namespace
{
constexpr int numParameters = ids::numParameters;
// The MIDI channel is the last parameter of the original set; the channel test below confirms it,
// where normalised 9/15 reads back as raw 9.
constexpr int midiChannelIndex = ids::numOriginalParameters - 1;

// Builds a step attribute id from the prefix, the step number and the word for the kind; following
// the defaults comment below, stepId (1, 2) is step 1's velocity, kind 1 is octave, 3 is gate and
// 0 is note.
juce::String stepId (int step, int kind)
{
    return ids::stepPrefix + juce::String (step) + ids::stepKinds[kind].word;
}

//==============================================================================
TEST (StateValueText, WritesTwentySignificantDigitsWithoutTrailingZeros)
{
    // Values are written with twenty significant digits and trailing zeros trimmed, and negative
    // zero, NaN and infinity all write "0". For example, 0.79f is not exact in binary, so its full
    // value shows; 1/3 gives 0.33333334326744079590, whose final zero is dropped, leaving 19
    // digits.
    const struct
    {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0"},
        {-0.0f, "0"},
        {1.0f, "1"},
        {0.5f, "0.5"},
        {0.79f, "0.79000002145767211914"},
        {1.0f / 3.0f, "0.3333333432674407959"},
        {0.25f, "0.25"},
        {1.0e-30f, "1.000000003171076851e-30"},
        {std::numeric_limits<float>::quiet_NaN(), "0"},
        {std::numeric_limits<float>::infinity(), "0"},
    };

    for (const auto& c : cases)
        EXPECT_EQ (trellix::formatNormalisedValue (c.value), juce::String (c.text)) << c.value;
}

// parseDecimal gives a double only when the whole text, apart from surrounding whitespace, is one
// finite decimal number. A single sign and an exponent are allowed, while a comma, trailing
// letters, the NaN and infinity words, hex floats and 1e999 (which overflows a double) are
// refused; 1e300 is accepted because it fits a double even though it exceeds a float.
TEST (StateValueText, ReadsOnlyWholeFiniteDecimalNumbers)
{
    const struct
    {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"0.79000002145767211914", 0.79000002145767211914},
        {"1", 1.0},
        {" 0.25\t", 0.25},
        {"+0.5", 0.5},
        {"-2", -2.0},
        {"5e-1", 0.5},
        {"1e300", 1e300},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"0.5abc", std::nullopt},
        {"0,5", std::nullopt},
        {"+-1", std::nullopt},
        {"nan", std::nullopt},
        {"NaN", std::nullopt},
        {"inf", std::nullopt},
        {"-infinity", std::nullopt},
        {"1e999", std::nullopt},
        {"0x1p-2", std::nullopt},
    };

    for (const auto& c : cases)
        EXPECT_EQ (trellix::parseDecimal (c.text), c.value) << "\"" << c.text << "\"";
}

//==============================================================================
TEST (StateElement, HasTheVersionTheNameAndEveryParameterInIndexOrder)
{
    TrellixAudioProcessor processor;
    const auto element = processor.buildStateXml();

    EXPECT_EQ (element.getTagName(), "TRELLIXFREE");
    EXPECT_EQ (element.getNumChildElements(), 0);
    // One attribute each for the version and the name, one per parameter, and one for the seed.
    ASSERT_EQ (element.getNumAttributes(), 3 + numParameters);
    EXPECT_EQ (element.getAttributeName (0), "pluginVersion");
    EXPECT_EQ (element.getAttributeValue (0), "1.0.1");
    EXPECT_EQ (element.getAttributeName (1), "presetName");
    EXPECT_EQ (element.getAttributeValue (1), "Preset");

    // Parameter attributes follow parameterIndexList order exactly, from attribute 2 onwards.
    for (int i = 0; i < numParameters; ++i)
        EXPECT_EQ (element.getAttributeName (2 + i), processor.parameterIndexList[i]);
    // The seed comes after every parameter, and a new processor's seed is 1.
    EXPECT_EQ (element.getAttributeName (2 + numParameters), "randomSeed");
    EXPECT_EQ (element.getAttributeValue (2 + numParameters), "1");

    // Defaults: velocity 0.79, octave 1 of 0..3, gate 0.5, note 0.
    EXPECT_EQ (element.getStringAttribute (stepId (1, 2)), "0.79000002145767211914");
    // Octave 1 of 0..3 is normalised 1/3, which as a float prints with 19 significant digits once
    // the trailing zero is trimmed.
    EXPECT_EQ (element.getStringAttribute (stepId (1, 1)), "0.3333333432674407959");
    EXPECT_EQ (element.getStringAttribute (stepId (1, 3)), "0.5");
    EXPECT_EQ (element.getStringAttribute (stepId (1, 0)), "0");
}

// Exact equality holds because twenty significant digits are more than the nine a float needs to
// come back bit for bit.
TEST (StateElement, RoundTripRestoresEveryValueExactlyAndTheName)
{
    for (const auto seed : {1, 2, 3})
    {
        TrellixAudioProcessor source;
        setDistinctValues (source, seed);
        // The name mixes characters XML must escape (&, <, >, quotes) with a newline and a tab, so
        // it tests attribute escaping both ways.
        source.presetName.setValue (juce::String::fromUTF8 ("Bass \xc3\xa9t\xc3\xa9 & <Lead> \"q\" \xf0\x9f\x8e\xb9\n\ttab"));

        TrellixAudioProcessor restored;
        restored.applyStateXml (source.buildStateXml());

        // "Pattern" is saved as the slot the pattern parameters stand for (A here): a switch
        // asked for but not played yet is not part of the state.
        for (int i = 0; i < numParameters; ++i)
            if (source.parameterIndexList[i] != ids::pattern)
                ASSERT_EQ (restored.getValueByIndex (i), source.getValueByIndex (i)) << source.parameterIndexList[i];
        // This index reads 0 whatever random value the source was given, since only the slot that
        // plays is saved.
        EXPECT_EQ (restored.getValueByIndex (ids::firstSlotParameterIndex), 0.0f);

        EXPECT_EQ (restored.presetName.toString(), source.presetName.toString());
    }
}

// A state loaded again after its pattern was copied to another slot, edited where it was and
// the copy shown: the parameters hold the state's values already and change nothing, yet
// what plays and what is saved next are what a new instance that loaded it has.
TEST (StateElement, ReloadingOverAnotherShownSlotPlaysWhatWasSaved)
{
    for (const auto seed : {1, 2, 3})
    {
        TrellixAudioProcessor source;
        setDistinctValues (source, seed);
        auto element = source.buildStateXml();
        // With keys off and no step muted, every step sounds, so whatPlays has notes to compare.
        element.setAttribute (ids::keyMode, "0"); // the pattern plays without keys, every step
        for (int step = 1; step <= ids::numSteps; ++step)
            element.setAttribute (stepId (step, ids::kindMute), "0");

        TrellixAudioProcessor restored;
        restored.applyStateXml (element);
        // Copies slot 0 into slot 1, 2 or 3 (the seed), then rewrites each step's note in the
        // shown slot, for example step 4 to 0.12.
        restored.getSlotController().copy (0);
        restored.getSlotController().paste (seed);
        for (int step = 1; step <= ids::numSteps; ++step)
            restored.setParameterByIndex (ids::stepParameterIndex (step, ids::kindNote), 0.03f * (float)step);
        // Switches playback to the pasted slot at once and makes the controller show it, before
        // the same element is loaded again.
        restored.getEngine().getSlotSwitcher().selectNow (seed);
        restored.getSlotController().followPlayingSlot();
        restored.applyStateXml (element);

        // A fresh instance that loads the element only once is the expected result, both for the
        // saved text and for the notes played.
        TrellixAudioProcessor reference;
        reference.applyStateXml (element);
        EXPECT_EQ (restored.buildStateXml().toString(), reference.buildStateXml().toString()) << seed;
        const auto expected = whatPlays (reference);
        // Guards against both sides playing nothing and so comparing equal trivially.
        ASSERT_FALSE (expected.empty()) << seed;
        EXPECT_EQ (whatPlays (restored), expected) << seed;
    }
}

// The random seed is no parameter: its whole 32-bit value travels as a whole number.
TEST (StateElement, RandomSeedTravelsWithTheStateWhole)
{
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold, so a seed routed through a
    // float would come back changed; 4294967295 is the largest 32-bit value.
    for (const std::uint32_t seed : {0u, 2u, 999999u, 16777217u, 4294967295u})
    {
        TrellixAudioProcessor source;
        source.getRandomSeed().set (seed);

        TrellixAudioProcessor restored;
        // Goes through the binary chunk, not just the element.
        applyChunk (restored, stateOf (source));
        EXPECT_EQ (restored.getRandomSeed().get(), seed);
        // The engine must receive the loaded seed as well as the seed holder.
        EXPECT_EQ (restored.getEngine().getRandomSeed(), seed);
    }
}

// A state saved before the seed existed, or holding anything but a whole number that
// fits, plays with the default seed; the parameters load as ever.
TEST (StateElement, RandomSeedTextOtherThanAWholeNumberMeansTheDefault)
{
    // Only plain digits, optionally with surrounding spaces, whose value fits 32 bits are taken.
    // Any sign (even +), exponent, trailing letters, empty text or overflow gives 1, and "0" is a
    // real seed, not a failure.
    const struct
    {
        const char* text; // nullptr: no attribute
        std::uint32_t seed;
    } cases[] = {
        {nullptr, 1},      {"77", 77},          {" 42 ", 42},       {"4294967295", 4294967295u},
        {"4294967296", 1}, {"99999999999", 1}, {"-5", 1},          {"+5", 1},
        {"12abc", 1},      {"1e3", 1},          {"", 1},            {"0", 0},
    };

    for (const auto& c : cases)
    {
        TrellixAudioProcessor source;
        // A non-default channel shows that parameters still load when the seed text is bad.
        source.setParameterByIndex (midiChannelIndex, 1.0f);
        auto element = source.buildStateXml();
        element.removeAttribute ("randomSeed");
        if (c.text != nullptr)
            element.setAttribute ("randomSeed", c.text);

        TrellixAudioProcessor processor;
        // Starts from a seed unlike every expected result, so the fallback is seen to be the
        // default and not the previous value.
        processor.getRandomSeed().set (31337);
        processor.applyStateXml (element);
        EXPECT_EQ (processor.getRandomSeed().get(), c.seed) << (c.text != nullptr ? c.text : "(none)");
        EXPECT_EQ (processor.getValueByIndex (midiChannelIndex), 1.0f);
    }
}

TEST (StateElement, MissingAttributesSetTheBottomOfEachRangeAndNewerParametersTheirDefaults)
{
    TrellixAudioProcessor processor;
    // Random values first, so the zeros checked below are not just the starting state.
    setDistinctValues (processor, 7);

    juce::XmlElement element ("TRELLIXFREE");
    element.setAttribute ("presetName", "Only a name");
    processor.applyStateXml (element);

    EXPECT_EQ (processor.presetName.toString(), "Only a name");
    // Original parameters missing from the element go to normalised 0, the bottom of their ranges.
    for (int i = 0; i < ids::numOriginalParameters; ++i)
        EXPECT_EQ (processor.getValueByIndex (i), 0.0f) << processor.parameterIndexList[i];

    // Parameters the first release did not have: a file without them was saved before they
    // existed, and plays as it did then.
    for (int i = ids::numOriginalParameters; i < numParameters; ++i)
        EXPECT_EQ (processor.getValueByIndex (i), processor.getDefaultByIndex (i)) << processor.parameterIndexList[i];
    // In raw units, the default key reference is 60 and key mode is 0.
    EXPECT_EQ (processor.parameters->getRawParameterValue (ids::keyReference)->load(), 60.0f);
    EXPECT_EQ (processor.parameters->getRawParameterValue (ids::keyMode)->load(), 0.0f);

    // In range units: step size 0 (2 steps), MIDI channel 0 (channel 1).
    EXPECT_EQ (processor.parameters->getRawParameterValue (ids::seqStepSize)->load(), 0.0f);
    EXPECT_EQ (processor.parameters->getRawParameterValue (ids::midiChannel)->load(), 0.0f);

    // A missing name gives an empty one.
    processor.applyStateXml (juce::XmlElement ("TRELLIXFREE"));
    EXPECT_EQ (processor.presetName.toString(), "");
}

TEST (StateElement, TagIsComparedWithoutRegardToCase)
{
    const struct
    {
        const char* tag;
        bool applied;
    } cases[] = {
        {"TRELLIXFREE", true}, {"trellixfree", true},   {"TrellixFree", true},
        {"TRELLIX", false},    {"TRELLIXFREE2", false}, {"TRELLIXPRO", false},
    };

    for (const auto& c : cases)
    {
        TrellixAudioProcessor processor;
        // A rejected element must leave the whole saved state as it was, not just the name.
        const auto before = stateOf (processor);

        juce::XmlElement element (c.tag);
        element.setAttribute ("presetName", "Other");
        element.setAttribute (ids::midiChannel, "1");
        processor.applyStateXml (element);

        if (c.applied)
        {
            EXPECT_EQ (processor.presetName.toString(), "Other") << c.tag;
            EXPECT_EQ (processor.getValueByIndex (midiChannelIndex), 1.0f) << c.tag;
        }
        else
        {
            EXPECT_EQ (processor.presetName.toString(), "Preset") << c.tag;
            EXPECT_EQ (stateOf (processor), before) << c.tag;
        }
    }
}

TEST (StateElement, KeyboardSettingsTravelWithTheStateAndAreReadWhenPresent)
{
    const struct
    {
        const char* id;
        float value; // in the parameter's own units
    } settings[] = {
        {ids::keyMode, 2.0f}, {ids::keyReference, 48.0f}, {ids::keyTranspose, 1.0f}, {ids::keyLatch, 2.0f}, {ids::midiThru, 1.0f},
    };

    TrellixAudioProcessor source;
    for (const auto& s : settings)
    {
        auto* parameter = source.parameters->getParameter (s.id);
        // Each setting is given in its own units and converted to the 0..1 value the host sees.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (s.value));
    }

    TrellixAudioProcessor restored;
    applyChunk (restored, stateOf (source));
    for (const auto& s : settings)
        EXPECT_EQ (restored.parameters->getRawParameterValue (s.id)->load(), s.value) << s.id;

    // A file that has them, even at the bottom of their ranges, is read as it says.
    juce::XmlElement element ("TRELLIXFREE");
    // Unlike a missing key reference, which gives the default 60, a present "0" is applied as 0.
    element.setAttribute (ids::keyReference, "0");
    restored.applyStateXml (element);
    EXPECT_EQ (restored.parameters->getRawParameterValue (ids::keyReference)->load(), 0.0f);
}

TEST (StateElement, MidiChannelTravelsWithTheState)
{
    TrellixAudioProcessor source;
    // Normalised 9/15 over a 0..15 range is raw channel 9.
    source.setParameterByIndex (midiChannelIndex, 9.0f / 15.0f);
    source.initializeAllParameters(); // leaves the channel alone

    TrellixAudioProcessor restored;
    // The restored processor starts at channel 0, so reading 9/15 afterwards can only come from
    // the chunk.
    ASSERT_EQ (restored.getValueByIndex (midiChannelIndex), 0.0f);

    const auto chunk = stateOf (source);
    applyChunk (restored, chunk);
    EXPECT_EQ (restored.getValueByIndex (midiChannelIndex), 9.0f / 15.0f);
    EXPECT_EQ (restored.parameters->getRawParameterValue (ids::midiChannel)->load(), 9.0f);
}

TEST (StateElement, ValuesThatAreNotFiniteNumbersGiveZeroAndOthersAreClamped)
{
    const struct
    {
        const char* text;
        float expected;
    } cases[] = {
        {"nan", 0.0f},     {"-nan", 0.0f},   {"inf", 0.0f},  {"-inf", 0.0f},  {"1e999", 0.0f},
        {"garbage", 0.0f}, {"", 0.0f},       {"0.5x", 0.0f}, {"1.5", 1.0f},   {"-3", 0.0f},
        {"1e300", 1.0f},   {"-1e300", 0.0f}, {"-0", 0.0f},   {"0.25", 0.25f}, {" 0.75 ", 0.75f},
    };

    const auto gate = ids::stepParameterIndex (4, ids::kindGate);

    for (const auto& c : cases)
    {
        TrellixAudioProcessor processor;
        auto element = processor.buildStateXml();
        element.setAttribute (processor.parameterIndexList[gate], c.text);
        processor.applyStateXml (element);

        const auto value = processor.getValueByIndex (gate);
        EXPECT_EQ (value, c.expected) << "\"" << c.text << "\"";
        // Rules out a stored negative zero, which compares equal to 0.
        EXPECT_FALSE (std::signbit (value)) << "\"" << c.text << "\"";
        // The raw value seen by the engine must also be finite.
        EXPECT_TRUE (std::isfinite (processor.parameters->getRawParameterValue (processor.parameterIndexList[gate])->load()));
    }
}
} // namespace

namespace
{
TEST (StateText, ReadsTheOuterElementOfCompleteDocumentsOnly)
{
    const struct
    {
        const char* text;
        const char* tag; // nullptr: refused
    } cases[] = {
        {"<A x=\"1\"/>", "A"},
        {"\xef\xbb\xbf<A/>", "A"},
        {"<?xml version=\"1.0\"?>\n<!-- note -->\n<?pi x?>\n<A/>", "A"},
        {"<A x=\"a>b\">", "A"},
        {"<A><B><C/></B></A>", "A"}, // children are not read
        {"<A/>trailing text", "A"},
        {"<A x=\"a>b\"", nullptr}, // start tag cut off
        {"<A x=\"1\" y", nullptr},
        {"<A", nullptr},
        {"<!DOCTYPE A><A/>", nullptr},
        {"<?xml version=\"1.0\"?>", nullptr},
        {"<!-- only a comment", nullptr},
        {"   ", nullptr},
        {"", nullptr},
        {"<A x=\"\xc3\x28\"/>", nullptr}, // malformed UTF-8
    };

    for (const auto& c : cases)
    {
        // Length comes from strlen, so the parser is given the exact byte count.
        const auto element = trellix::parseOuterElement (c.text, std::strlen (c.text));

        if (c.tag == nullptr)
        {
            EXPECT_EQ (element, nullptr) << c.text;
        }
        else
        {
            ASSERT_NE (element, nullptr) << c.text;
            EXPECT_EQ (element->getTagName(), c.tag) << c.text;
            // Even a source with nested elements yields an element with no children.
            EXPECT_EQ (element->getNumChildElements(), 0) << c.text;
        }
    }
}
} // namespace
