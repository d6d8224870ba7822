/*
 * Builds a row's settings unit: a caption, a display-only one-octave keyboard, root and scale
 * combo boxes bound through item-ID attachments, and three knobs bound through SliderAttachments.
 * Changes to either menu's selected-ID Value, and, once a key atomic is attached, a 100 ms timer,
 * both run timerCallback. timerCallback compares root, scale and key shift with those last shown
 * and queues an async update only when one differs. handleAsyncUpdate then rewrites the keyboard
 * state's notes and repaints. The constructor calls timerCallback once so the keyboard shows the
 * scale from the start.
 */
#include "panels/Trellix_SeqRowSettingPanelUnit.h"

#include "engine/NotePitch.h"
#include "engine/ParameterIds.h"
#include "engine/ScaleTables.h"
#include "engine/SettingValues.h"

namespace
{
// The rotary settings every settings knob shares; range, interval and default come from
// the parameter through the attachment.
void setUpKnob (juce::Slider& knob, const juce::String& name, const juce::String& title, juce::LookAndFeel& lookAndFeel)
{
    knob.setName (name);
    knob.setTitle (title);
    knob.setLookAndFeel (&lookAndFeel);
    // Angles run clockwise from twelve o'clock, so 1.3π to 2.7π is a 252° arc centred on the top.
    knob.setRotaryParameters (1.3f * juce::MathConstants<float>::pi, 2.7f * juce::MathConstants<float>::pi, false);
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
}
} // namespace

Trellix_SeqRowSettingPanelUnit::Trellix_SeqRowSettingPanelUnit (juce::AudioProcessorValueTreeState& tree, int type) : rowType (type)
{
    namespace ids = trellix::ids;

    caption.setText ("SEQ1", juce::dontSendNotification);
    caption.setLookAndFeel (&lookAndFeels.panelLabel);
    caption.setEditable (false, false);
    addAndMakeVisible (caption);

    keyboard = std::make_unique<juce::MidiKeyboardComponent> (keyboardState, juce::MidiKeyboardComponent::horizontalKeyboard);
    keyboard->setScrollButtonsVisible (false);
    // Notes 0..11 are one octave, so each key's note number equals its pitch class, which
    // showScaleOnKeyboard relies on.
    keyboard->setAvailableRange (0, 11);
    keyboard->setBlackNoteLengthProportion (0.65f);
    // The keyboard takes no clicks, so its lit keys only ever come from showScaleOnKeyboard.
    keyboard->setInterceptsMouseClicks (false, false);
    keyboard->setTitle ("Scale keyboard");
    using Keys = juce::MidiKeyboardComponent;
    keyboard->setColour (Keys::whiteNoteColourId, juce::Colour (0xffd1d1d1));
    keyboard->setColour (Keys::blackNoteColourId, juce::Colour (0xff121212));
    keyboard->setColour (Keys::keySeparatorLineColourId, juce::Colour (0xff121212));
    keyboard->setColour (Keys::keyDownOverlayColourId, juce::Colour (0xffcc6699));
    // These colours have zero alpha, which hides the hover overlay, key labels, scroll buttons and
    // shadow.
    for (int id : {(int)Keys::mouseOverKeyOverlayColourId, (int)Keys::textLabelColourId, (int)Keys::upDownButtonBackgroundColourId,
                   (int)Keys::upDownButtonArrowColourId, (int)Keys::shadowColourId})
        keyboard->setColour (id, juce::Colour (0x00dddddd));
    keyboardState.addListener (this);
    addAndMakeVisible (*keyboard);
    // The framework's keyboard looks at its state 20 times a second for keys to redraw, which
    // wakes the message thread for as long as the editor is open. Here the state only changes
    // in handleAsyncUpdate, which redraws the keyboard itself. The timer is a private base of
    // the keyboard; the cast to it is the one way to reach it.
    ((juce::Timer*)keyboard.get())->stopTimer();

    lookAndFeels.flatComboBox.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff323232));
    lookAndFeels.flatComboBox.setColour (juce::ComboBox::textColourId, juce::Colour (0xffcfcfcf));
    for (auto* title : {"Root", "Scale"})
    {
        auto* menu = menus.add (new juce::ComboBox ("Row1 Setting Menus"));
        menu->setTitle (title);
        menu->setLookAndFeel (&lookAndFeels.flatComboBox);
        menu->setEditableText (false);
        menu->setJustificationType (juce::Justification::centredLeft);
        addAndMakeVisible (menu);
    }
    addRootItems (*menus[0]);
    addScaleItems (*menus[1]);
    // Each shows the root and scale the engine plays (item ID - 1 is the semitone, the table).
    menuAttachments.add (new Trellix_ComboBoxItemIdAttachment (tree, ids::root, *menus[0], trellix::setting::rootSemitones));
    menuAttachments.add (new Trellix_ComboBoxItemIdAttachment (tree, ids::scale, *menus[1], trellix::setting::scaleIndex));

    knobRangeKnob = std::make_unique<Trellix_GuiCommon::SnapKnobKnobRange>();
    goctKnob = std::make_unique<Trellix_GuiCommon::SnapKnobGoct>();
    transposeKnob = std::make_unique<Trellix_GuiCommon::SnapKnobTp>();
    setUpKnob (*knobRangeKnob, "knobRange", "Knob range", lookAndFeels.flatNormalKnob);
    setUpKnob (*goctKnob, "goct", "Global octave", lookAndFeels.lfoDepthKnob);
    setUpKnob (*transposeKnob, "tp", "Transpose", lookAndFeels.lfoDepthKnob);
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    for (auto [knob, id] : {std::pair<juce::Slider*, const char*>{knobRangeKnob.get(), ids::knobRange},
                            {goctKnob.get(), ids::globalOctave},
                            {transposeKnob.get(), ids::transpose}})
    {
        addAndMakeVisible (*knob);
        knobAttachments.add (new SliderAttachment (tree, id, *knob));
    }

    for (auto* text : {"Root / Scale", "Knob Range", "Goct", "TP"})
    {
        auto* label = paramLabels.add (new juce::Label ("Param Labels", text));
        label->setLookAndFeel (&lookAndFeels.paramNameLabel);
        // size() is 1 only right after the first label is added, so only "Root / Scale" is
        // left-justified and the knob labels are centred.
        label->setJustificationType (paramLabels.size() == 1 ? juce::Justification::left : juce::Justification::centred);
        label->setEditable (false, false);
        label->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (label);
    }

    // The keyboard follows every change of the two menus, whoever made it; nothing is polled
    // while the window sits open.
    for (auto* menu : menus)
        menu->getSelectedIdAsValue().addListener (this);
    // A direct call shows the scale the attachments have already selected. If neither menu has a
    // selection, nothing differs from the initial -1 values and no update is queued.
    timerCallback();
    setOpaque (true);
}

