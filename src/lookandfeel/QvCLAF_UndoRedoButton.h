#pragma once

#include "lookandfeel/Trellix_CLAF_Common.h"

// The undo and redo buttons: no body, a curved arrow above the caption. The arrow points to
// the right (redo); a button whose component ID is "undo" shows it mirrored.
class QvCLAF_UndoRedoButton : public Trellix_CLAF_Common
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool isMouseOverButton,
                               bool isButtonDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool isMouseOverButton, bool isButtonDown) override;

    // The arrow as stored (the redo direction), in its design units.
    static juce::Path loadArrowIcon();
};
