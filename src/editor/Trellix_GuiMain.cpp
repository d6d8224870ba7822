/*
 * Builds the header bar and puts the mode panel beneath it. Both are placed by the pure
 * computeLayout(w, h), which resized and paint each call afresh, and which the editor also calls
 * to place its drag handle and slot buttons. Header buttons report only to the listener passed in,
 * which tells them apart by component ID. Undo and Redo enablement is pushed in from outside
 * through setUndoEnabled and setRedoEnabled. Child components draw with the panel's look-and-feel
 * objects, so the destructor removes or detaches the children first.
 */
#include "editor/Trellix_GuiMain.h"

Trellix_GuiMain::Trellix_GuiMain (juce::AudioProcessorValueTreeState& tree, juce::Slider::Listener* sliderListener,
                                  juce::Button::Listener* buttonListener, const std::atomic<int>* currentStep,
                                  std::atomic<int>* settingsPageIndex, const std::atomic<int>* knobRangeSteps,
                                  const juce::String& versionText, juce::Value& presetName)
    : version (versionText)
{
    using juce::TextButton;

    // The label shares the processor's Value, so a name set anywhere else shows here with no
    // further call.
    presetNameLabel.getTextValue().referTo (presetName);

    panicButton.setLookAndFeel (&lookAndFeels.midiPanicButton);
    panicButton.setButtonText ("Panic");
    panicButton.setComponentID ("midipanic");
    panicButton.addListener (buttonListener);
    // These colours go on the look-and-feel object, not on the button, so anything that draws with
    // it gets them.
    lookAndFeels.midiPanicButton.setColour (TextButton::buttonColourId, juce::Colour (0xffcccccc));
    lookAndFeels.midiPanicButton.setColour (TextButton::buttonOnColourId, juce::Colour (0xff454545));
    lookAndFeels.midiPanicButton.setColour (TextButton::textColourOffId, juce::Colour (0xff484848));
    lookAndFeels.midiPanicButton.setColour (TextButton::textColourOnId, juce::Colour (0xffcccccc));
    addAndMakeVisible (panicButton);

    modePanel =
        std::make_unique<Trellix_free_ModePanel> (tree, currentStep, sliderListener, buttonListener, settingsPageIndex, knobRangeSteps);
    addAndMakeVisible (*modePanel);

    // Menu, preset, left arrow, right arrow; the arrow face draws "R" and "Q" as arrows.
    const char* const headerTexts[] = {"Menu", "", "R", "Q"};
    const char* const headerIds[] = {"plugin_menu", "button_preset", "button_preset_left", "button_preset_right"};
    // Each button's position in headerButtons matches the HeaderButton enum (0 Menu, 1 preset, 2
    // left, 3 right), and resized indexes by that enum.
    for (int i = 0; i < 4; ++i)
    {
        auto* button = headerButtons.add (new TextButton ("Menu Buttons"));
        button->setLookAndFeel (&lookAndFeels.menuButton);
        button->addListener (buttonListener);
        button->setButtonText (headerTexts[i]);
        button->setComponentID (headerIds[i]);
        addAndMakeVisible (button);
    }

    const char* const undoRedoTexts[] = {"Undo", "Redo"};
    const char* const undoRedoIds[] = {"undo", "redo"};
    // undoRedoButtons[0] is Undo and [1] is Redo; setUndoEnabled and setRedoEnabled depend on this
    // order.
    for (int i = 0; i < 2; ++i)
    {
        auto* button = undoRedoButtons.add (new TextButton ("Undo/Redo Buttons"));
        button->setLookAndFeel (&lookAndFeels.undoRedoButton);
        button->addListener (buttonListener);
        button->setColour (TextButton::buttonColourId, juce::Colour (0xffffffff));
        // Disabled-looking until the editor's first undo/redo check.
        button->setColour (TextButton::textColourOffId, disabledText);
        button->setComponentID (undoRedoIds[i]);
        button->setButtonText (undoRedoTexts[i]);
        addAndMakeVisible (button);
    }

    companyLabel.setLookAndFeel (&lookAndFeels.companyLabel);
    addAndMakeVisible (companyLabel);

    // The label lies over the preset button and lets clicks through to it.
    presetNameLabel.setJustificationType (juce::Justification::centred);
    lookAndFeels.presetNameLabel.setColour (juce::Label::textColourId, juce::Colour (0xffdddddd));
    presetNameLabel.setLookAndFeel (&lookAndFeels.presetNameLabel);
    // The label itself takes no clicks, but its children still may.
    presetNameLabel.setInterceptsMouseClicks (false, true);
    addAndMakeVisible (presetNameLabel);

    setOpaque (true);
}