Trellix_SeqRowSettingPanelUnit::~Trellix_SeqRowSettingPanelUnit()
{
    // The timer, Value listeners and queued update go first, so no callback reaches a member being
    // torn down. Each attachment is cleared before the knobs or menus it refers to.
    stopTimer();
    for (auto* menu : menus)
        menu->getSelectedIdAsValue().removeListener (this);
    cancelPendingUpdate();
    keyboardState.removeListener (this);
    paramLabels.clear();
    knobAttachments.clear();
    transposeKnob.reset();
    goctKnob.reset();
    knobRangeKnob.reset();
    menuAttachments.clear();
    menus.clear();
    keyboard.reset();
    caption.setLookAndFeel (nullptr);
}

juce::Slider& Trellix_SeqRowSettingPanelUnit::getKnobRangeKnob() noexcept
{
    return *knobRangeKnob;
}

juce::Slider& Trellix_SeqRowSettingPanelUnit::getGoctKnob() noexcept
{
    return *goctKnob;
}

juce::Slider& Trellix_SeqRowSettingPanelUnit::getTransposeKnob() noexcept
{
    return *transposeKnob;
}

void Trellix_SeqRowSettingPanelUnit::attachKeyInEffect (const std::atomic<int>* key)
{
    // An atomic sends no notice of change, so a non-null key is polled ten times a second. Passing
    // null stops the timer, and the call below then drops the key shift to 0.
    keyInEffect = key;
    if (key != nullptr)
        startTimer (100);
    else
        stopTimer();
    timerCallback();
}

