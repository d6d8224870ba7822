/*
 * Checks the processor's parameter set as a host sees it (ids, names, ranges, defaults and index
 * order), then the index-based getters and setters, initialization, listener notification,
 * truncation of whole-number settings and NaN handling. Each test builds its own
 * TrellixAudioProcessor, so no state carries from one test to the next. The host's parameter list
 * and parameterIndexList are checked against the same expectations and must agree position by
 * position.
 */
#include "support/ProcessorDriver.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{
using namespace trellix::test;
namespace ids = trellix::ids;

TEST (ParameterSet, HostSeesAllParametersInIndexOrderWithTheirDefaults)
{
    TrellixAudioProcessor p;
    const auto& hostParameters = p.getParameters();
    // Both lists must hold exactly numParameters entries, because every later lookup indexes
    // straight into them.
    ASSERT_EQ (hostParameters.size(), ids::numParameters);
    ASSERT_EQ (p.parameterIndexList.size(), ids::numParameters);

    struct Expected
    {
        int index;
        const char* id;
        const char* name;
        float start, end, defaultValue;
    };
    // The table is sparse: index 2 and most step parameters are left out here, and the loop
    // further down covers every step id.
    const Expected table[] = {
        {0, "dummy1", "Dummy1", 0, 1, 1},
        {1, "mainmode_grid3", "Main Mode GRID3", 0, 1, 0},
        {3, "grid3_row1_step1note", "GRID3 Row1 Step1 Note", 0, 1, 0},
        {4, "grid3_row1_step1oct", "GRID3 Row1 Step1 Oct", 0, 3, 1},
        {5, "grid3_row1_step1velo", "GRID3 Row1 Step1 Velo", 0, 1, 0.79f},
        {6, "grid3_row1_step1gate", "GRID3 Row1 Step1 Gate", 0, 1, 0.5f},
        {7, "grid3_row1_step1prob", "GRID3 Row1 Step1 Prob", 0, 1, 1},
        {8, "grid3_row1_step1tie", "GRID3 Row1 Step1 Tie", 0, 1, 0},
        {9, "grid3_row1_step1mute", "GRID3 Row1 Step1 Mute", 0, 1, 0},
        {108, "grid3_row1_step16note", "GRID3 Row1 Step16 Note", 0, 1, 0},
        {114, "grid3_row1_step16mute", "GRID3 Row1 Step16 Mute", 0, 1, 0},
        {115, "grid3_row1_seqdir", "GRID3 Row1 SEQ Direction", 0, 6, 0},
        {116, "grid3_row1_seqspd", "GRID3 Row1 SEQ Speed", 0, 5, 1},
        {117, "grid3_row1_seqstepsize", "GRID3 Row1 SEQ Step Size", 0, 14, 14},
        {118, "grid3_row1_seqstartstep", "GRID3 Row1 SEQ Start Step", 0, 15, 0},
        {119, "grid3_row1_root", "GRID3 Row1 Root", 0, 12, 0},
        {120, "grid3_row1_scale", "GRID3 Row1 Scale", 0, 22, 0},
        {121, "grid3_row1_knobrange", "GRID3 Row1 Knob Range", 0, 4, 0},
        {122, "grid3_row1_goct", "GRID3 Row1 Goct", 0, 4, 2},
        {123, "grid3_row1_tp", "GRID3 Row1 TP", 0, 24, 12},
        {124, "grid3_swing_timesig", "GRID3 Swing Time Sig", 0, 3, 2},
        {125, "grid3_swing_amount", "GRID3 Swing Amount", 0, 1, 0},
        {126, "grid3_midi_midich", "GRID3 Midi OutCh", 0, 15, 0},
    };

    // Parameters added later come after the first 127, in the order they were added.
    const auto indexOf = [&] (const char* id) { return p.parameterIndexList.indexOf (id); };
    // The index comes from a lookup by id, so a missing id gives -1, which the ASSERT_GE in the
    // loop catches before the list is indexed.
    const Expected added[] = {
        {indexOf (ids::followSong), "grid3_follow_song", "Follow Song", 0, 1, 0},
    };
    EXPECT_GT (indexOf (ids::followSong), 126);

    // The lambda is called at once and joins both tables into one vector, so a single loop checks
    // them all.
    for (const auto& e : [&]
         {
             std::vector<Expected> all (std::begin (table), std::end (table));
             all.insert (all.end(), std::begin (added), std::end (added));
             return all;
         }())
    {
        ASSERT_GE (e.index, 0) << e.id;
        // A null result means the entry is not a RangedAudioParameter, and the range checks below
        // could not run on it.
        auto* hostParameter = dynamic_cast<juce::RangedAudioParameter*> (hostParameters[e.index]);
        ASSERT_NE (hostParameter, nullptr);
        EXPECT_EQ (hostParameter->paramID, e.id);
        EXPECT_EQ (p.parameterIndexList[e.index], e.id);
        EXPECT_EQ (hostParameter->getName (100), e.name);
        EXPECT_EQ (hostParameter->getNormalisableRange().start, e.start) << e.id;
        EXPECT_EQ (hostParameter->getNormalisableRange().end, e.end) << e.id;
        // Table defaults are in the parameter's own range, while getDefaultValue is normalised.
        // For example, oct has range 0..3 and default 1, which is 1/3 normalised, and
        // convertFrom0to1 maps it back to 1.
        EXPECT_FLOAT_EQ (hostParameter->convertFrom0to1 (hostParameter->getDefaultValue()), e.defaultValue) << e.id;
        // A freshly built processor must already hold every default.
        EXPECT_FLOAT_EQ (hostParameter->getValue(), hostParameter->getDefaultValue()) << e.id;
    }

    // Step ids are the step number followed by the kind word. For example, step 16 with kind
    // "note" gives grid3_row1_step16note, which the table expects at index 108.
    for (int step = 1; step <= 16; ++step)
        for (int k = 0; k < ids::numStepKinds; ++k)
            EXPECT_EQ (p.parameterIndexList[ids::stepParameterIndex (step, k)],
                       "grid3_row1_step" + juce::String (step) + ids::stepKinds[k].word);

    // The keyboard settings follow the MIDI channel, in this order; hosts step through
    // their choices (the reference through all 128 notes).
    const struct
    {
        const char* id;
        const char* name;
        float end, defaultValue;
        int hostSteps;
        const char* defaultText;
    } keyboard[] = {
        {"grid3_key_mode", "Key Mode", 2, 0, 3, "Off"},
        {"grid3_key_reference", "Key Reference", 127, 60, 128, "C5"},
        {"grid3_key_transpose", "Key Transpose", 1, 0, 2, "Chromatic"},
        {"grid3_key_latch", "Latch", 2, 0, 3, "Off"},
        {"grid3_midi_thru", "MIDI Thru", 1, 0, 2, "Off"},
    };
    // The five keyboard settings must sit at consecutive indices right after the MIDI out channel.
    // The index starts at that channel and is raised before each check.
    int index = p.parameterIndexList.indexOf ("grid3_midi_midich");
    for (const auto& e : keyboard)
    {
        ++index;
        auto* hostParameter = dynamic_cast<juce::RangedAudioParameter*> (hostParameters[index]);
        ASSERT_NE (hostParameter, nullptr);
        EXPECT_EQ (hostParameter->paramID, e.id);
        EXPECT_EQ (hostParameter->getName (100), e.name);
        EXPECT_EQ (hostParameter->getNormalisableRange().start, 0.0f) << e.id;
        EXPECT_EQ (hostParameter->getNormalisableRange().end, e.end) << e.id;
        EXPECT_FLOAT_EQ (hostParameter->convertFrom0to1 (hostParameter->getDefaultValue()), e.defaultValue) << e.id;
        // For these choices, the step count is the top of the range plus one. For example, the
        // reference runs 0..127, which gives 128 steps.
        EXPECT_EQ (hostParameter->getNumSteps(), e.hostSteps) << e.id;
        EXPECT_TRUE (hostParameter->isAutomatable()) << e.id;
        EXPECT_EQ (hostParameter->getCurrentValueAsText(), e.defaultText) << e.id;
    }
}

