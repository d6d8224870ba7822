// The song settings on the settings page, used with the mouse: the "Follow Song" switch
// writes its parameter and follows the host; the random seed shows the processor's seed,
// and its button picks a new one that Undo takes back, the display following every change.
#include "PanelTestSupport.h"

#include "engine/ParameterIds.h"
#include "panels/Trellix_SeqRowSettingsPanel.h"
#include "panels/Trellix_free_ModePanel.h"

#include <atomic>

using namespace trellix::test;
namespace ids = trellix::ids;

namespace
{
// The constructor attaches the processor's seed store, so each test starts with the seed display
// bound. page and unit are references taken from panel while members initialise, which works
// because the ModePanelFixture base is built first.
class SongUnitTest : public ModePanelFixture
{
protected:
    SongUnitTest() { unit.attachRandomSeed (&processor.getRandomSeed()); }

    juce::String shownSeed() { return unit.getSeedDisplay().getText(); }
    // Formats the processor's seed as an unsigned 64-bit decimal, the text the display is expected
    // to show: 271828 gives "271828".
    juce::String seedText() { return juce::String ((juce::uint64)processor.getRandomSeed().get()); }

    Trellix_SeqRowSettingsPanel& page = panel->getSettingsPage();
    Trellix_SongSettingUnit& unit = page.getSongUnit();
};

TEST_F (SongUnitTest, SitsRightOfTheSwingSettingsWithItsControlsApart)
{
    EXPECT_TRUE (page.getLocalBounds().contains (unit.getBounds()));
    EXPECT_GE (unit.getX(), page.getSwingUnit().getRight());

    const juce::Component* controls[] = {&unit.getFollowSongButton(), &unit.getSeedDisplay(), &unit.getNewSeedButton()};
    for (auto* c : controls)
    {
        EXPECT_TRUE (unit.getLocalBounds().contains (c->getBounds())) << c->getName();
        EXPECT_GT (c->getHeight(), 12) << c->getName();
        for (auto* other : controls)
        {
            if (other != c)
            {
                // Each pair is checked in both orders, so any overlap between the switch, the seed
                // display and the button fails.
                EXPECT_FALSE (c->getBounds().intersects (other->getBounds())) << c->getName() << " / " << other->getName();
            }
        }
    }
}

TEST_F (SongUnitTest, FollowSongSwitchWritesItsParameterInOneGestureAndFollowsTheHost)
{
    TRELLIX_SKIP_WITHOUT_DISPLAY();
    TestWindow window (*panel, panelWidth, panelHeight);
    auto& button = unit.getFollowSongButton();
    ParameterRecorder recorder (parameter (ids::followSong));

    // The test relies on Follow Song starting off, so the first click has to turn it on.
    ASSERT_EQ (valueOf (ids::followSong), 0.0f);
    window.click (button.getLocalBounds().getCentre().toFloat(), &button);
    EXPECT_EQ (valueOf (ids::followSong), 1.0f);
    EXPECT_TRUE (button.getToggleState());
    EXPECT_TRUE (processor.getEngine().getFollowSong());
    // One click has to open and close exactly one host gesture.
    EXPECT_EQ (recorder.gestureStarts, 1);
    EXPECT_EQ (recorder.gestureEnds, 1);

    window.click (button.getLocalBounds().getCentre().toFloat(), &button);
    EXPECT_EQ (valueOf (ids::followSong), 0.0f);
    EXPECT_FALSE (processor.getEngine().getFollowSong());

    // A host write reaches the button only through messages, so its state is polled for up to 1000
    // ms.
    setFromHost (ids::followSong, 1.0f);
    EXPECT_TRUE (pumpUntil ([&] { return button.getToggleState(); }, 1000));
}

TEST_F (SongUnitTest, NewSeedButtonPicksAnotherSeedThatUndoTakesBack)
{
    TRELLIX_SKIP_WITHOUT_DISPLAY();
    TestWindow window (*panel, panelWidth, panelHeight);
    auto& button = unit.getNewSeedButton();

    processor.getRandomSeed().set (271828);
    ASSERT_TRUE (pumpUntil ([&] { return shownSeed() == "271828"; }, 1000)) << shownSeed();

    juce::StringArray seen{"271828"};
    for (int press = 0; press < 3; ++press)
    {
        window.click (button.getLocalBounds().getCentre().toFloat(), &button);
        const auto seed = processor.getRandomSeed().get();
        // Fails on the first press that keeps or repeats any earlier seed, the starting 271828
        // included, because the undo loop below expects seen to hold four distinct seeds in press
        // order.
        ASSERT_FALSE (seen.contains (seedText())) << "press " << press << " kept or repeated " << seed;
        seen.add (seedText());
        EXPECT_EQ (processor.getEngine().getRandomSeed(), seed);
        EXPECT_TRUE (pumpUntil ([&] { return shownSeed() == seedText(); }, 1000)) << shownSeed();
    }

    // Each press is one undo step, back to the seed before it.
    for (int step = 3; --step >= 0;)
    {
        // Walks seen from index 2 down to 0: the first undo takes back the third press and
        // restores seen[2], the seed the second press picked.
        ASSERT_TRUE (processor.undoManager->undo());
        EXPECT_EQ (seedText(), seen[step]);
        EXPECT_TRUE (pumpUntil ([&] { return shownSeed() == seen[step]; }, 1000)) << shownSeed();
    }

    // A state with a seed of its own: the display follows too.
    auto state = processor.buildStateXml();
    // Only the attribute of a freshly built state is changed, so the display update can come from
    // loading the state alone.
    state.setAttribute ("randomSeed", "1234567");
    processor.applyStateXml (state);
    EXPECT_TRUE (pumpUntil ([&] { return shownSeed() == "1234567"; }, 1000)) << shownSeed();
}

TEST_F (SongUnitTest, WithoutASeedStoreTheSeedShowsADashAndCannotChange)
{
    // The test expects the dash, the disabled button and their return after reattaching at once,
    // without pumping any messages.
    unit.attachRandomSeed (nullptr);
    EXPECT_EQ (shownSeed(), "-");
    EXPECT_FALSE (unit.getNewSeedButton().isEnabled());

    unit.attachRandomSeed (&processor.getRandomSeed());
    EXPECT_EQ (shownSeed(), seedText());
    EXPECT_TRUE (unit.getNewSeedButton().isEnabled());
}
} // namespace
