#pragma once

#include "lookandfeel/Trellix_CLAF_Common.h"

// The note display above each step knob: a black frame around a grey field with the note
// name of the label's value (a MIDI note number) and its octave, 60 showing "C5". A text
// that is not a number ("C5", "Off") shows as it is.
class Trellix_CLAF_NoteDispLabel2 : public Trellix_CLAF_Common
{
public:
    Trellix_CLAF_NoteDispLabel2();

    // The text shown for a MIDI note number: the note name followed by the octave.
    juce::String noteText (int noteNumber) const;

    // What the display shows for the label's text.
    juce::String shownText (const juce::String& labelText) const;

    void drawLabel (juce::Graphics&, juce::Label&) override;
    juce::Font getLabelFont (juce::Label& label) override { return label.getFont(); }
};
