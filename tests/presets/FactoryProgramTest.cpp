// The factory presets as the host's programs: the list, what choosing one loads, and the
// program choice hosts send around a state restore while a project loads.
#include "PresetTestSupport.h"

#include "plugin/FactoryPrograms.h"
#include "presets/FactoryPresets.h"

using namespace trellix::test;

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
// current one; "Init" gives what "Initialize All Param Values" gives.
TEST_F (FactoryProgramTest, EachProgramLoadsWhatTheMenuLoads)
{
    const auto listed = menuOrder();

    for (int i = 0; i < processor.getNumPrograms(); ++i)
    {
        TrellixAudioProcessor viaHost;
        viaHost.setCurrentProgram (processor.getNumPrograms() - 1); // something to overwrite
        viaHost.setCurrentProgram (i);

        if (i == 0)
        {
            handler->initializeAllParamValues();
        }
        else
        {
            handler->loadPresetById (i);
            ASSERT_EQ (processor.presetPath, presetFolder().getChildFile (listed[i - 1]).getFullPathName());
        }

        EXPECT_EQ (viaHost.buildStateXml().toString(), processor.buildStateXml().toString()) << processor.getProgramName (i);
        EXPECT_EQ (viaHost.getCurrentProgram(), i);
    }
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
