#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class TrellixAudioProcessor;

// The small "MIDI" handle in the header: dragging it out of the window drags a MIDI file of
// 4 bars of the current pattern (at the host's tempo), which a DAW track takes as a clip.
//
// The file is written when the drag starts, named after the preset, into a folder of that
// drag's own under the user's cache folder (DragFileCache). It stays there when the editor
// closes: a host may keep a reference to the dropped file rather than copy it. Drags older
// than a day are removed at the next drag.
class PatternDragHandle : public juce::Component, public juce::SettableTooltipClient
{
public:
    static constexpr int exportedBars = 4;
    // How far the mouse must move with the button down before it counts as a drag.
    static constexpr int dragThreshold = 4;

    explicit PatternDragHandle (TrellixAudioProcessor& processor);

    void paint (juce::Graphics&) override;
    void mouseEnter (const juce::MouseEvent&) override { repaint(); }
    void mouseExit (const juce::MouseEvent&) override { repaint(); }
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    // Writes the file a drag carries; juce::File() when it could not be written.
    juce::File writeDragFile();

    // The folder the dragged files go to: Trellix_free in the user's cache folder.
    static juce::File dragFileFolder();

    // The user's cache folder ($XDG_CACHE_HOME, or ~/.cache).
    static juce::File userCacheFolder();

private:
    TrellixAudioProcessor& processor;
    bool dragStarted = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatternDragHandle)
};
