/*
 * Converts parameter values to display text and back, per value kind. A table indexed by ValueKind
 * gives each kind a format, a step count, a name list, an offset and a prefix and unit; toText and
 * fromText both switch on that format, so what one writes the other reads. The parsing helpers
 * accept only plain decimal numbers and strip an optional prefix or unit, and note names go
 * through noteName and noteNumberFromName, where 60 is "C5".
 */
#include "plugin/ParameterText.h"

#include "engine/ScaleTables.h"
#include "engine/SwingWarp.h"

#include <array>
#include <cmath>

namespace trellix::parameterText
{
namespace
{
// Picks the branch in both toText and fromText, so a new format needs a case in each switch.
enum class Format
{
    plain,            // the number itself
    percentRounded,   // 0..1 as a whole percent
    percentTruncated, // 0..1 as the whole percent the engine truncates it to
    velocityByte,     // 0..1 as 0..127
    octaves,          // value - 1 octaves, fractions kept
    onOff,            // "On" for anything above 0
    names,            // one name per whole value
    counted,          // truncated value + offset, between a prefix and a unit
    note,             // a note number by name
    noteOrOff,        // 0 "Off", n the note n - 1 by name
};

struct KindEntry
{
    Format format;
    int steps; // values a host steps through, 0 = continuous
    const char* const* names = nullptr;
    int numNames = 0;
    // Added to the truncated value for display and subtracted when parsing: stepSize with offset 2
    // shows value 0 as "2 steps".
    int offset = 0;
    const char* prefix = "";
    const char* unit = "";
    // Puts "+" before positive counted numbers: transpose value 15 with offset -12 shows "+3 st".
    bool signedNumber = false;
};

constexpr const char* directionNames[] = {"Forward", "Backward", "Ping-pong 1", "Ping-pong 2", "Random", "Random walk",
                                          // code 6 plays the first step over and over
                                          "Step 1 only"};
constexpr const char* speedNames[] = {"1/32", "1/16", "1/8", "1/4", "1/2", "1/1"};
// 12 is a root one octave up, not a pitch class.
constexpr const char* rootNames[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B", "C +1 oct"};
constexpr const char* onOffNames[] = {"Off", "On"};
constexpr const char* keyModeNames[] = {"Off", "Transpose", "Trigger"};
constexpr const char* keyTransposeNames[] = {"Chromatic", "In Scale"};
constexpr const char* latchNames[] = {"Off", "On", "Pedal"};
constexpr const char* patternSlotNames[] = {"A", "B", "C", "D", "E", "F", "G", "H"};
constexpr const char* switchAtNames[] = {"Next Step", "Next Beat", "Next Bar", "End of Pattern"};
constexpr const char* chainNames[] = {"Off", "A-B", "A-D", "A-H"};
constexpr const char* pitchClassNames[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

// Built once, on the first call, from scaleName, so the table in entryFor can point at an array
// that lives as long as the program.
const char* const* scaleNames()
{
    static const auto names = []
    {
        std::array<const char*, numScales> list{};
        for (int i = 0; i < numScales; ++i)
            list[(size_t)i] = scaleName (i);
        return list;
    }();
    return names.data();
}

// The length of a name array as an int, usable inside the table's initialiser.
template <size_t n> constexpr int count (const char* const (&)[n])
{
    return (int)n;
}

const KindEntry& entryFor (ValueKind kind)
{
    // Rows are found by the enum's value, so they must stay in ValueKind order; the static_assert
    // below checks only their count. Transpose's 25 steps with offset -12 run from "-12 st" at 0
    // to "+12 st" at 24.
    static const KindEntry table[] = {
        /* unused */ {Format::plain, 0},
        /* notePosition */ {Format::percentRounded, 0},
        /* octave */ {Format::octaves, 4},
        /* velocity */ {Format::velocityByte, 0},
        /* gate */ {Format::percentRounded, 0},
        /* probability */ {Format::percentTruncated, 0},
        /* onOff */ {Format::onOff, 2, onOffNames, count (onOffNames)},
        /* direction */ {Format::names, 7, directionNames, count (directionNames)},
        /* speed */ {Format::names, 6, speedNames, count (speedNames)},
        /* stepSize */ {Format::counted, 15, nullptr, 0, 2, "", " steps"},
        /* startStep */ {Format::counted, 16, nullptr, 0, 1},
        /* root */ {Format::names, 13, rootNames, count (rootNames)},
        /* scale */ {Format::names, numScales, scaleNames(), numScales},
        /* knobRange */ {Format::counted, 5, nullptr, 0, 1, "", " oct"},
        /* globalOctave */ {Format::counted, 5, nullptr, 0, -2, "", " oct", true},
        /* transpose */ {Format::counted, 25, nullptr, 0, -12, "", " st", true},
        /* swingTimeSig */ {Format::names, 4, SwingWarp::gridNames, count (SwingWarp::gridNames)},
        /* swingAmount */ {Format::percentRounded, 0},
        /* midiChannel */ {Format::counted, 16, nullptr, 0, 1, "Ch "},
        /* keyMode */ {Format::names, 3, keyModeNames, count (keyModeNames)},
        /* keyNote */ {Format::note, 128},
        /* keyTranspose */ {Format::names, 2, keyTransposeNames, count (keyTransposeNames)},
        /* latch */ {Format::names, 3, latchNames, count (latchNames)},
        /* patternSlot */ {Format::names, 8, patternSlotNames, count (patternSlotNames)},
        /* switchAt */ {Format::names, 4, switchAtNames, count (switchAtNames)},
        /* chain */ {Format::names, 4, chainNames, count (chainNames)},
        /* noteOrOff */ {Format::noteOrOff, 129},
    };
    static_assert (std::size (table) == (size_t)ValueKind::noteOrOff + 1, "one entry per kind");
    return table[(size_t)kind];
}

// Zero and negative numbers get no added sign; a negative one carries its own minus.
juce::String signedText (int n, bool withSign)
{
    return (withSign && n > 0 ? "+" : "") + juce::String (n);
}

juce::String octaveText (float octaves)
{
    if (octaves == std::round (octaves))
        return signedText ((int)octaves, true) + " oct";

    // Fractions keep two decimals with trailing zeros and the point trimmed: 0.5 gives "0.50",
    // then "+0.5 oct".
    auto text = juce::String (octaves, 2).trimCharactersAtEnd ("0").trimCharactersAtEnd (".");
    return (octaves > 0 ? "+" : "") + text + " oct";
}

// A plain decimal number, optionally signed; nothing for any other text.
std::optional<double> parseNumber (juce::String text)
{
    text = text.trim();
    if (text.startsWithChar ('+'))
        text = text.substring (1);

    // Rejects text with no digit, any other character, a minus anywhere but first, or more than
    // one point: "-1.5" passes, "1-2" and "1.2.3" do not.
    const bool wellFormed = text.containsAnyOf ("0123456789") && text.containsOnly ("-.0123456789") && text.lastIndexOfChar ('-') <= 0 &&
                            text.indexOfChar ('.') == text.lastIndexOfChar ('.');
    if (!wellFormed)
        return {};
    return text.getDoubleValue();
}

std::optional<int> parseWholeNumber (const juce::String& text)
{
    const auto number = parseNumber (text);
    // Fractions and magnitudes over a million give nothing, which keeps the int cast in range.
    if (!number || *number != std::floor (*number) || std::abs (*number) > 1.0e6)
        return {};
    return (int)*number;
}

// The text without a leading prefix and a trailing unit, each only if present.
juce::String withoutAffixes (juce::String text, const juce::String& prefix, const juce::String& unit)
{
    text = text.trim();
    // Prefix and unit are matched trimmed and ignoring case, so "ch 5" and "5st" both leave "5".
    if (prefix.trim().isNotEmpty() && text.startsWithIgnoreCase (prefix.trim()))
        text = text.substring (prefix.trim().length());
    if (unit.trim().isNotEmpty() && text.endsWithIgnoreCase (unit.trim()))
        text = text.dropLastCharacters (unit.trim().length());
    return text.trim();
}

std::optional<float> nameToValue (const KindEntry& entry, ValueKind kind, const juce::String& text)
{
    // A name matches the whole trimmed text, ignoring case, and stands for its index.
    const auto wanted = text.trim();
    for (int i = 0; i < entry.numNames; ++i)
        if (wanted.equalsIgnoreCase (entry.names[i]))
            return (float)i;

    // A bare denominator is rewritten as "1/n" and looked up by name: "16" gives 1, "3" finds no
    // name and gives nothing.
    if (kind == ValueKind::speed)
        if (const auto denominator = parseWholeNumber (wanted)) // "16" for 1/16
            return nameToValue (entry, kind, "1/" + juce::String (*denominator));

    if (kind == ValueKind::root)
    {
        // Flat spellings map to the sharps' indices: "Bb" gives 10, as "A#" does.
        constexpr const char* flats[] = {"Db", "Eb", "Gb", "Ab", "Bb"};
        constexpr int flatValues[] = {1, 3, 6, 8, 10};
        for (size_t i = 0; i < std::size (flats); ++i)
            if (wanted.equalsIgnoreCase (flats[i]))
                return (float)flatValues[i];
    }
    return {};
}

std::optional<float> percentToValue (const juce::String& text)
{
    // The "%" is optional, so "50" and "50 %" both give 0.5; nothing is clamped here.
    if (const auto percent = parseNumber (withoutAffixes (text, {}, "%")))
        return (float)(*percent / 100.0);
    return {};
}
} // namespace

int numSteps (ValueKind kind) noexcept
{
    return entryFor (kind).steps;
}

bool isBoolean (ValueKind kind) noexcept
{
    return kind == ValueKind::onOff;
}

juce::String toText (ValueKind kind, float value)
{
    const auto& entry = entryFor (kind);

    // A host can hand any float to a parameter; only finite, moderate ones convert to int.
    if (!std::isfinite (value))
        value = 0.0f;
    // Clamping before the cast keeps it defined; the cast truncates toward zero, so 2.9 names
    // entry 2.
    value = juce::jlimit (-1.0e6f, 1.0e6f, value);
    const int whole = (int)value; // the engine truncates whole-number settings

    switch (entry.format)
    {
        case Format::plain:
            return juce::String (value, 2);
        case Format::percentRounded:
            return juce::String (juce::roundToInt (100.0f * value)) + " %";
        case Format::percentTruncated:
            return juce::String ((int)(100.0f * value)) + " %";
        case Format::velocityByte:
            // Clamped to 0..1 first, so a stray value still shows a byte from 0 to 127.
            return juce::String (juce::roundToInt (127.0f * juce::jlimit (0.0f, 1.0f, value)));
        case Format::octaves:
            return octaveText (value - 1.0f);
        case Format::onOff:
            return onOffNames[value > 0.0f ? 1 : 0];
        case Format::names:
            // The index is clamped, so values past either end show the first or the last name.
            return entry.names[juce::jlimit (0, entry.numNames - 1, whole)];
        case Format::counted:
            return entry.prefix + signedText (whole + entry.offset, entry.signedNumber) + entry.unit;
        case Format::note:
            return noteName (juce::jlimit (0, 127, whole));
        case Format::noteOrOff:
            // Value 61 shows note 60, "C5"; anything at or below 0 shows "Off".
            return whole <= 0 ? juce::String ("Off") : noteName (juce::jlimit (0, 127, whole - 1));
    }
    return {};
}

std::optional<float> fromText (ValueKind kind, const juce::String& text)
{
    const auto& entry = entryFor (kind);

    switch (entry.format)
    {
        case Format::plain:
            if (const auto number = parseNumber (text))
                return (float)*number;
            return {};
        case Format::percentRounded:
            return percentToValue (text);
        case Format::percentTruncated:
            // The typed percent is rounded, then the value is nudged up one float at a time until
            // truncating 100 times it gives that percent again, since percent / 100 can land just
            // under it in float arithmetic.
            if (const auto value = percentToValue (text))
            {
                // Land on a value the engine truncates back to the same whole percent.
                const auto percent = std::round (100.0f * *value);
                auto result = percent / 100.0f;
                while ((int)(100.0f * result) < (int)percent)
                    result = std::nextafter (result, 2.0f);
                return result;
            }
            return {};
        case Format::velocityByte:
            // A byte number is divided by 127 unclamped; the caller checks it against the range.
            if (const auto byte = parseNumber (text))
                return (float)(*byte / 127.0);
            return {};
        case Format::octaves:
            // Octaves are shown as value minus one, so "+1 oct" parses back to 2.
            if (const auto octaves = parseNumber (withoutAffixes (text, {}, "oct")))
                return (float)(*octaves + 1.0);
            return {};
        case Format::onOff:
            // Accepts 0 or 1 as numbers, else the names "Off" and "On".
            if (const auto number = parseWholeNumber (text); number && (*number == 0 || *number == 1))
                return (float)*number;
            return nameToValue (entry, kind, text);
        case Format::names:
            return nameToValue (entry, kind, text);
        case Format::counted:
            // Subtracting the offset undoes the display: "+3 st" for transpose gives 15.
            if (const auto number = parseWholeNumber (withoutAffixes (text, entry.prefix, entry.unit)))
                return (float)(*number - entry.offset);
            return {};
        case Format::note:
            if (const auto number = noteNumberFromName (text))
                return (float)*number;
            // A name is tried first, then a plain note number.
            if (const auto number = parseWholeNumber (text))
                return (float)*number;
            return {};
        case Format::noteOrOff:
            if (text.trim().equalsIgnoreCase ("Off"))
                return 0.0f;
            // "C5" gives 61, one past the note, as 0 is "Off"; plain numbers are not accepted for
            // this format.
            if (const auto number = noteNumberFromName (text))
                return (float)(*number + 1);
            return {};
    }
    return {};
}

juce::String noteName (int noteNumber)
{
    // The double modulo keeps the pitch class in 0..11 for negative numbers, and the octave is
    // then an exact division: note -1 is "B-1", note 0 "C0".
    const int pitchClass = ((noteNumber % 12) + 12) % 12;
    return pitchClassNames[pitchClass] + juce::String ((noteNumber - pitchClass) / 12);
}

// "C5", "c#5", "Db5": a pitch class (sharp or flat) and a whole octave; nothing else.
std::optional<int> noteNumberFromName (const juce::String& text)
{
    const auto t = text.trim();
    if (t.isEmpty())
        return {};

    // Indexed by the letter minus 'A'.
    constexpr int letterClasses[] = {9, 11, 0, 2, 4, 5, 7}; // A..G
    const auto letter = juce::CharacterFunctions::toUpperCase (t[0]);
    if (letter < 'A' || letter > 'G')
        return {};

    int pitchClass = letterClasses[letter - 'A'];
    auto rest = t.substring (1);
    // A sharp or flat can push the class to 12 or -1, crossing the octave: "B#4" gives 60 and
    // "Cb5" gives 59.
    if (rest.startsWithChar ('#'))
        ++pitchClass, rest = rest.substring (1);
    else if (rest.startsWithChar ('b'))
        --pitchClass, rest = rest.substring (1);

    const auto octave = parseWholeNumber (rest);
    // An octave written with "+" is refused although parseWholeNumber would accept it; a minus is
    // allowed, so "C-1" gives -12.
    if (!octave || rest.startsWithChar ('+'))
        return {};
    return 12 * *octave + pitchClass;
}
} // namespace trellix::parameterText