Trellix_GuiMain::~Trellix_GuiMain()
{
    // A repaint that is still pending is dropped so that handleAsyncUpdate cannot run while the
    // panel is being torn down.
    cancelPendingUpdate();
    // The mode panel and the header controls go before the look-and-feels they use.
    modePanel.reset();
    headerButtons.clear();
    undoRedoButtons.clear();
    // These three are plain members and cannot be reset early, so their look-and-feel pointers are
    // cleared instead.
    for (auto* c : std::initializer_list<juce::Component*>{&companyLabel, &presetNameLabel, &panicButton})
        c->setLookAndFeel (nullptr);
}

void Trellix_GuiMain::setButtonEnabled (juce::TextButton& button, bool enabled)
{
    button.setColour (juce::TextButton::textColourOffId, enabled ? enabledText : disabledText);
    button.setEnabled (enabled);
}

void Trellix_GuiMain::setUndoEnabled (bool enabled)
{
    setButtonEnabled (*undoRedoButtons[0], enabled);
}

void Trellix_GuiMain::setRedoEnabled (bool enabled)
{
    setButtonEnabled (*undoRedoButtons[1], enabled);
}

// Every rectangle is a fraction of w and h. At 1252 by 480, the mode panel starts at y 48, and the
// header strip trims 9 from the top and 445 from the bottom and 376 from each side, giving (376,
// 9, 500, 26).
Trellix_GuiMain::Layout Trellix_GuiMain::computeLayout (int w, int h)
{
    using juce::roundToInt;
    const auto W = (double)w, H = (double)h;
    const juce::Rectangle<int> bounds (0, 0, w, h);
    Layout l;

    l.modePanel = bounds.withTrimmedTop (roundToInt (H * 0.1));

    l.companyLabel = bounds;
    l.companyLabel.removeFromLeft (roundToInt (W * 0.917));
    l.companyLabel.removeFromRight (roundToInt (W * 0.003));
    l.companyLabel.removeFromTop (roundToInt (H * 0.036));
    l.companyLabel.removeFromBottom (roundToInt (H * 0.917));

    auto strip = bounds;
    strip.removeFromTop (roundToInt (H * 0.0185));
    strip.removeFromBottom (roundToInt (H * 0.928));
    strip.removeFromLeft (roundToInt (W * 0.3));
    strip.removeFromRight (roundToInt (W * 0.3));
    l.headerStrip = strip;

    const int x0 = strip.getX(), y0 = strip.getY(), w0 = strip.getWidth(), h0 = strip.getHeight();
    // With w0 = 500: f = 100, g = 225, a = 25, gap = 6. Menu is at x 482 and the preset button at
    // 588; the arrows are at 819 and 850. The first f-wide slice of the strip is left free.
    const int f = (int)(w0 * 0.2), g = (int)(w0 * 0.45), a = (int)(w0 * 0.05), gap = roundToInt (W * 0.005);
    l.menuButton = {x0 + f + gap, y0, f, h0};
    l.presetButton = {x0 + 2 * f + 2 * gap, y0, g, h0};
    l.leftArrow = {x0 + 2 * f + 3 * gap + g, y0, a, h0};
    l.rightArrow = {x0 + 2 * f + 4 * gap + g + a, y0, a, h0};
    // At the base size the handle is (426, 9, 50, 26), ending 6 px before Menu. The slots start at
    // 250 and are 426 - 12 - 250 = 164 wide, so 164 is wider only as W grows.
    l.midiDragHandle = {l.menuButton.getX() - gap - 2 * a, y0, 2 * a, h0};
    const int slotsX = roundToInt (W * 0.2);
    l.patternSlots = {slotsX, y0, l.midiDragHandle.getX() - 2 * gap - slotsX, h0};

    const int u = (int)(H * 0.061), v = roundToInt (W * 0.03);
    // Centres the buttons on the strip, plus a small drop: u = 29, so undoY = 9 + 13 - 14 + 1 = 9.
    // Undo then sits at x 919 and Redo at 962, each 38 wide.
    const int undoY = y0 + h0 / 2 - u / 2 + roundToInt (H * 0.002);
    l.undo = {l.rightArrow.getX() + roundToInt (W * 0.035) + a, undoY, v, u};
    l.redo = {l.undo.getX() + v + roundToInt (W * 0.004), undoY, v, u};

    const int p = roundToInt (H * 0.054);
    // At the base size p = 26, so Panic is (1045, 11, 60, 26), centred on the strip and then 2 px
    // lower.
    l.panic = {roundToInt (W * 0.835), roundToInt (H * 0.005) + y0 + h0 / 2 - p / 2, roundToInt (W * 0.048), p};

    // At the base size the title is (19, 8, 142, 30), and the version box right of it is (161, 22,
    // 75, 15).
    auto title = bounds.reduced (roundToInt (W * 0.006));
    title.removeFromBottom (roundToInt (H * 0.905));
    title.removeFromLeft (roundToInt (W * 0.009));
    title.removeFromRight (roundToInt (W * 0.865));
    l.title = title;
    l.version = {title.getRight(), (int)(title.getBottom() * 0.6), roundToInt (W * 0.06), (int)(title.getHeight() * 0.5)};

    // 43 at the base size: lower than the mode panel's top of 48, so a strip of the plain
    // background shows between them.
    l.headerBandHeight = roundToInt (H * 0.09);
    return l;
}

