#pragma once

#include <cstdlib>
#include <string>

// The editor reads and writes the per-user settings file and fills a missing preset folder.
// A developer tool must not touch the developer's own: HOME (from which JUCE derives every
// user folder on Linux) points at a fresh folder that is removed again at the end.
class ScratchHome
{
public:
    ScratchHome()
    {
        char pattern[] = "/tmp/trellix-tool-home-XXXXXX";
        if (const char* made = mkdtemp (pattern))
        {
            folder = made;
            setenv ("HOME", made, 1);
            unsetenv ("XDG_CONFIG_HOME");
        }
    }

    ~ScratchHome()
    {
        if (!folder.empty())
            std::system (("rm -rf '" + folder + "'").c_str());
    }

private:
    std::string folder;
};
