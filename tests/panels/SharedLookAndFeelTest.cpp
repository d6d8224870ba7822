/*
 * Checks Trellix_GuiCommon::SharedLookAndFeelScope. Number boxes built while a scope object lives
 * share one look-and-feel, and boxes built outside a scope each get their own. A row unit drawn
 * with the shared set must render the same pixels as one using its own sets. The scope is a local
 * whose lifetime decides which constructions share, while the components themselves outlive it.
 */
#include "PanelTestSupport.h"

#include "panels/GuiElement_NumbBox.h"
#include "panels/Trellix_GuiElement_Row1Unit.h"

using namespace trellix::test;

using SharedLookAndFeelTest = PanelTest;

TEST_F (SharedLookAndFeelTest, PanelsBuiltInAScopeShareOneSetAndOthersOwnTheirs)
{
    // Compares the addresses of the label's look-and-feel objects, not their contents.
    auto lookAndFeelOf = [] (GuiElement_NumbBox& box) { return &box.getLabel().getLookAndFeel(); };

    GuiElement_NumbBox alone1 (0, 1, tree());
    GuiElement_NumbBox alone2 (0, 2, tree());
    EXPECT_NE (lookAndFeelOf (alone1), lookAndFeelOf (alone2));

    std::unique_ptr<GuiElement_NumbBox> shared1, shared2;
    {
        // Only construction inside the scope matters; shared1 and shared2 stay in use after it
        // ends.
        Trellix_GuiCommon::SharedLookAndFeelScope scope;
        shared1 = std::make_unique<GuiElement_NumbBox> (0, 3, tree());
        shared2 = std::make_unique<GuiElement_NumbBox> (0, 4, tree());
    }
    GuiElement_NumbBox afterScope (0, 5, tree());
    EXPECT_EQ (lookAndFeelOf (*shared1), lookAndFeelOf (*shared2));
    // Once the scope has ended, new boxes no longer join the shared set.
    EXPECT_NE (lookAndFeelOf (afterScope), lookAndFeelOf (*shared1));
}

// The set outlives its scope, and sharing it changes no pixel of the row's drawing.
TEST_F (SharedLookAndFeelTest, RowDrawnWithASharedSetIsIdenticalToItsOwnSets)
{
    for (int step = 1; step <= 16; ++step)
    {
        // Each step gets a distinct note and gate, plus a tie on step 4 and a lit LED 6 below, so
        // the render covers many drawing paths.
        setFromHost ("grid3_row1_step" + juce::String (step) + "note", step / 16.0f);
        setFromHost ("grid3_row1_step" + juce::String (step) + "gate", 1.0f - step / 16.0f);
    }
    setFromHost ("grid3_row1_step4tie", 1.0f);

    Trellix_GuiElement_Row1Unit ownSets (tree(), nullptr, &processor.knobRangeSteps);
    std::unique_ptr<Trellix_GuiElement_Row1Unit> sharedSet;
    {
        Trellix_GuiCommon::SharedLookAndFeelScope scope;
        sharedSet = std::make_unique<Trellix_GuiElement_Row1Unit> (tree(), nullptr, &processor.knobRangeSteps);
    }
    for (auto* row : {&ownSets, sharedSet.get()})
    {
        row->setSize (1000, 340);
        row->setStepLed (6, true);
    }
    // Messages are pumped so that both rows have picked up the host values before rendering.
    pumpMessages (250);

    const auto own = renderOf (ownSets);
    const auto shared = renderOf (*sharedSet);
    int differences = 0;
    for (int y = 0; y < own.getHeight(); ++y)
        for (int x = 0; x < own.getWidth(); ++x)
            differences += own.getPixelAt (x, y) != shared.getPixelAt (x, y) ? 1 : 0;
    EXPECT_EQ (differences, 0);
}
