// The preset commands work on whatever gives them the plug-in's state, the processor or a
// stand-in: saving writes the state the plug-in builds, under the file's name; loading hands
// the file's element to the plug-in; "Initialize" asks the plug-in for its defaults.
#include "PresetTestSupport.h"

#include "presets/SettingsStore.h"

using namespace trellix::test;

namespace
{
// A plug-in that keeps one element as its whole state and counts what it is asked to do.
class StandInPlugin final : public PresetStateAccess
{
public:
    StandInPlugin() : presetState (trellix::makeMemorySettingsStore()) { state.setAttribute ("value", "0.25"); }

    juce::XmlElement buildStateXml() override { return state; }
    void applyStateXml (const juce::XmlElement& element) override { state = element; }
    void initializeAllParameters() override { ++initializations; }
    QvPluginStateHandler& getPresetState() noexcept override { return presetState; }

    juce::XmlElement state{"TRELLIXFREE"};
    QvPluginStateHandler presetState;
    int initializations = 0;
};

class PresetStateAccessTest : public ::testing::Test
{
protected:
    PresetStateAccessTest() : handler (plugin, editor, std::make_unique<RecordingLauncher> (log))
    {
        plugin.presetState.presetLocation = scratch.get().getFullPathName();
    }

    ScratchFolder scratch;
    StandInPlugin plugin;
    juce::Component editor;
    std::shared_ptr<LauncherLog> log = std::make_shared<LauncherLog>();
    Trellix_PluginMenuPresetHandler handler;
};

TEST_F (PresetStateAccessTest, SaveLoadAndInitializeGoThroughThePlugin)
{
    // Saved: the plug-in's element, named after the file, which becomes the current preset.
    const auto file = scratch.get().getChildFile ("Bass/Low.qvpreset");
    ASSERT_TRUE (handler.savePresetAsFile (file));
    const auto saved = juce::parseXML (file);
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->getStringAttribute ("value"), "0.25");
    EXPECT_EQ (saved->getStringAttribute ("presetName"), "Low");
    EXPECT_EQ (plugin.presetState.presetPath, file.getFullPathName());
    EXPECT_EQ (plugin.presetState.presetName.toString(), "Low");

    // Loaded: the file's element reaches the plug-in whole.
    auto other = *saved;
    other.setAttribute ("value", "0.75");
    scratch.file ("Bass/High.qvpreset", other.toString());
    handler.buildPresetMenu (scratch.get().getFullPathName());
    const int high = handler.presetPaths.indexOf (scratch.get().getChildFile ("Bass/High.qvpreset").getFullPathName()) + 1;
    ASSERT_GE (high, 1);
    handler.loadPresetById (high);
    EXPECT_EQ (plugin.state.getStringAttribute ("value"), "0.75");
    EXPECT_TRUE (plugin.presetState.presetPath.endsWith ("High.qvpreset"));

    // Initialize: the plug-in's defaults, under the name "init*".
    handler.initializeAllParamValues();
    EXPECT_EQ (plugin.initializations, 1);
    EXPECT_EQ (plugin.presetState.presetName.toString(), "init*");
    EXPECT_TRUE (log->messages.empty());
}
} // namespace
