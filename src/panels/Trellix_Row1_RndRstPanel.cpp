/*
 * Creates seven R/C button pairs, one per step value, and sends every click to the one listener
 * passed in. Entry i of captions, idPrefixes and valueNames describes pair i. resized then lays
 * the pairs out left to right at equal widths.
 */
#include "panels/Trellix_Row1_RndRstPanel.h"

Trellix_Row1_RndRstPanel::Trellix_Row1_RndRstPanel (juce::Button::Listener* listener)
    : captions ({"N", "O", "V", "G", "P", "T", "M"}),
      idPrefixes ({"seqmode2_rndrstrow_note_", "seqmode2_rndrstrow_oct_", "seqmode2_rndrstrow_velo_", "seqmode2_rndrstrow_gate_",
                   "seqmode2_rndrstrow_prob_", "seqmode2_rndrstrow_tie_", "seqmode2_rndrstrow_mute_"})
{
    // These must stay in the same order as captions and idPrefixes, or a pair's accessible title
    // will name another value than its caption and IDs.
    static const char* const valueNames[numPairs] = {"note", "octave", "velocity", "gate", "probability", "tie", "mute"};
    for (int i = 0; i < numPairs; ++i)
    {
        auto* pair = pairs.add (new Trellix_RowControlPanel_RndRstButton (captions[i], listener, idPrefixes[i]));
        pair->setValueName (valueNames[i]);
        addAndMakeVisible (pair);
    }
    setOpaque (true);
}

Trellix_Row1_RndRstPanel::~Trellix_Row1_RndRstPanel()
{
    pairs.clear();
}

void Trellix_Row1_RndRstPanel::paint (juce::Graphics& g)
{
    g.fillAll (panelBackgroundColour);
    // This draws a one-pixel strip along the top edge that separates the panel from the one above.
    g.setColour (juce::Colour (0xff363636));
    g.fillRect (0, 0, getWidth(), 1);
}

void Trellix_Row1_RndRstPanel::resized()
{
    // For a width of 400, each pair is 50 wide and the gap is round(5.6) = 6. The pairs start at x
    // = 6, 62, ..., 342, so the last ends at 392.
    const int w = juce::roundToInt (0.125 * getWidth());
    const int h = juce::roundToInt (0.9 * getHeight());
    const int y = juce::roundToInt (0.05 * getHeight());
    const int gap = juce::roundToInt (0.014 * getWidth());
    int x = gap;
    for (auto* pair : pairs)
    {
        pair->setBounds (x, y, w, h);
        x += w + gap;
    }
}
