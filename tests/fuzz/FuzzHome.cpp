#include "FuzzHome.h"

#include <juce_events/juce_events.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
std::string temporaryHome;

void removeTemporaryHome()
{
    std::error_code ignored;
    std::filesystem::remove_all (temporaryHome, ignored);
}
} // namespace

void startFuzzingInTemporaryHome()
{
    const char* tmp = std::getenv ("TMPDIR");
    std::string pattern = std::string (tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/trellix-fuzz-home-XXXXXX";

    if (mkdtemp (pattern.data()) == nullptr)
        std::abort();

    temporaryHome = pattern;
    setenv ("HOME", temporaryHome.c_str(), 1);
    unsetenv ("XDG_CONFIG_HOME");
    std::atexit (removeTemporaryHome);

    // Kept for the whole run: timers and the message manager exist as in a host.
    static auto* juceRuntime = new juce::ScopedJuceInitialiser_GUI();
    (void)juceRuntime;
}
