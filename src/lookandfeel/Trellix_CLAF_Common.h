#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Base of every look-and-feel of the plug-in. It resolves typeface names to the TrueType
// fonts compiled into the plug-in; everything else is LookAndFeel_V3's.
//
// Known names: "Robot Bold", "Robot Medium", "Robot Regular", "Robot Bold Italic",
// "DSEG7ClassicMini Regular", "DSEG14ClassicMini Regular", "Nevis", "Arrows", "Arrows2",
// "Arrows3". Names are compared exactly (letter case included); any other name, the
// default sans-serif placeholder among them, gets the "Robot Bold" face. A font's style
// flags never change the file that is used.
class Trellix_CLAF_Common : public juce::LookAndFeel_V3
{
public:
    Trellix_CLAF_Common() = default;

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    // A font of one of the embedded faces: bold unless told otherwise, horizontal scale 1.
    static juce::Font makeFont (const juce::String& typefaceName, float height, int styleFlags = juce::Font::bold);

    // Places a button's text like LookAndFeel_V2::drawButtonText, with the font and colour
    // already set on g: a small vertical indent, left and right indents that depend on the
    // font height and on the button's connected edges, one line. Nothing is drawn when the
    // remaining width is below one pixel; returns whether there was room for text.
    static bool drawStandardButtonText (juce::Graphics& g, juce::TextButton& button, float minimumHorizontalScale);

    // The standard text box's width test on its own (the same indents as above).
    static int standardButtonTextWidth (juce::TextButton& button, const juce::Font& font);

protected:
    // Note names indexed by pitch class; filled by the look-and-feels that show notes.
    juce::StringArray noteNames;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Trellix_CLAF_Common)
};
