/*
 * A Label that holds the tempo as a double and shows it rounded. Drags and typed text both go
 * through set, which rounds, clamps and calls onTempoChange only on an actual change. showTempo
 * updates the value and text without calling it.
 */
#include "standalone/TempoDisplay.h"

#include <cmath>

TempoDisplay::TempoDisplay()
{
    setComponentID ("transport_tempo");
    setEditable (true, false, false);
    setJustificationType (juce::Justification::centredRight);
    setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    setKeyboardType (juce::TextInputTarget::decimalKeyboard);
    showTempo (tempo);
}

void TempoDisplay::showTempo (double bpm)
{
    tempo = bpm;
    setText (juce::String (juce::roundToInt (bpm)), juce::dontSendNotification);
}

void TempoDisplay::set (double bpm)
{
    // Rounds first, then clamps: 300.6 becomes 301, then 300.
    const double clamped = juce::jlimit (minimum, maximum, (double)juce::roundToInt (bpm));
    const bool changed = clamped != tempo;
    showTempo (clamped);
    if (changed && onTempoChange)
        onTempoChange (clamped);
}

void TempoDisplay::mouseDown (const juce::MouseEvent& e)
{
    dragStartTempo = tempo;
    juce::Label::mouseDown (e);
}

void TempoDisplay::mouseDrag (const juce::MouseEvent& e)
{
    if (isBeingEdited())
        return;
    // Upward drags give a negative Y distance, hence the sign: 30 px up from 120 gives 120 + 30 /
    // 3 = 130.
    set (dragStartTempo + (double)(-e.getDistanceFromDragStartY()) / pixelsPerBpm);
}

// Typed text: a number (a decimal point or "BPM" after it are fine); anything else puts
// back the tempo there was.
void TempoDisplay::textWasEdited()
{
    const auto text = getText().trim();
    const double typed = text.getDoubleValue();
    // getDoubleValue reads the leading number, so "128 BPM" gives 128. Text with no digit, or a
    // value that is zero, negative or not finite, puts back the tempo shown before.
    if (text.isEmpty() || !std::isfinite (typed) || !text.containsAnyOf ("0123456789") || typed <= 0.0)
        showTempo (tempo);
    else
        set (typed);
}
