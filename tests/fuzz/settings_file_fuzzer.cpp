// The settings file: whatever it holds, loading it must not crash, must end with a usable
// window size and a readable file, and must keep every attribute of a readable element.
#include "FuzzHome.h"
#include "FuzzInput.h"

#include "plugin/QvPluginStateHandler.h"
#include "presets/SettingsFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    startFuzzingInTemporaryHome();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto file = SettingsFile::getDefaultFile();
    writeInputFile (file, data, size);

    const auto asRead = SettingsFile::parse (data, size);

    QvPluginStateHandler handler;
    handler.loadSettings();

    fuzzCheck (handler.windowWidth >= 1 && handler.windowWidth <= SettingsFile::maximumWindowDimension, "unusable width");
    fuzzCheck (handler.windowHeight >= 1 && handler.windowHeight <= SettingsFile::maximumWindowDimension, "unusable height");

    const auto afterwards = SettingsFile (file).read();
    fuzzCheck (afterwards.status == SettingsFile::Status::ok, "settings file unreadable after loading");

    if (asRead != nullptr)
    {
        // Updated in place: the same tag and every attribute, in the same order.
        const auto& written = *afterwards.element;
        fuzzCheck (written.getTagName() == asRead->getTagName(), "tag changed");

        int expectedAttributes = asRead->getNumAttributes();
        expectedAttributes += asRead->hasAttribute (SettingsFile::widthAttribute) ? 0 : 1;
        expectedAttributes += asRead->hasAttribute (SettingsFile::heightAttribute) ? 0 : 1;
        fuzzCheck (written.getNumAttributes() == expectedAttributes, "attributes lost or added");

        for (int i = 0; i < asRead->getNumAttributes(); ++i)
            fuzzCheck (written.getAttributeName (i) == asRead->getAttributeName (i), "attribute order changed");

        fuzzCheck (handler.presetLocation.toString() == asRead->getStringAttribute (SettingsFile::presetLocationAttribute),
                   "preset folder not taken from the file");
    }
    else
    {
        fuzzCheck (SettingsFile (file).getUnreadableCopy().existsAsFile(), "unreadable file not kept");
    }

    return 0;
}
