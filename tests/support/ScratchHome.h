#pragma once

#include <cstdlib>
#include <string>

// The plug-in reads and writes the per-user settings file, and the editor fills a missing
// preset folder. Tests, benchmarks and developer tools must never touch the real ones: HOME
// (from which JUCE derives every user folder on Linux) points at a fresh folder for the
// object's lifetime, removed again at the end. Make it before JUCE starts.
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
        setenv ("HOME", folder.c_str(), 1);
        unsetenv ("XDG_CONFIG_HOME");
    }

    ~ScratchHome()
    {
        if (!folder.empty())
            std::system (("rm -rf '" + folder + "'").c_str());
    }

    bool made() const { return !folder.empty(); }

    ScratchHome (const ScratchHome&) = delete;
    ScratchHome& operator= (const ScratchHome&) = delete;

private:
    std::string folder;
};
