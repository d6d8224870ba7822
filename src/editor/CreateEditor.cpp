// The processor's editor is made here, beside the editor: the processor's own code then
// needs none of the editor's headers, and the processor stays below the editor.
#include "editor/TrellixAudioProcessorEditor.h"
#include "plugin/TrellixAudioProcessor.h"

juce::AudioProcessorEditor* TrellixAudioProcessor::createEditor()
{
    return new TrellixAudioProcessorEditor (*this);
}
