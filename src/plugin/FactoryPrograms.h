#pragma once

#include "presets/FactoryPresets.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <vector>

namespace trellix
{
// One factory preset as a program of the host's program list.
struct FactoryProgram
{
    juce::String name;        // "<category>/<name>", as hosts show it
    juce::String category;    // the preset folder it lives in
    juce::String presetName;  // the file's name without the extension
    juce::String relativePath;
    const FactoryPresetFile* file = nullptr; // nullptr for "Init", the plug-in's defaults
};

// "Init" (the plug-in's defaults, which a new instance holds), then the factory presets
// as programs in the order the preset menu lists them today. The list only ever grows at
// its end: a host stores the program number in its projects.
const std::vector<FactoryProgram>& factoryPrograms();

// The element a program loads (the preset file's); nullptr for "Init" and for an index out
// of range.
std::unique_ptr<juce::XmlElement> factoryProgramState (int index);

// The user's copy of program `index` in the preset folder, when it is there; else empty.
juce::String factoryProgramFileIn (const juce::String& presetFolder, int index);

// Which program is current, and the guard against the program choice many hosts send while a
// project loads, right after restoring the saved state: that choice names the program the
// state was saved with, and loading it would put the factory pattern over the user's own.
// Any thread.
class ProgramChoice
{
public:
    int current() const noexcept { return currentIndex.load(); }

    // Whether a host's choice of program `index` should load it. A choice of the program
    // the state was saved with, as the first choice after that state was restored, does
    // not; any other choice does, and becomes the current program.
    bool choose (int index) noexcept;

    // A saved state was restored; it was saved while `program` was current.
    void stateRestored (int program) noexcept;

private:
    std::atomic<int> currentIndex{0};
    std::atomic<bool> justRestored{false};
};

// The saved state carries the current program in this attribute, left out for program 0 so
// that a state with the first program is the state the plug-in has always written.
inline constexpr const char* programAttribute = "program";
void writeProgramInto (juce::XmlElement& state, int program);
// The program a saved state names: 0 when it names none or one out of range.
int programIn (const juce::XmlElement& state);
} // namespace trellix