TEST (ParameterSet, NormalisedDefaultsAndIndexOperations)
{
    TrellixAudioProcessor p;
    // Normalised defaults: oct 1 of 0..3 gives 1/3, step size 14 of 0..14 gives 1, goct 2 of 0..4
    // gives 0.5, and TP 12 of 0..24 gives 0.5.
    EXPECT_FLOAT_EQ (p.getDefaultByIndex (4), 1.0f / 3.0f); // oct
    EXPECT_FLOAT_EQ (p.getDefaultByIndex (117), 1.0f);      // step size
    EXPECT_FLOAT_EQ (p.getDefaultByIndex (122), 0.5f);      // goct
    EXPECT_FLOAT_EQ (p.getDefaultByIndex (123), 0.5f);      // transpose

    // setParameterByIndex takes normalised values, so 2.0 on the MIDI out channel at index 126 is
    // held at 1.0, and the NaN that follows leaves that 1.0 in place.
    p.setParameterByIndex (126, 2.0f); // clamped
    EXPECT_FLOAT_EQ (p.getValueByIndex (126), 1.0f);
    p.setParameterByIndex (126, std::numeric_limits<float>::quiet_NaN()); // ignored
    EXPECT_FLOAT_EQ (p.getValueByIndex (126), 1.0f);
    // Indices one past the end, and negative ones, read as 0 instead of failing.
    EXPECT_EQ (p.getValueByIndex (ids::numParameters), 0.0f);
    EXPECT_EQ (p.getValueByIndex (-1), 0.0f);
}

