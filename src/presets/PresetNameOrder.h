#pragma once

#include <juce_core/juce_core.h>

namespace trellix
{
// Sorts files the way the preset menu lists them and people expect: letter case ignored,
// numbers by value ("Bass 2" before "Bass 10"); the exact text breaks ties so the order
// never depends on the disk.
void sortByName (juce::Array<juce::File>& files);
} // namespace trellix
