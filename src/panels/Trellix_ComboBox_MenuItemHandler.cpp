/*
 * Adds the items of three settings menus, each item's ID one more than the value it stands for,
 * since a combo box keeps ID 0 for no selection.
 */
#include "panels/Trellix_ComboBox_MenuItemHandler.h"

#include "engine/ScaleTables.h"
#include "engine/SwingWarp.h"

void Trellix_ComboBox_MenuItemHandler::addRootItems (juce::ComboBox& box)
{
    static const char* const rootNames[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    // Array order sets the IDs: "C" gets 1 and "B" gets 12.
    int id = 1;
    for (auto* name : rootNames)
        box.addItem (name, id++);
}

void Trellix_ComboBox_MenuItemHandler::addScaleItems (juce::ComboBox& box)
{
    for (int scale = 0; scale < trellix::numScales; ++scale)
        box.addItem (trellix::scaleName (scale), scale + 1);
}

void Trellix_ComboBox_MenuItemHandler::addSwingGridItems (juce::ComboBox& box)
{
    for (int grid = 0; grid < SwingWarp::numGrids; ++grid)
        box.addItem (SwingWarp::gridNames[grid], grid + 1);
}