void Trellix_GuiMain::resized()
{
    const auto l = computeLayout (getWidth(), getHeight());
    modePanel->setBounds (l.modePanel);
    companyLabel.setBounds (l.companyLabel);
    headerButtons[menuButton]->setBounds (l.menuButton);
    headerButtons[presetButton]->setBounds (l.presetButton);
    // The name label takes the preset button's exact bounds. It was added later, so it lies on
    // top.
    presetNameLabel.setBounds (l.presetButton);
    headerButtons[leftArrow]->setBounds (l.leftArrow);
    headerButtons[rightArrow]->setBounds (l.rightArrow);
    undoRedoButtons[0]->setBounds (l.undo);
    undoRedoButtons[1]->setBounds (l.redo);
    panicButton.setBounds (l.panic);
}

void Trellix_GuiMain::paint (juce::Graphics& g)
{
    const auto l = computeLayout (getWidth(), getHeight());

    g.fillAll (juce::Colour (0xff000000).brighter (0.57f));

    g.setColour (juce::Colour (0x25ffffff));
    // A 1-px faint line at y = headerBandHeight, just below the band that is filled next over rows
    // 0 to headerBandHeight - 1.
    g.fillRect (0, l.headerBandHeight, getWidth(), 1);

    g.setColour (modeBackgroundColour.darker (0.1f));
    g.fillRect (0, 0, getWidth(), l.headerBandHeight);

    const auto textColour = juce::Colour (0xffdddddd);
    g.setColour (textColour);
    // The size is 92 % of the title height, truncated: 30 gives 27. The lower limit of 0.1 keeps a
    // very small window from asking for a font of size zero.
    g.setFont (Trellix_CLAF_Common::makeFont ("Robot Bold", juce::jlimit (0.1f, 10000.0f, (float)(int)(l.title.getHeight() * 0.92))));
    g.drawFittedText ("Trellix", l.title, juce::Justification::centred, 1, 0.5f);

    g.setFont (Trellix_CLAF_Common::makeFont ("Robot Bold", juce::jlimit (0.1f, 10000.0f, (float)l.version.getHeight())));
    g.drawFittedText ("ver " + version, l.version, juce::Justification::centred, 1, 0.5f);

    g.setColour (juce::Colour (0xaa303030));
    g.drawRect (juce::Rectangle<int> (0, 0, getWidth(), 1), 1);
}

void Trellix_GuiMain::handleAsyncUpdate()
{
    // AsyncUpdater folds any number of triggers into one repaint on the message thread.
    repaint();
}
