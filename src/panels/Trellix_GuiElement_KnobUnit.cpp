/*
 * Builds one step column's top controls and works out the note they show. A knob move reaches
 * sliderValueChanged, which schedules handleAsyncUpdate, and the 100 ms timer checks hover and
 * recomputes. Both paths end in updateNoteDisplay, which asks playedNoteNumber for the number and
 * writes the label only when it is new. A repaint waits on the repaintPending flag.
 */
#include "panels/Trellix_GuiElement_KnobUnit.h"

#include "engine/NotePitch.h"
#include "engine/ParameterIds.h"
#include "engine/SettingValues.h"

#include <utility>

namespace
{
const juce::RangedAudioParameter* find (juce::AudioProcessorValueTreeState& tree, const juce::String& id)
{
    auto* p = tree.getParameter (id);
    jassert (p != nullptr);
    return p;
}

// A parameter's value in its own units, as the engine receives it.
float valueOf (const juce::RangedAudioParameter* p)
{
    // convertFrom0to1 turns the stored normalised value back into the parameter's own range, so a
    // linear 0..24 range at 0.5 gives 12; a null parameter reads as 0.
    return p != nullptr ? p->convertFrom0to1 (p->getValue()) : 0.0f;
}
} // namespace

Trellix_GuiElement_KnobUnit::Trellix_GuiElement_KnobUnit (int step, juce::AudioProcessorValueTreeState& parameters,
                                                          const std::atomic<int>* range)
    : stepNumber (step), knobID ("step" + juce::String (step)),
      noteParameter (find (parameters, trellix::ids::stepPrefix + juce::String (step) + "note")),
      octaveParameter (find (parameters, trellix::ids::stepPrefix + juce::String (step) + "oct")),
      rootParameter (find (parameters, trellix::ids::root)), scaleParameter (find (parameters, trellix::ids::scale)),
      globalOctaveParameter (find (parameters, trellix::ids::globalOctave)), transposeParameter (find (parameters, trellix::ids::transpose)),
      knobRange (range)
{
    using namespace juce;

    // The knob's look-and-feel draws the slider's name, the step number, under the knob.
    knob = std::make_unique<Slider> (String (stepNumber));
    knob->setLookAndFeel (&lookAndFeels.knob4);
    knob->setComponentID (knobID);
    knob->addListener (this);
    // The arc runs from 1.3π to 2.7π radians, a 252-degree sweep clockwise through the top with
    // the gap at the bottom.
    knob->setRotaryParameters (4.0840702f, 8.4823008f, false);
    knob->setSliderStyle (Slider::RotaryHorizontalVerticalDrag);
    knob->setTextBoxStyle (Slider::NoTextBox, false, 80, 20);
    knob->setTitle ("Step " + String (stepNumber) + " note");
    addAndMakeVisible (*knob);

    // These colours go on the set's member and not on the label, so every panel sharing the set
    // gets them too.
    lookAndFeels.noteDispLabel2.setColour (Label::textColourId, Colour (0xeeffffff));
    lookAndFeels.noteDispLabel2.setColour (Label::backgroundColourId, Colour (0xff303030));
    noteDisplay = std::make_unique<Label> ("noteDisp", String());
    noteDisplay->setLookAndFeel (&lookAndFeels.noteDispLabel2);
    noteDisplay->setInterceptsMouseClicks (false, false);
    noteDisplay->setTitle ("Step " + String (stepNumber) + " note number");
    addAndMakeVisible (*noteDisplay);

    led = std::make_unique<TextButton> ("Step Led");
    led->setLookAndFeel (&lookAndFeels.stepLed);
    led->setInterceptsMouseClicks (false, false);
    led->setColour (TextButton::buttonColourId, Colour (0xff454545));
    led->setColour (TextButton::buttonOnColourId, Colour (0xffdddddd));
    // The text colours have zero alpha, so the LED's text never shows; only the fill marks it on
    // or off.
    led->setColour (TextButton::textColourOffId, Colour (0x00cccccc));
    led->setColour (TextButton::textColourOnId, Colour (0x00121212));
    led->setTitle ("Step " + String (stepNumber) + " playing");
    addAndMakeVisible (*led);

    knobAttachment = std::make_unique<AudioProcessorValueTreeState::SliderAttachment> (
        parameters, trellix::ids::stepPrefix + String (stepNumber) + "note", *knob);

    // Fills the label now, so it is not empty until the first tick.
    updateNoteDisplay();
    startTimer (100);
    setOpaque (true);
}

