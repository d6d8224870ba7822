#pragma once

#include "presets/SettingsFile.h"

#include <memory>
#include <mutex>

// Where a processor keeps its per-user settings (the preset folder, the editor's size, and
// whatever else the settings element holds). The plug-in keeps them in the user's settings
// file, one store shared by every instance in the process; the renderer and the MIDI export
// give their processors a store in memory, so nothing they do reaches the user's settings.
class SettingsStore
{
public:
    virtual ~SettingsStore() = default;

    // The element stored now (a copy the caller may change), or why there is none.
    virtual SettingsFile::ReadResult read() = 0;

    // Replaces the stored element. False when it could not be stored; the values the
    // processor holds stay usable.
    virtual bool write (const juce::XmlElement& element) = 0;

    // Keeps unreadable contents aside, so that a fresh element can replace them without
    // losing what the user had.
    virtual void keepUnreadableAside() = 0;

    // Held around a read, change and write of the element, so that two processors changing
    // the settings at the same moment (hosts build instances on threads of their own) never
    // write back a copy that misses the other's change. Re-entrant.
    std::unique_lock<std::recursive_mutex> lock() { return std::unique_lock<std::recursive_mutex> (mutex); }

private:
    std::recursive_mutex mutex;
};

namespace trellix
{
// The user's settings file (SettingsFile::getDefaultFile(), followed when HOME changes): one
// store for the whole process, which reads and parses the file again only when it changed.
std::shared_ptr<SettingsStore> userSettingsStore();

// A store of its own in memory, empty at first.
std::shared_ptr<SettingsStore> makeMemorySettingsStore();
} // namespace trellix
