// Closing the Standalone window while "Audio Settings" is open: the dialog, which shows the
// window's device manager, closes first instead of outliving it (and reading freed memory
// when it is drawn or closed later).
#include "StandaloneTestSupport.h"
#include "standalone/StandaloneWindow.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

namespace
{
using namespace trellix::test;

juce::Component* openWindowTitled (const juce::String& title)
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = dynamic_cast<juce::DocumentWindow*> (desktop.getComponent (i)); window != nullptr && window->getName() == title)
            return window;
    return nullptr;
}

TEST (AudioSettingsDialog, ClosesWithTheWindowBeforeTheDevicesGo)
{
    const auto file = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("dialog-test.settings");
    for (int round = 0; round < 2; ++round) // the second window finds a clean desktop too
    {
        SCOPED_TRACE (round);
        juce::PropertiesFile settings (file, juce::PropertiesFile::Options());
        auto window = std::make_unique<StandaloneWindow> (
            settings, [] (juce::OwnedArray<juce::AudioIODeviceType>& types) { types.add (new TestAudioDeviceType()); });
        window->setVisible (true);

        window->showAudioSettings();
        ASSERT_TRUE (pumpUntil ([] { return openWindowTitled ("Audio Settings") != nullptr; }, 5000));
        pumpMessages (200); // drawn, its device lists filled

        // Asked twice: still one dialog.
        window->showAudioSettings();
        pumpMessages (100);
        int dialogs = 0;
        for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
            dialogs += juce::Desktop::getInstance().getComponent (i)->getName() == "Audio Settings" ? 1 : 0;
        EXPECT_EQ (dialogs, 1);

        window.reset();
        EXPECT_EQ (openWindowTitled ("Audio Settings"), nullptr) << "the dialog outlived the window and its device manager";
        pumpMessages (200);
    }
    file.deleteFile();
}
} // namespace
