/*
 * Creates seven set-all buttons in one row. Each gets a name, tooltip and accessible title from
 * the texts table, and a component ID of "setall_row1_button" + its index 0..6. Every click goes
 * to the one listener, which can tell the buttons apart by ID or name.
 */
#include "panels/Trellix_SetAllKnobsButtons.h"

Trellix_SetAllKnobsButtons::Trellix_SetAllKnobsButtons (juce::Button::Listener* listener)
{
    struct ButtonTexts
    {
        const char* name;
        const char* tooltip;
        const char* title;
    };
    static const ButtonTexts texts[numButtons] = {
        {"min", "Set All Knob Values Min", "Set all notes to minimum"},
        {"down", "Set All Knob Values -10%", "Lower all notes by 10 percent"},
        {"left", "rotate step values left", "Rotate steps left"},
        {"c", "Set All Knob Values Center", "Set all notes to centre"},
        {"right", "rotate step values right", "Rotate steps right"},
        {"up", "Set All Knob Values +10%", "Raise all notes by 10 percent"},
        {"max", "Set All Knob Values Max", "Set all notes to maximum"},
    };

    // k is both the table row and the ID suffix, so reordering texts moves an action to another
    // ID.
    for (int k = 0; k < numButtons; ++k)
    {
        auto* button = buttons.add (new juce::TextButton ("buttons"));
        button->setName (texts[k].name);
        button->setTooltip (texts[k].tooltip);
        button->setTitle (texts[k].title);
        button->setComponentID ("setall_row1_button" + juce::String (k));
        button->setLookAndFeel (&lookAndFeels.setAllKnobButton);
        if (listener != nullptr)
            button->addListener (listener);
        addAndMakeVisible (button);
    }
    setOpaque (true);
}

Trellix_SetAllKnobsButtons::~Trellix_SetAllKnobsButtons()
{
    buttons.clear();
}

void Trellix_SetAllKnobsButtons::paint (juce::Graphics& g)
{
    g.fillAll (panelBackgroundColour);
}

void Trellix_SetAllKnobsButtons::resized()
{
    const int w = getWidth();
    // 0.1428571 is about 1/7, so each button has a slot of w/7 and is narrowed by six gaps of 2%
    // shared out. For w = 350, the gap is 7 and buttonWidth = (350 - 42) / 7 = 44. The buttons
    // start at x 0, 50, ..., 300 with 6 px between them.
    const int buttonWidth = (int)((w - 6 * juce::roundToInt (0.02 * w)) * 0.1428571);
    for (int k = 0; k < numButtons; ++k)
        buttons[k]->setBounds (juce::roundToInt (k * 0.1428571 * w), 0, buttonWidth, getHeight());
}
