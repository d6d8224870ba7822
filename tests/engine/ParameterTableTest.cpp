// The parameter table decides, once, what each parameter ID sets in the engine. These
// tests hold that against the IDs themselves: a step parameter's ID names its step and
// value, and every engine setting has the one parameter whose ID says so.
#include "engine/ParameterFacts.h"
#include "engine/SlotContents.h"
#include "engine/Trellix_SeqEngine.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
namespace ids = trellix::ids;
using trellix::EngineSetting;
using trellix::ParameterTable;
using trellix::SlotContents;

TEST (ParameterTable, EveryPatternParameterEditsTheSlotValueItsIdNames)
{
    const auto& table = ParameterTable::shared();
    const std::string prefix = ids::stepPrefix;
    // The four row-wide settings also map to slot values; any ID that is neither listed here nor
    // prefixed must have no slot value.
    const std::map<std::string, int> rowValues = {{ids::seqDirection, SlotContents::directionValue},
                                                  {ids::seqSpeed, SlotContents::speedValue},
                                                  {ids::seqStepSize, SlotContents::sizeValue},
                                                  {ids::seqStartStep, SlotContents::startValue}};

    Trellix_SeqEngine engine{44100.0f, 120.0f};
    // The slot is read once, and each check below compares only that slot's pattern.
    const int slot = engine.getSlotSwitcher().playingSlot();
    int patternParameters = 0;

    for (int i = 0; i < table.size(); ++i)
    {
        const auto& id = table[i].id;
        // -1 means "no slot value", which the table must report for every non-pattern parameter.
        int expected = -1;
        if (id.compare (0, prefix.size(), prefix) == 0)
        {
            // "grid3_row1_step<1..16><kind word>", read from the text.
            size_t digits = 0;
            // stoi reads the leading digits and reports their count, so the kind word starts right
            // after them: for "…step12note", number is 12, digits is 2 and word is "note", giving
            // stepValue (11, that kind).
            const int number = std::stoi (id.substr (prefix.size()), &digits);
            const auto word = id.substr (prefix.size() + digits);
            for (int k = 0; k < ids::numStepKinds; ++k)
                if (word == ids::stepKinds[k].word)
                    expected = SlotContents::stepValue (number - 1, k);
            // An unknown kind word leaves -1 and stops the test, so every step ID must name a
            // known kind.
            ASSERT_GE (expected, 0) << id;
        }
        else if (const auto row = rowValues.find (id); row != rowValues.end())
            expected = row->second;

        EXPECT_EQ (table[i].slotValue, expected) << id;
        EXPECT_EQ (table.slotValueOfParameter (i), expected) << id;
        if (expected < 0)
            continue;

        ++patternParameters;
        EXPECT_EQ (table[i].sets, EngineSetting::slotValue) << id;
        // The reverse lookup must return this same index, so parameters and slot values pair one
        // to one.
        EXPECT_EQ (table.parameterOfSlotValue (expected), i) << id;

        // The engine puts the value where the ID says, and nowhere else.
        const auto before = engine.getPatternSlots().pattern (slot);
        // The value differs from the one held, 0.25 if the slot already holds 0.5, so that the
        // write shows in the comparison.
        const float value = before.values[(size_t)expected] == 0.5f ? 0.25f : 0.5f;
        engine.applyParameter (i, value);
        auto after = before;
        after.values[(size_t)expected] = value;
        // The whole pattern is compared with only one value changed, which catches a write to any
        // other value; because before is read again each time, earlier writes carry through.
        EXPECT_EQ (engine.getPatternSlots().pattern (slot), after) << id;
    }
    // With one counted parameter per slot value, this count proves every slot value has a
    // parameter.
    EXPECT_EQ (patternParameters, SlotContents::numValues);
}

TEST (ParameterTable, EachEngineSettingHasTheOneParameterWhoseIdSaysSo)
{
    // Every ID that does not set a slot value, with the setting it must drive; three drive
    // nothing.
    const std::map<std::string, EngineSetting> cases = {
        {ids::root, EngineSetting::root},
        {ids::scale, EngineSetting::scale},
        {ids::knobRange, EngineSetting::knobRange},
        {ids::globalOctave, EngineSetting::globalOctave},
        {ids::transpose, EngineSetting::transpose},
        {ids::swingTimeSig, EngineSetting::swingTimeSig},
        {ids::swingAmount, EngineSetting::swingAmount},
        {ids::midiChannel, EngineSetting::midiChannel},
        {ids::keyMode, EngineSetting::keyMode},
        {ids::keyReference, EngineSetting::keyReference},
        {ids::keyTranspose, EngineSetting::keyTranspose},
        {ids::keyLatch, EngineSetting::keyLatch},
        {ids::midiThru, EngineSetting::midiThru},
        {ids::followSong, EngineSetting::followSong},
        {ids::pattern, EngineSetting::patternSlot},
        {ids::switchAt, EngineSetting::switchAt},
        {ids::chain, EngineSetting::chain},
        {ids::patternKeys, EngineSetting::patternKeys},
        {ids::dummy1, EngineSetting::nothing},
        {ids::mainModeGrid3, EngineSetting::nothing},
        {ids::mainModeGrid5, EngineSetting::nothing},
    };

    const auto& table = ParameterTable::shared();
    int settings = 0;
    for (int i = 0; i < table.size(); ++i)
    {
        // indexOf returns the first match, so a duplicated ID fails here.
        EXPECT_EQ (table.indexOf (table[i].id), i) << table[i].id; // IDs are unique
        if (table[i].sets == EngineSetting::slotValue)
            continue;
        ++settings;
        const auto expected = cases.find (table[i].id);
        ASSERT_NE (expected, cases.end()) << table[i].id;
        EXPECT_EQ (table[i].sets, expected->second) << table[i].id;
    }
    // IDs are unique and each counted entry matched a key, so equal counts mean every listed ID is
    // in the table.
    EXPECT_EQ (settings, (int)cases.size());
    // Step numbers stop at 16, so a 17th step's ID is not found.
    EXPECT_EQ (table.indexOf ("grid3_row1_step17note"), -1);
}
} // namespace
