// The knobs of the settings page (knob range, global octave, transpose, swing amount) and of
// the MIDI page (output channel), used with a real mouse in a window: each drives its own
// parameter and no other in one gesture per drag, stops only on whole values while dragged
// (the swing amount moves freely), shows the value it set, and goes back to the default on a
// double-click.
#include "PanelTestSupport.h"

#include "engine/ParameterIds.h"
#include "panels/Trellix_MidiSettingPanel.h"
#include "panels/Trellix_SeqRowSettingPanelUnit.h"
#include "panels/Trellix_SeqRowSettingsPanel.h"
#include "panels/Trellix_free_ModePanel.h"

#include <cmath>

using namespace trellix::test;
namespace ids = trellix::ids;

class SettingsKnobTest : public ModePanelFixture
{
protected:
    struct Knob
    {
        const char* parameterID;
        int page;
        std::function<juce::Slider&()> find;
        bool wholeSteps = true;
    };

    Trellix_SeqRowSettingPanelUnit& unit() { return settingsTab().getRow1Unit(); }

    std::vector<Knob> knobs()
    {
        return {
            {ids::knobRange, 0, [this]() -> juce::Slider& { return unit().getKnobRangeKnob(); }},
            {ids::globalOctave, 0, [this]() -> juce::Slider& { return unit().getGoctKnob(); }},
            {ids::transpose, 0, [this]() -> juce::Slider& { return unit().getTransposeKnob(); }},
            {ids::midiChannel, 1, [this]() -> juce::Slider& { return midiTab().getChannelKnob(); }},
            {ids::swingAmount, 0, [this]() -> juce::Slider& { return settingsTab().getSwingUnit().getAmountKnob(); }, false},
        };
    }

    int indexOf (const char* id) { return processor.parameterIndexList.indexOf (id); }
};

TEST_F (SettingsKnobTest, EachKnobDrivesItsOwnParameterInWholeStepsAndOneGesturePerDrag)
{
    TRELLIX_SKIP_WITHOUT_DISPLAY();
    TestWindow window (*panel, panelWidth, panelHeight);

    for (const auto& knob : knobs())
    {
        SCOPED_TRACE (knob.parameterID);
        panel->getTabs().setCurrentTabIndex (knob.page);
        auto& slider = knob.find();
        ASSERT_TRUE (slider.isShowing());
        setFromHost (knob.parameterID, 0.0f);
        pumpMessages (30);

        auto& p = parameter (knob.parameterID);
        ParameterRecorder recorder (p);
        auto others = allParameterValues (processor);
        const auto centre = slider.getLocalBounds().getCentre().toFloat();

        // Up by small moves, as a hand drags: every value the parameter passes through is whole.
        window.drag (centre, centre - juce::Point<float> (0.0f, 120.0f), &slider, 24);
        EXPECT_GT (valueOf (knob.parameterID), 0.0f);
        ASSERT_FALSE (recorder.values.empty());
        if (knob.wholeSteps)
            for (float v : recorder.values)
            {
                const float inUnits = p.convertFrom0to1 (v);
                EXPECT_FLOAT_EQ (inUnits, std::round (inUnits)) << "passed " << inUnits;
            }
        EXPECT_EQ (slider.getValue(), (double)valueOf (knob.parameterID)) << "the knob shows what it set";
        EXPECT_EQ (recorder.gestureStarts, 1);
        EXPECT_EQ (recorder.gestureEnds, 1);

        // No other parameter moved.
        others[(size_t)indexOf (knob.parameterID)] = processor.getValueByIndex (indexOf (knob.parameterID));
        EXPECT_EQ (allParameterValues (processor), others);
    }
}

TEST_F (SettingsKnobTest, DoubleClickReturnsEachKnobToItsDefault)
{
    TRELLIX_SKIP_WITHOUT_DISPLAY();
    TestWindow window (*panel, panelWidth, panelHeight);

    for (const auto& knob : knobs())
    {
        SCOPED_TRACE (knob.parameterID);
        panel->getTabs().setCurrentTabIndex (knob.page);
        auto& slider = knob.find();
        auto& p = parameter (knob.parameterID);
        const float defaultValue = p.convertFrom0to1 (p.getDefaultValue());
        setFromHost (knob.parameterID, defaultValue > 0.0f ? 0.0f : 3.0f);
        ASSERT_TRUE (pumpUntil ([&] { return slider.getValue() != defaultValue; }, 1000));

        window.doubleClick (slider.getLocalBounds().getCentre().toFloat(), &slider);
        EXPECT_TRUE (pumpUntil ([&] { return valueOf (knob.parameterID) == defaultValue; }, 1000))
            << "at " << valueOf (knob.parameterID) << " instead of " << defaultValue;
        EXPECT_EQ (slider.getValue(), defaultValue);
    }
}
