#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// The plug-in reads and writes the per-user settings file, and the editor fills a missing
// preset folder. Tests, benchmarks and developer tools must never touch the real ones: HOME
// (from which JUCE derives every user folder on Linux) points at a fresh folder for the
// object's lifetime, removed again at the end, when the previous HOME comes back. Make the
// first one before JUCE starts; a test may make another one of its own for a clean user.
class ScratchHome
{
public:
    explicit ScratchHome (const char* pattern = "/tmp/trellix-home-XXXXXX") : folder (pattern)
    {
        if (mkdtemp (folder.data()) == nullptr)
        {
            folder.clear();
            return;
        }
        previousHome = valueOf ("HOME");
        previousConfigHome = valueOf ("XDG_CONFIG_HOME");
        setenv ("HOME", folder.c_str(), 1);
        unsetenv ("XDG_CONFIG_HOME");
    }

    ~ScratchHome()
    {
        if (folder.empty())
            return;
        restore ("HOME", previousHome);
        restore ("XDG_CONFIG_HOME", previousConfigHome);
        std::system (("rm -rf '" + folder + "'").c_str());
    }

    bool made() const { return !folder.empty(); }
    const std::string& path() const { return folder; }

    ScratchHome (const ScratchHome&) = delete;
    ScratchHome& operator= (const ScratchHome&) = delete;

private:
    static std::optional<std::string> valueOf (const char* name)
    {
        const char* value = std::getenv (name);
        return value != nullptr ? std::optional<std::string> (value) : std::nullopt;
    }

    static void restore (const char* name, const std::optional<std::string>& value)
    {
        if (value)
            setenv (name, value->c_str(), 1);
        else
            unsetenv (name);
    }

    std::string folder;
    std::optional<std::string> previousHome, previousConfigHome;
};
