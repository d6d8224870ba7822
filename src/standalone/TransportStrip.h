#pragma once

#include "standalone/MidiDeviceMenu.h"
#include "standalone/TapTempo.h"
#include "standalone/TempoDisplay.h"
#include "standalone/TransportStripLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class StandaloneHost;

// The Standalone window's strip under the editor: Play/Stop, the tempo (drag the display up
// or down, click it to type, step it with - and +, or tap it), the bar and beat playing,
// the preview sound's switch and volume, the MIDI device the program is played from (a
// keyboard), the MIDI device the pattern goes to, and the audio device in use (or that there
// is none), with a button for the audio settings.
class TransportStrip : public juce::Component, private juce::Timer
{
public:
    TransportStrip (StandaloneHost& host, std::function<void()> showAudioSettings);
    ~TransportStrip() override;

    // The strip's height for a window of this width: it scales with the editor.
    static int heightForWidth (int width);

    struct Layout
    {
        juce::Rectangle<int> play, tempoDown, tempo, tempoUp, tap, position, sound, volume, midiInput, midiDevice, status, audioSettings;
        int captionTop = 0, captionHeight = 0;
    };
    static Layout computeLayout (int width, int height);

    void paint (juce::Graphics&) override;
    void resized() override;
    // A click on the audio line reconnects to a JACK server that runs again.
    void mouseUp (const juce::MouseEvent&) override;

    // Shows the transport, tempo, sound settings and audio device as they are now.
    void refresh();

    static constexpr int refreshIntervalMs = 40;

private:
    void timerCallback() override;
    void stepTempo (int delta);
    void showMidiDevice();
    void showMidiInput();
    // Shows a message in place of the audio device for a few seconds.
    void showNote (const juce::String& text);

    StandaloneHost& host;
    std::function<void()> showAudioSettings;
    TransportStripLookAndFeel lookAndFeel;
    TapTempo tapTempo;
    int ticksUntilStatus = 0;
    juce::String note, shownMidiInput = "?";
    double noteUntilMs = 0.0;

    juce::TextButton playButton{"Play"}, tempoDown{"-"}, tempoUp{"+"}, tapButton{"Tap"};
    TempoDisplay tempo;
    juce::Label position;
    juce::TextButton soundButton{"Sound"};
    juce::Slider volume;
    MidiDeviceMenu midiInput{"midi_input", "No MIDI input", "Plays the sequencer from a MIDI keyboard (choose what the keys do under Key Mode on the Midi page)"};
    MidiDeviceMenu midiDevice{"midi_device", "No MIDI device", "Sends the pattern to a MIDI device as well (a hardware synth, for example)"};
    juce::Label status;
    juce::TextButton audioSettings{"Audio..."};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TransportStrip)
};