TEST (ParameterSet, InitializeAllResetsEverythingButTheMidiChannelAndTheSettingsAfterIt)
{
    TrellixAudioProcessor p;
    // Every parameter is first set to 0.37, so any parameter that initialization leaves alone
    // still reads 0.37 afterwards.
    for (int i = 0; i < ids::numParameters; ++i)
        p.setParameterByIndex (i, 0.37f);
    p.getRandomSeed().set (4711);

    p.initializeAllParameters();

    for (int i = 3; i < 126; ++i)
        EXPECT_FLOAT_EQ (p.getValueByIndex (i), p.getDefaultByIndex (i)) << p.parameterIndexList[i];
    // The first three parameters, the MIDI out channel and Follow Song keep their values through
    // initialization, and so do the random seed and the keyboard settings checked below.
    for (int i : {0, 1, 2, 126, p.parameterIndexList.indexOf (ids::followSong)})
        EXPECT_FLOAT_EQ (p.getValueByIndex (i), 0.37f) << p.parameterIndexList[i];
    for (const auto* id : {ids::keyMode, ids::keyReference, ids::keyTranspose, ids::keyLatch, ids::midiThru})
        EXPECT_FLOAT_EQ (p.getValueByIndex (p.parameterIndexList.indexOf (id)), 0.37f) << id;
    EXPECT_EQ (p.getRandomSeed().get(), 4711u);
}

// Counts the tree's listener calls for one parameter.
struct CountingListener : juce::AudioProcessorValueTreeState::Listener
{
    // Each call is counted, whatever the id or value passed.
    void parameterChanged (const juce::String&, float) override { ++calls; }
    int calls = 0;
};

TEST (ParameterSet, SettingTheValueAParameterAlreadyHoldsNotifiesNobody)
{
    TrellixAudioProcessor p;
    CountingListener listener;
    p.parameters->addParameterListener ("grid3_row1_step3gate", &listener);

    // A parameter that has never notified does so once, even for its current value.
    const int gate3 = ids::stepParameterIndex (3, ids::kindGate);
    p.setParameterByIndex (gate3, 0.25f);
    EXPECT_EQ (listener.calls, 1);
    p.setParameterByIndex (gate3, 0.25f);
    EXPECT_EQ (listener.calls, 1);
    // A value that differs from the one held notifies again.
    p.setParameterByIndex (gate3, 0.5f);
    EXPECT_EQ (listener.calls, 2);

    // The listener is destroyed before the processor, since locals are destroyed in reverse order,
    // so it must be removed first or the tree would keep a dangling pointer.
    p.parameters->removeParameterListener ("grid3_row1_step3gate", &listener);
}

TEST (ParameterSet, WholeNumberSettingsTruncate)
{
    TrellixAudioProcessor p;
    auto& engine = p.getEngine();

    // Step size 14.9 truncates to 14, and the order then holds 16 steps, which is the value plus
    // two. Both 0 and 0.99 truncate to 0, which gives 2.
    setParameter (p, ids::seqStepSize, 14.9f);
    EXPECT_EQ (engine.getStepOrder().getSize(), 16);
    setParameter (p, ids::seqStepSize, 0.0f);
    EXPECT_EQ (engine.getStepOrder().getSize(), 2);
    setParameter (p, ids::seqStepSize, 0.99f);
    EXPECT_EQ (engine.getStepOrder().getSize(), 2);

    // 15.5 truncates to 15, which is channel 16; 0 is channel 1.
    setParameter (p, ids::midiChannel, 15.5f);
    EXPECT_EQ (engine.getMidiChannel(), 16);
    setParameter (p, ids::midiChannel, 0.0f);
    EXPECT_EQ (engine.getMidiChannel(), 1);

    // 3.7 truncates to 3, and knobRangeSteps reads one more than that.
    setParameter (p, ids::knobRange, 3.7f);
    EXPECT_EQ (p.knobRangeSteps.load(), 4);

    setParameter (p, ids::scale, 22.0f); // top of the range: the last table
    EXPECT_EQ (engine.getNoteRowData().getScale(), 21);
}

// A host may write any float, NaN included, straight into a parameter; the engine keeps
// the last number it had.
TEST (ParameterSet, ANaNFromTheHostNeverReachesTheEngine)
{
    TrellixAudioProcessor p;
    auto& engine = p.getEngine();
    const int velo = ids::stepParameterIndex (1, ids::kindVelo);

    // setValueNotifyingHost skips setParameterByIndex and writes the NaN straight into the
    // parameters, so any guard must lie between the parameters and the engine.
    p.getParameterByIndex (velo)->setValueNotifyingHost (std::numeric_limits<float>::quiet_NaN());
    p.getParameterByIndex (ids::numParameters - 1)->setValueNotifyingHost (std::numeric_limits<float>::quiet_NaN());

    // Velocity of step 1 stays at its default 0.79, and the channel stays at its default of 1.
    EXPECT_FLOAT_EQ (engine.getStepValue (ids::kindVelo, 0), 0.79f);
    EXPECT_EQ (engine.getMidiChannel(), 1);
}
} // namespace
