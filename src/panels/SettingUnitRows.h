#pragma once

#include <juce_core/juce_core.h>

// The rows the settings units of a page share, so that names and controls line up across
// the page whichever unit holds them.
namespace trellix::settingRows
{
// The Midi page: each control's name on one row, the menus (and note displays) under it.
struct MidiPage
{
    int labelY, labelHeight, menuY, menuHeight;
};

inline MidiPage midiPage (int height) noexcept
{
    const auto r = [] (double v) { return juce::roundToInt (v); };
    const int labelHeight = r (0.24 * height);
    const int labelY = r (0.1 * height);
    return {labelY, labelHeight, labelY + labelHeight + r (0.06 * height), r (0.22 * height)};
}

// The SEQ Settings page, from the width of the row's settings unit: the knobs' side, the gap
// between them, the knob row's top, the names' height; and the menu row of the root and
// scale menus.
struct SeqSettingsPage
{
    int knobSide, knobGap, knobTop, labelHeight, menuY, menuHeight;
};

inline SeqSettingsPage seqSettingsPage (double rowUnitWidth, int height) noexcept
{
    const auto r = [] (double v) { return juce::roundToInt (v); };
    return {r (0.11 * rowUnitWidth), r (0.055 * rowUnitWidth), r (0.18 * height), r (0.24 * height),
            r (0.26 * height) + r (0.05 * height) + r (0.38 * height), r (0.21 * height)};
}
} // namespace trellix::settingRows
