#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Fills the settings menus: the twelve root names (IDs 1..12, "C" to "B"), the scale
// names (ID k is the scale with index k - 1 in the scale table) and the swing grids (ID k
// is grid code k - 1: "1/4", "1/8", "1/16", "1/4 alt").
class Trellix_ComboBox_MenuItemHandler
{
public:
    static void addRootItems (juce::ComboBox& box);
    static void addScaleItems (juce::ComboBox& box);
    static void addSwingGridItems (juce::ComboBox& box);
};