void Trellix_SeqRowSettingPanelUnit::timerCallback()
{
    // ComboBox reports ID 0 when nothing is selected, so -1 here means no selection.
    const int root = menus[0]->getSelectedId() - 1;
    const int scale = menus[1]->getSelectedId() - 1;

    // Only a chromatic key moves the scale; a key counted in the scale's degrees keeps it.
    int keyShift = 0;
    if (keyInEffect != nullptr)
    {
        trellix::pitch::Settings key;
        trellix::pitch::unpackKey (keyInEffect->load (std::memory_order_relaxed), key);
        // For example, a key of 7 with a reference of 0 gives a shift of 7. A negative key, or one
        // counted in scale degrees, leaves the shift at 0.
        if (key.key >= 0 && !key.keyInScale)
            keyShift = key.key - key.keyReference;
    }

    // With nothing changed there is no redraw, so each timer tick costs only this comparison.
    if (root == shownRoot && scale == shownScale && keyShift == shownKeyShift)
        return;

    shownRoot = root;
    shownScale = scale;
    shownKeyShift = keyShift;
    // Cancel then trigger folds several changes into one redraw.
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

void Trellix_SeqRowSettingPanelUnit::valueChanged (juce::Value&)
{
    timerCallback();
}

void Trellix_SeqRowSettingPanelUnit::handleAsyncUpdate()
{
    showScaleOnKeyboard();
    keyboard->repaint();
}

void Trellix_SeqRowSettingPanelUnit::showScaleOnKeyboard()
{
    // This clears the previous scale's keys first. The same cleared state is what stays shown when
    // the checks below return early.
    keyboardState.allNotesOff (1);

    // A menu with nothing selected (its parameter matches no item) has no scale to show.
    if (shownRoot < 0 || shownScale < 0 || shownScale >= trellix::numScales)
        return;

    for (int pitchClass : trellix::scaleMap (shownScale))
        keyboardState.noteOn (1, (((pitchClass + shownRoot + shownKeyShift) % 12) + 12) % 12, 1.0f);
}

void Trellix_SeqRowSettingPanelUnit::paint (juce::Graphics& g)
{
    g.fillAll (panelBackgroundColour);
}

void Trellix_SeqRowSettingPanelUnit::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const auto r = [] (double v) { return juce::roundToInt (v); };

    // For a width of 600: d = 66, e = 33, g = 84, k = 27 and x0 = 391. The knobs sit at x 84, 183
    // and 282, and their labels are 84 wide, centred under them.
    const int d = r (0.11 * w);
    const int e = r (0.055 * w);
    const int g = r (0.14 * w);
    const int f = r (0.18 * h);
    const int t = r (0.14 * w);
    const int k = juce::jmax (1, r (0.045 * w));
    const int x0 = r (0.652 * w);

    const int captionX = r (0.01 * w);
    const int captionY = r (0.03 * h);
    caption.setBounds (captionX, captionY, w - r (0.898 * w) - captionX, h - r (0.74 * h) - captionY);

    juce::Slider* knobs[] = {knobRangeKnob.get(), goctKnob.get(), transposeKnob.get()};
    for (int i = 0; i < 3; ++i)
    {
        const int x = g + i * (d + e);
        knobs[i]->setBounds (x, f, d, d);
        paramLabels[i + 1]->setBounds (x + d / 2 - t / 2, f + d, t, r (0.24 * h));
    }

    const int keyboardY = r (0.26 * h);
    const int keyboardHeight = r (0.38 * h);
    keyboard->setKeyWidth ((float)k);
    // The octave has seven white keys, so 7 * k + 1 fits them exactly. At width 600 that is 190.
    keyboard->setBounds (x0, keyboardY, 7 * k + 1, keyboardHeight);
    paramLabels[0]->setBounds (x0, r (0.001 * h), 7 * k + 1, keyboardY);

    const int menuY = keyboardY + r (0.05 * h) + keyboardHeight;
    const int menuHeight = r (0.21 * h);
    const int rootWidth = r (0.093 * w);
    menus[0]->setBounds (x0 + 1, menuY, rootWidth, menuHeight);
    // jmin keeps the scale menu's left edge inside the keyboard's right edge, so its width never
    // goes negative. At width 600 the scale menu starts at 454 and is 126 wide.
    const int scaleX = juce::jmin (x0 + 1 + rootWidth + juce::jmax (1, r (0.01 * w)), x0 + 7 * k);
    menus[1]->setBounds (scaleX, menuY, x0 + 7 * k - scaleX, menuHeight);
}
