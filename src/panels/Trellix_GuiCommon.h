#pragma once

#include "lookandfeel/Trellix_LookAndFeelSet.h"
#include "panels/Trellix_WholeStepSnapSlider.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// Base of every panel and compound control of the editor. Each object has a complete
// look-and-feel set, which it hands to its children, and a fixed palette for its own
// painting. The three hooks do nothing here: a derived class that shows a value either
// triggers an async update from sliderValueChanged or polls from timerCallback, and
// rewrites its display in handleAsyncUpdate, so a burst of changes costs one redraw.
//
// The set is released after the derived class's members, so children held by owning
// pointers in a derived class are always gone before the look-and-feels they use.
class Trellix_GuiCommon : public juce::Component, public juce::AsyncUpdater, public juce::Timer, public juce::Slider::Listener
{
public:
    Trellix_GuiCommon();
    ~Trellix_GuiCommon() override;

    void handleAsyncUpdate() override {}
    void timerCallback() override {}
    void sliderValueChanged (juce::Slider*) override {}

    // The settings-page knobs: knob range and global octave 0..4, transpose 0..24.
    using SnapKnobKnobRange = Trellix_WholeStepSnapSlider<4>;
    using SnapKnobGoct = Trellix_WholeStepSnapSlider<4>;
    using SnapKnobTp = Trellix_WholeStepSnapSlider<24>;

    // Every panel normally builds its own set (25 look-and-feels). While a scope object
    // lives, panels built on the message thread use the scope's one set instead; the set
    // lives on until the last panel using it is gone. Colours a panel sets on a member of
    // the set then reach every panel of the scope, so share only where every panel that
    // touches a member sets it to the same colours.
    class SharedLookAndFeelScope
    {
    public:
        SharedLookAndFeelScope();
        ~SharedLookAndFeelScope();

    private:
        friend class Trellix_GuiCommon;
        std::shared_ptr<Trellix_LookAndFeelSet> set;
        SharedLookAndFeelScope* outer;

        JUCE_DECLARE_NON_COPYABLE (SharedLookAndFeelScope)
    };

private:
    std::shared_ptr<Trellix_LookAndFeelSet> lookAndFeelHolder; // before the reference below

protected:
    Trellix_LookAndFeelSet& lookAndFeels;

    const juce::Colour mainBackgroundColour{0xff747474};
    const juce::Colour boxOutlineColour{0xff999999};
    const juce::Colour unitBackgroundColour{0xff202020};
    const juce::Colour modeBackgroundColour{0xff232323};
    const juce::Colour panelBackgroundColour{0xffd1d1d1};
    const juce::Colour panelHighlightColour{0xffdfdfdf};
    const juce::Colour captionColour{0xff565656};

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Trellix_GuiCommon)
};
