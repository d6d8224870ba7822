// The factory presets as the host's programs: the list, what choosing one loads, and the
// program choice hosts send around a state restore while a project loads.
#include "PresetTestSupport.h"

#include "support/WhatPlays.h"

#include "engine/SlotContents.h"
#include "plugin/FactoryPrograms.h"
#include "presets/FactoryPresets.h"

#include <algorithm>

using namespace trellix::test;
namespace ids = trellix::ids;

namespace
{
class FactoryProgramTest : public HandlerFixture
{
protected:
    // The factory presets as a user's preset folder, and the handler's menu listing of it.
    juce::StringArray menuOrder()
    {
        trellix::installFactoryPresets (presetFolder());
        handler->buildPresetMenu (presetFolder().getFullPathName());
        juce::StringArray relative;
        for (const auto& path : handler->presetPaths)
            relative.add (juce::File (path).getRelativePathFrom (presetFolder()));
        return relative;
    }

    juce::File presetFolder() const { return scratch.get().getChildFile ("Presets"); }

    ScratchFolder scratch;
};

TEST_F (FactoryProgramTest, ProgramsAreInitThenTheFactoryPresetsInMenuOrder)
{
    const auto listed = menuOrder();
    const auto& programs = trellix::factoryPrograms();

    // Every compiled-in preset has its program: a new preset file needs its entry at the
    // end of the list.
    ASSERT_EQ ((int)programs.size(), 1 + (int)trellix::factoryPresetFiles().size());
    ASSERT_EQ (processor.getNumPrograms(), 1 + listed.size());
    EXPECT_EQ (processor.getProgramName (0), "Init");
    EXPECT_EQ (processor.getCurrentProgram(), 0);

    for (int i = 0; i < listed.size(); ++i)
    {
        const auto expectedName = listed[i].upToLastOccurrenceOf (".", false, false);
        EXPECT_EQ (processor.getProgramName (i + 1), expectedName) << i;
        EXPECT_EQ (programs[(size_t)i + 1].relativePath, listed[i]) << i;
    }
}

// Choosing a program through the processor gives the very state the preset menu gives for
// the same preset (program n is menu item n), name included, and makes that program the
// current one; "Init" gives the state of a new instance.
TEST_F (FactoryProgramTest, EachProgramLoadsWhatTheMenuLoads)
{
    const auto listed = menuOrder();

    for (int i = 0; i < processor.getNumPrograms(); ++i)
    {
        TrellixAudioProcessor viaHost;
        viaHost.setCurrentProgram (processor.getNumPrograms() - 1); // something to overwrite
        viaHost.setCurrentProgram (i);
        EXPECT_EQ (viaHost.getCurrentProgram(), i);

        if (i == 0)
        {
            TrellixAudioProcessor newInstance;
            EXPECT_EQ (viaHost.buildStateXml().toString(), newInstance.buildStateXml().toString());
            continue;
        }

        handler->loadPresetById (i);
        ASSERT_EQ (processor.presetPath, presetFolder().getChildFile (listed[i - 1]).getFullPathName());
        EXPECT_EQ (viaHost.buildStateXml().toString(), processor.buildStateXml().toString()) << processor.getProgramName (i);
    }
}

// "Init" after a program with slots and a chain, and after every setting beside the pattern
// was changed (keyboard, Follow Song, Switch At, Pattern Keys, MIDI channel, the seed, the
// shown slot): the state and what plays are a new instance's.
TEST (InitProgramTest, InitIsANewInstance)
{
    const auto& programs = trellix::factoryPrograms();
    const auto acid = std::find_if (programs.begin(), programs.end(), [] (const auto& p) { return p.name == "Bass/Acid Line C Minor"; });
    ASSERT_NE (acid, programs.end());

    TrellixAudioProcessor p;
    p.setCurrentProgram ((int)(acid - programs.begin()));
    ASSERT_TRUE (p.buildStateXml().hasAttribute ("patternSlotB"));
    for (int i = ids::numOriginalParameters - 1; i < ids::numParameters; ++i)
        p.setParameterByIndex (i, p.getDefaultByIndex (i) > 0.5f ? 0.1f : 0.9f);
    p.getRandomSeed().set (777);
    p.getEngine().getSlotSwitcher().selectNow (2);
    p.getSlotController().followPlayingSlot();

    p.setCurrentProgram (0);

    TrellixAudioProcessor newInstance;
    EXPECT_EQ (p.buildStateXml().toString(), newInstance.buildStateXml().toString());
    EXPECT_EQ (p.getRandomSeed().get(), 1u);
    for (int slot = 0; slot < trellix::numPatternSlots; ++slot)
        EXPECT_EQ (p.getEngine().getPatternSlots().pattern (slot), trellix::SlotContents::defaults()) << slot;
    const auto expected = whatPlays (newInstance);
    ASSERT_FALSE (expected.empty());
    EXPECT_EQ (whatPlays (p), expected);
}

TEST_F (FactoryProgramTest, TheCurrentProgramBecomesThePresetTheArrowsStepFrom)
{
    const auto listed = menuOrder();
    processor.presetLocation.setValue (presetFolder().getFullPathName());

    processor.setCurrentProgram (3);
    EXPECT_EQ (processor.presetPath, presetFolder().getChildFile (listed[2]).getFullPathName());

    handler->presetArrowClicked (true);
    EXPECT_EQ (processor.presetPath, presetFolder().getChildFile (listed[3]).getFullPathName());
}

// The host's program choice while a project loads. The project was saved with the user's
// own pattern, made from program `savedProgram` and then edited; after each sequence the
// plug-in must hold either that pattern or the factory program named.
TEST (ProgramAroundStateRestoreTest, TheRestoredPatternSurvivesTheHostsProgramChoice)
{
    constexpr int savedProgram = 3;
    constexpr int otherProgram = 5;

    juce::MemoryBlock saved;
    {
        TrellixAudioProcessor user;
        user.setCurrentProgram (savedProgram);
        user.setParameterByIndex (20, 0.25f); // the user's own edit
        user.getStateInformation (saved);
    }

    const auto patternOf = [] (TrellixAudioProcessor& p)
    {
        auto state = p.buildStateXml();
        state.removeAttribute ("presetName");
        return state.toString();
    };
    const auto userPattern = [&]
    {
        TrellixAudioProcessor p;
        p.setStateInformation (saved.getData(), (int)saved.getSize());
        return patternOf (p);
    }();
    const auto factoryPattern = [&] (int program)
    {
        TrellixAudioProcessor p;
        p.setCurrentProgram (program);
        return patternOf (p);
    };
    ASSERT_NE (userPattern, factoryPattern (savedProgram));

    // 's' restores the saved state, a digit chooses that program.
    const struct
    {
        const char* sequence;
        int expectedFactoryProgram; // -1: the user's pattern
        int expectedCurrentProgram;
    } cases[] = {
        {"s3", -1, savedProgram},                   // state, then the program it was saved with
        {"3s", -1, savedProgram},                   // program, then state
        {"3", savedProgram, savedProgram},          // program alone
        {"s", -1, savedProgram},                    // state alone
        {"s5", otherProgram, otherProgram},         // state, then another program: the user's choice
        {"s33", savedProgram, savedProgram},        // choosing it again later reloads it
        {"s3s3", -1, savedProgram},                 // a second project load
    };

    for (const auto& c : cases)
    {
        TrellixAudioProcessor host;
        for (const char* step = c.sequence; *step != 0; ++step)
        {
            if (*step == 's')
                host.setStateInformation (saved.getData(), (int)saved.getSize());
            else
                host.setCurrentProgram (*step - '0');
        }

        const auto expected = c.expectedFactoryProgram < 0 ? userPattern : factoryPattern (c.expectedFactoryProgram);
        EXPECT_EQ (patternOf (host), expected) << c.sequence;
        EXPECT_EQ (host.getCurrentProgram(), c.expectedCurrentProgram) << c.sequence;
    }
}

// A state saved before there were programs names none: program 0 is current after it, and
// the host's choice of program 0 that follows keeps the restored pattern. A state saved with
// program 0 is byte for byte the state of old.
TEST (ProgramAroundStateRestoreTest, StatesWithoutAProgramMeanTheFirst)
{
    TrellixAudioProcessor user;
    user.setParameterByIndex (20, 0.25f);
    juce::MemoryBlock saved;
    user.getStateInformation (saved);
    ASSERT_FALSE (saved.toString().contains (trellix::programAttribute));

    TrellixAudioProcessor host;
    host.setCurrentProgram (4);
    host.setStateInformation (saved.getData(), (int)saved.getSize());
    EXPECT_EQ (host.getCurrentProgram(), 0);
    host.setCurrentProgram (0);

    EXPECT_EQ (host.buildStateXml().toString(), user.buildStateXml().toString());
}

TEST (ProgramAroundStateRestoreTest, ProgramsOutOfRangeChangeNothing)
{
    TrellixAudioProcessor host;
    host.setCurrentProgram (2);
    const auto before = host.buildStateXml().toString();

    for (int index : {-1, host.getNumPrograms(), 1000})
    {
        host.setCurrentProgram (index);
        EXPECT_EQ (host.buildStateXml().toString(), before) << index;
        EXPECT_EQ (host.getCurrentProgram(), 2) << index;
    }
}
} // namespace
