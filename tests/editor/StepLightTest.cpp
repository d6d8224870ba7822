// The step lights of a window against a running processor: the playing step is lit from
// the moment the window opens, also when that is step 1, and nothing is lit while stopped.
#include "EditorTestSupport.h"

#include "panels/Trellix_GuiElement_Row1Unit.h"
#include "panels/Trellix_Row1PanelMain.h"
#include "support/ProcessorDriver.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using namespace trellix::test;

std::set<int> litSteps (OpenEditor& editor)
{
    std::set<int> lit;
    auto& row = editor->getMainPanel().getModePanel()->getRow1Panel().getRowUnit();
    for (int i = 0; i < Trellix_GuiElement_Row1Unit::numSteps; ++i)
        if (row.getColumn (i).getKnobUnit().getLed().getToggleState())
            lit.insert (i + 1);
    return lit;
}

// A 1/16 step at 120 beats per minute and 44100 Hz, with its two extra samples.
constexpr int stepSamples = 5514;
} // namespace

TEST (StepLights, ThePlayingStepIsLitFromTheStartAndNoneWhileStopped)
{
    TrellixAudioProcessor processor;
    ProcessorDriver driver (processor);
    double ppq = 0.0;
    driver.play (512, 512, ppq); // the row sits on step 1

    OpenEditor editor (processor);
    EXPECT_EQ (litSteps (editor), std::set<int>{1});

    driver.play (stepSamples, 512, ppq);
    EXPECT_TRUE (pumpUntil ([&] { return litSteps (editor) == std::set<int>{2}; }, 1000));

    driver.stop (1, 512);
    EXPECT_TRUE (pumpUntil ([&] { return litSteps (editor).empty(); }, 1000));

    // Playing again starts the row afresh on step 1.
    driver.play (512, 512, ppq);
    EXPECT_TRUE (pumpUntil ([&] { return litSteps (editor) == std::set<int>{1}; }, 1000));

    // Bypassed, the row stands still too.
    driver.bypassed = true;
    driver.runBlock (512);
    EXPECT_TRUE (pumpUntil ([&] { return litSteps (editor).empty(); }, 1000));
    editor.close();

    // A window opened while stopped lights nothing.
    OpenEditor reopened (processor);
    pumpMessages (50);
    EXPECT_TRUE (litSteps (reopened).empty());
}
