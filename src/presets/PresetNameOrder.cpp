/*
 * Sorts files in place by file name, comparing naturally with case ignored; when that finds two
 * names equal, the exact text decides.
 */
#include "presets/PresetNameOrder.h"

#include <algorithm>

namespace trellix
{
void sortByName (juce::Array<juce::File>& files)
{
    std::sort (files.begin(), files.end(),
               [] (const juce::File& a, const juce::File& b)
               {
                   const auto order = a.getFileName().compareNatural (b.getFileName(), false);
                   return order != 0 ? order < 0 : a.getFileName().compare (b.getFileName()) < 0;
               });
}
} // namespace trellix
