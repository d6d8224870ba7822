/*
 * Draws a note display and turns a MIDI note number in the label's text into a note name with its
 * octave. The constructor fills the twelve names that noteText indexes by pitch class. drawLabel
 * asks shownText what to show, and only text that parses as a plain integer is converted.
 */
#include "lookandfeel/Trellix_CLAF_NoteDispLabel2.h"

Trellix_CLAF_NoteDispLabel2::Trellix_CLAF_NoteDispLabel2()
{
    noteNames.addArray ({"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"});
}

juce::String Trellix_CLAF_NoteDispLabel2::noteText (int noteNumber) const
{
    // Wraps negative numbers into 0 to 11, so -1 gives 11, which is B.
    const int pitchClass = ((noteNumber % 12) + 12) % 12;
    // Subtracting the pitch class first makes the division exact, so -1 gives "B-1" and 60 gives
    // "C5".
    return noteNames[pitchClass] + juce::String ((noteNumber - pitchClass) / 12);
}

// The step displays hold the note number; the settings' displays hold a name already.
juce::String Trellix_CLAF_NoteDispLabel2::shownText (const juce::String& labelText) const
{
    const auto text = labelText.trim();
    // Accepts digits with at most one minus sign, and only as the first character. "-3" and "60"
    // convert; "3-", "--3" and "C5" are shown unchanged.
    const bool noteNumber = text.containsAnyOf ("0123456789") && text.containsOnly ("-0123456789") && text.lastIndexOfChar ('-') <= 0;
    return noteNumber ? noteText (text.getIntValue()) : labelText;
}

void Trellix_CLAF_NoteDispLabel2::drawLabel (juce::Graphics& g, juce::Label& label)
{
    using namespace juce;
    const int w = label.getWidth();
    const int h = label.getHeight();
    g.fillAll (Colours::black);

    const int dx = jmax (1, (int)(0.06f * (float)w));
    const int dy = jmax (1, (int)(0.11f * (float)h));
    g.setColour (Colours::black.brighter (0.35f));
    g.fillRect (dx, dy, jmax (0, w - 2 * dx), jmax (0, h - 2 * dy));

    // While the label is being edited its editor shows the text, so only the frame is drawn.
    if (label.isBeingEdited())
        return;

    g.setFont (makeFont ("Nevis", (float)(int)(0.67f * (float)h)));
    g.setColour (label.findColour (Label::textColourId).withMultipliedAlpha (label.isEnabled() ? 1.0f : 0.5f));
    g.drawFittedText (shownText (label.getText()), label.getBorderSize().subtractedFrom (label.getLocalBounds()), Justification::centred, 1,
                      0.0f);
}
