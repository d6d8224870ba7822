#include "editor/TrellixAudioProcessorEditor.h"

#include "plugin/TrellixAudioProcessor.h"

TrellixAudioProcessorEditor::TrellixAudioProcessorEditor (TrellixAudioProcessor& p)
    : juce::AudioProcessorEditor (p), RandomizeHandler (p), SetAllOperations (p), processor (p)
{
    setResizable (true, true);
    setResizeLimits (563, 216, 2252, 864);
    setSize (processor.windowWidth, processor.windowHeight);
}

TrellixAudioProcessorEditor::~TrellixAudioProcessorEditor() = default;

void TrellixAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xffd1d1d1));
    g.setColour (juce::Colour (0xff252525));
    g.setFont (juce::Font ((float)getHeight() * 0.1f, juce::Font::bold));
    g.drawFittedText (processor.getName() + " " + processor.version, getLocalBounds(), juce::Justification::centred, 1);
}
