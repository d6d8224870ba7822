// The settings file: whatever it holds, loading it must not crash, must end with a usable
// window size and a readable file, and must keep every attribute of a readable element.
#include "FuzzHome.h"

#include "state/QvPluginStateHandler.h"
#include "state/SettingsFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
void check (bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf (stderr, "settings fuzzer: %s\n", what);
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    startFuzzingInTemporaryHome();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto file = SettingsFile::getDefaultFile();
    file.getParentDirectory().createDirectory();
    {
        juce::FileOutputStream out (file);
        out.setPosition (0);
        out.truncate();
        out.write (data, size);
    }

    const auto asRead = SettingsFile::parse (data, size);

    QvPluginStateHandler handler;
    handler.loadSettings();

    check (handler.windowWidth >= 1 && handler.windowWidth <= SettingsFile::maximumWindowDimension, "unusable width");
    check (handler.windowHeight >= 1 && handler.windowHeight <= SettingsFile::maximumWindowDimension, "unusable height");

    const auto afterwards = SettingsFile (file).read();
    check (afterwards.status == SettingsFile::Status::ok, "settings file unreadable after loading");

    if (asRead != nullptr)
    {
        // Updated in place: the same tag and every attribute, in the same order.
        const auto& written = *afterwards.element;
        check (written.getTagName() == asRead->getTagName(), "tag changed");

        int expectedAttributes = asRead->getNumAttributes();
        expectedAttributes += asRead->hasAttribute (SettingsFile::widthAttribute) ? 0 : 1;
        expectedAttributes += asRead->hasAttribute (SettingsFile::heightAttribute) ? 0 : 1;
        check (written.getNumAttributes() == expectedAttributes, "attributes lost or added");

        for (int i = 0; i < asRead->getNumAttributes(); ++i)
            check (written.getAttributeName (i) == asRead->getAttributeName (i), "attribute order changed");

        check (handler.presetLocation.toString() == asRead->getStringAttribute (SettingsFile::presetLocationAttribute),
               "preset folder not taken from the file");
    }
    else
    {
        check (SettingsFile (file).getUnreadableCopy().existsAsFile(), "unreadable file not kept");
    }

    return 0;
}
