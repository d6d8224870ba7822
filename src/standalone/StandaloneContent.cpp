/*
 * Puts the processor's editor on top and the transport strip under it, and keeps this component's
 * size in step with the editor's size.
 */
#include "standalone/StandaloneContent.h"

#include "plugin/TrellixAudioProcessor.h"
#include "standalone/StandaloneHost.h"

StandaloneContent::StandaloneContent (StandaloneHost& h, std::function<void()> showAudioSettings)
    : host (h), editor (h.getProcessor().createEditorIfNeeded()), strip (h, std::move (showAudioSettings))
{
    addAndMakeVisible (editor.get());
    addAndMakeVisible (strip);
    fitAroundEditor();
}

StandaloneContent::~StandaloneContent()
{
    // The processor is told of the deletion before reset destroys the editor, which this component
    // owns.
    host.getProcessor().editorBeingDeleted (editor.get());
    editor.reset();
}

void StandaloneContent::fitAroundEditor()
{
    // Holding the flag makes the setSize and moves below, which call back resized and
    // childBoundsChanged, skip a nested fit.
    const juce::ScopedValueSetter<bool> guard (fitting, true);
    editor->setTopLeftPosition (0, 0);
    const int w = editor->getWidth();
    // An editor 600 wide and 400 high gives 600 by 400 plus the strip's height for width 600.
    setSize (w, editor->getHeight() + TransportStrip::heightForWidth (w));
    strip.setBounds (0, editor->getHeight(), w, TransportStrip::heightForWidth (w));
}

void StandaloneContent::resized()
{
    if (!fitting)
        fitAroundEditor();
}

// The editor's resize corner changed its size: the window follows.
void StandaloneContent::childBoundsChanged (juce::Component* child)
{
    if (child == editor.get() && !fitting)
        fitAroundEditor();
}