Trellix_GuiElement_KnobUnit::~Trellix_GuiElement_KnobUnit()
{
    // The timer stops first so that no tick runs while the children go; each attachment goes
    // before the knob it binds.
    stopTimer();
    knobAttachment.reset();
    led.reset();
    noteDisplay.reset();
    knob.reset();
}

int Trellix_GuiElement_KnobUnit::playedNoteNumber() const
{
    namespace setting = trellix::setting;

    // The knob range is the processor's count of octaves, made from the parameter by the
    // same reading the engine's knob span comes from.
    const int octaves = knobRange != nullptr ? knobRange->load (std::memory_order_relaxed) : 1;

    // Each field goes through the engine's own setting conversion, so the number shown is the
    // number played; with no knob range the span is one octave.
    trellix::pitch::Settings settings;
    settings.root = setting::rootSemitones (valueOf (rootParameter));
    settings.scaleIndex = setting::scaleIndex (valueOf (scaleParameter));
    settings.globalOctave = setting::globalOctaveSemitones (valueOf (globalOctaveParameter));
    settings.transpose = setting::transposeSemitones (valueOf (transposeParameter));
    settings.knobSpan = setting::knobSpanSemitones (octaves);
    if (keyInEffect != nullptr)
        trellix::pitch::unpackKey (keyInEffect->load (std::memory_order_relaxed), settings);

    return trellix::pitch::noteNumber (valueOf (noteParameter), setting::octaveSemitones (valueOf (octaveParameter)), settings);
}

void Trellix_GuiElement_KnobUnit::setLed (bool on)
{
    led->setToggleState (on, juce::dontSendNotification);
}

void Trellix_GuiElement_KnobUnit::paint (juce::Graphics& g)
{
    g.fillAll (highlighted ? panelHighlightColour : panelBackgroundColour);
}

void Trellix_GuiElement_KnobUnit::resized()
{
    const int w = getWidth();
    const int h = getHeight();

    // The knob is a square as wide as the column less 0.5% on each side. For w = 200, c = 1 and
    // the knob is 198 x 198 at y = 0.17h.
    const int c = (int)(0.005 * w);
    knob->setBounds (c, (int)(0.17 * h), w - 2 * c, w - 2 * c);

    const int m = (int)(0.12 * w);
    noteDisplay->setBounds (m, knob->getBottom() + (int)(0.04 * h), w - 2 * m, juce::roundToInt (0.175 * h));

    const auto ledCentre = juce::Point<float> ((float)(w / 2), (float)(int)(0.04 * h));
    // Scaling the whole bounds about ledCentre gives a strip 60% wide and 6.1% high. For 100 x 400
    // that is about 60 x 24, centred on (50, 16).
    led->setBounds (getLocalBounds().transformedBy (juce::AffineTransform::scale (0.6f, 0.061f, ledCentre.x, ledCentre.y)));
}

void Trellix_GuiElement_KnobUnit::timerCallback()
{
    // Holding the button down also counts, so the highlight stays through a drag that leaves the
    // knob.
    const bool hovering = knob->isMouseOver (false) || knob->isMouseButtonDown (false);
    if (hovering != highlighted)
    {
        highlighted = hovering;
        // The repaint is left to handleAsyncUpdate, so several changes before it runs give one
        // repaint.
        repaintPending = true;
        triggerAsyncUpdate();
    }

    // Root, scale, knob range, global octave, transpose or the step's octave may have moved.
    updateNoteDisplay();
}

void Trellix_GuiElement_KnobUnit::handleAsyncUpdate()
{
    if (std::exchange (repaintPending, false))
        repaint();
    updateNoteDisplay();
}

// The unit hears of a knob move before the attachment has written it to the parameter;
// the update that follows reads the parameter then.
void Trellix_GuiElement_KnobUnit::sliderValueChanged (juce::Slider* changed)
{
    // The ID check lets only this unit's own knob trigger an update.
    if (changed->getComponentID() == knobID)
        triggerAsyncUpdate();
}

void Trellix_GuiElement_KnobUnit::updateNoteDisplay()
{
    const int note = playedNoteNumber();
    // The check stops the 100 ms tick from rewriting an unchanged number; the null check covers a
    // call when the label is gone.
    if (note == shownNote || noteDisplay == nullptr)
        return;
    shownNote = note;
    noteDisplay->setText (juce::String (note), juce::dontSendNotification);
}
