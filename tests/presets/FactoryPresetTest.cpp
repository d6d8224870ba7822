// The presets that ship with the plug-in, and their copy into a new preset folder.
#include "PresetTestSupport.h"

#include "presets/FactoryPresets.h"
#include "presets/PresetFile.h"
#include "presets/SettingsFile.h"
#include "support/ScratchHome.h"

#include <set>

using namespace trellix::test;

namespace
{
TEST (FactoryPresetTest, EveryPresetAppliesWithEveryParameter)
{
    TrellixAudioProcessor processor;
    const auto parameterCount = processor.getParameters().size();
    const auto& presets = trellix::factoryPresetFiles();
    std::set<juce::String> categories;

    EXPECT_GE (presets.size(), 12u);

    for (const auto& preset : presets)
    {
        const juce::String path (preset.relativePath);
        categories.insert (path.upToFirstOccurrenceOf ("/", false, false));

        const auto element = trellix::parsePresetData (preset.data, preset.size);
        ASSERT_NE (element, nullptr) << path;
        EXPECT_EQ (element->getTagName(), "TRELLIXFREE") << path;

        // Exactly the attributes of the current parameter table, and the slots other than
        // the playing one that hold a pattern of their own: a preset written for an older
        // table would silently set new parameters to 0.
        int slotAttributes = 0;
        for (const auto* name : trellix::slotNames)
            slotAttributes += element->hasAttribute (juce::String ("patternSlot") + name) ? 1 : 0;
        EXPECT_EQ (element->getNumAttributes(), 3 + processor.parameterIndexList.size() + slotAttributes) << path;
        for (const auto& id : processor.parameterIndexList)
            EXPECT_TRUE (element->hasAttribute (id)) << path << " lacks " << id;
        EXPECT_TRUE (element->hasAttribute ("randomSeed")) << path;

        processor.applyStateXml (*element);
        EXPECT_EQ (processor.getParameters().size(), parameterCount);
        EXPECT_EQ (processor.presetName.toString() + ".qvpreset", path.fromLastOccurrenceOf ("/", false, false)) << path;
        EXPECT_EQ (processor.buildStateXml().toString(), element->toString()) << path;
    }

    EXPECT_GE (categories.size(), 2u);
}

// A user of their own for each test, made before the processor: the copy is made once per
// user, and that is remembered in the user's settings file.
struct OwnHome
{
    ScratchHome home{"/tmp/trellix-install-home-XXXXXX"};
};

class FactoryInstallTest : private OwnHome, public HandlerFixture
{
protected:
    FactoryInstallTest() { processor.presetLocation.setValue (folder.getFullPathName()); }

    int countPresets() const { return folder.findChildFiles (juce::File::findFiles, true, "*.qvpreset").size(); }

    ScratchFolder scratch;
    juce::File folder = scratch.get().getChildFile ("Quorvane/Trellix_free");
};

TEST_F (FactoryInstallTest, FirstOpenFillsAMissingFolderOnce)
{
    handler->installFactoryPresetsOnFirstOpen();
    EXPECT_EQ (countPresets(), (int)trellix::factoryPresetFiles().size());

    // The user removes the folder: it is not filled again.
    folder.deleteRecursively();
    handler->installFactoryPresetsOnFirstOpen();
    EXPECT_FALSE (folder.exists());
}

TEST_F (FactoryInstallTest, ExistingFolderIsLeftAlone)
{
    folder.createDirectory();
    handler->installFactoryPresetsOnFirstOpen();
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);

    const auto mine = folder.getChildFile (trellix::factoryPresetFiles().front().relativePath);
    mine.getParentDirectory().createDirectory();
    mine.replaceWithText ("mine");
    EXPECT_EQ (trellix::installFactoryPresets (folder), 0);
    EXPECT_EQ (mine.loadFileAsString(), "mine");
}

TEST (FactoryPresetScanTest, LoadingThePlugInTouchesNoDocuments)
{
    const auto defaultFolder = juce::File (SettingsFile::getDefaultPresetLocation());
    defaultFolder.deleteRecursively();

    TrellixAudioProcessor processor;
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    processor.setStateInformation (state.getData(), (int)state.getSize());

    EXPECT_FALSE (defaultFolder.exists());
}
// Some factory presets chain variations in B..D, so the slots are heard on first use: the
// chain is on and every chained slot holds a pattern of its own.
TEST (FactoryPresetTest, SomePresetsChainVariations)
{
    int chained = 0;
    for (const auto& preset : trellix::factoryPresetFiles())
    {
        const auto element = trellix::parsePresetData (preset.data, preset.size);
        ASSERT_NE (element, nullptr);
        const auto chain = juce::roundToInt (3.0 * element->getDoubleAttribute (trellix::ids::chain));
        if (chain == 0)
            continue;
        ++chained;
        const int length = chain == 1 ? 2 : (chain == 2 ? 4 : 8);
        for (int slot = 1; slot < length; ++slot)
            EXPECT_TRUE (element->hasAttribute (juce::String ("patternSlot") + trellix::slotNames[slot])) << preset.relativePath << " " << slot;
    }
    EXPECT_GE (chained, 3);
}
} // namespace
