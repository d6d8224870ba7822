/*
 * Paints a small drag grip. Once the pointer has moved far enough with the button down, it writes
 * the current pattern as a MIDI file and hands that file to the system as an external file drag.
 * dragStarted is cleared on press and on release, so each press starts at most one drag. The file
 * goes into a new per-drag location under the user's cache folder and is named after the preset.
 */
#include "editor/PatternDragHandle.h"

#include "export/DragFileCache.h"
#include "export/MidiExport.h"
#include "lookandfeel/Trellix_CLAF_Common.h"
#include "plugin/TrellixAudioProcessor.h"

#include <cstdlib>

PatternDragHandle::PatternDragHandle (TrellixAudioProcessor& processorToUse) : processor (processorToUse)
{
    setComponentID ("midi_drag");
    setTooltip ("Drag onto a track: 4 bars of this pattern as MIDI");
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
}

juce::File PatternDragHandle::userCacheFolder()
{
    // XDG_CACHE_HOME is used only when it is set and absolute, as the XDG base directory rules
    // ask; otherwise ~/.cache is used.
    if (const char* cache = std::getenv ("XDG_CACHE_HOME"); cache != nullptr && juce::File::isAbsolutePath (cache))
        return juce::File (juce::String::fromUTF8 (cache));
    return juce::File ("~/.cache");
}

juce::File PatternDragHandle::dragFileFolder()
{
    return userCacheFolder().getChildFile ("Trellix_free");
}

juce::File PatternDragHandle::writeDragFile()
{
    const auto name = juce::File::createLegalFileName (processor.presetName.toString().trim());
    // A folder per drag: two open editors never write over each other's file, and a host
    // still reading an earlier drop keeps its file.
    const auto file = trellix::DragFileCache (dragFileFolder()).newDragFile ((name.isNotEmpty() ? name : juce::String ("Trellix_free")) + ".mid");
    // DragFileCache returns the default File when it cannot make the location; nothing is written
    // then.
    if (file == juce::File())
        return {};

    trellix::RenderSettings settings;
    settings.bars = exportedBars;
    settings.bpm = processor.getHostTempo();

    const auto state = processor.buildStateXml();
    // A failed render also yields the default File, which mouseDrag takes as nothing to drag.
    return trellix::exportPatternMidiFile (&state, settings, file).wasOk() ? file : juce::File();
}

void PatternDragHandle::mouseDown (const juce::MouseEvent&)
{
    dragStarted = false;
}

void PatternDragHandle::mouseDrag (const juce::MouseEvent& e)
{
    // Each press gets one attempt: once the threshold is reached, even a failed write is not
    // retried until the next mouseDown.
    if (dragStarted || e.getDistanceFromDragStart() < dragThreshold)
        return;

    dragStarted = true;
    if (const auto file = writeDragFile(); file != juce::File())
        juce::DragAndDropContainer::performExternalDragDropOfFiles ({file.getFullPathName()}, false, this);
}

void PatternDragHandle::mouseUp (const juce::MouseEvent&)
{
    dragStarted = false;
}

// Drawn like the header's menu buttons: a flat dark body that lightens under the mouse, a
// thin black frame, light marks. A grip of six dots says "drag me", the text what comes out.
void PatternDragHandle::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const juce::Colour body (0xff383838);
    g.setColour (isMouseOver (true) ? body.brighter (0.1f) : body);
    g.fillRect (bounds);
    g.setColour (juce::Colour (0xff121212));
    g.drawRect (bounds, 1.0f);

    const float h = bounds.getHeight();
    // The dot is a tenth of the height and at least 1 px. At h = 30 the dot is 3, the grip starts
    // at 7.5 and is 9 wide, and the three rows centre on 9, 15 and 21.
    const float dot = juce::jmax (1.0f, h * 0.1f);
    const float gripLeft = h * 0.25f, gripWidth = dot * 3.0f;
    g.setColour (juce::Colour (0xffcccccc));
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 2; ++column)
            g.fillEllipse (gripLeft + (float)column * dot * 2.0f, h * 0.5f + (float)(row - 1) * dot * 2.0f - dot * 0.5f, dot, dot);

    auto textArea = bounds.withTrimmedLeft (gripLeft + gripWidth).reduced (h * 0.08f, 0.0f);
    // The font height is truncated to whole pixels: h = 30 gives 16.
    g.setFont (Trellix_CLAF_Common::makeFont ("Robot Bold", (float)(int)(0.55f * h)));
    g.drawFittedText ("MIDI", textArea.toNearestInt(), juce::Justification::centred, 1, 0.5f);
}
