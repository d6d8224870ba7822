/*
 * Builds the strip's controls and keeps them in step with the host. Each control's callback acts
 * on the host's transport, preview voice or MIDI choices and then calls refresh. A timer also
 * calls refresh every tick, so changes made elsewhere, such as the space bar or the position
 * reached by the audio, show too. computeLayout, used by both resized and paint, scales every size
 * from the strip height so captions line up over their controls. The status label shows the audio
 * description, or for four seconds a note after a failure; clicking it reconnects JACK when the
 * host allows.
 */
#include "standalone/TransportStrip.h"

#include "standalone/StandaloneHost.h"

namespace
{
juce::String formatPosition (double ppq)
{
    const auto where = StandaloneTransport::barAndBeatAt (ppq);
    // The bar is shown modulo 1000, so it stays at most three digits: bar 1234, beat 2 shows
    // "234.2".
    return juce::String (where.bar % 1000) + "." + juce::String (where.beat);
}
} // namespace

TransportStrip::TransportStrip (StandaloneHost& h, std::function<void()> showSettings)
    : host (h), showAudioSettings (std::move (showSettings))
{
    setOpaque (true);
    auto& transport = host.getTransport();
    auto& voice = host.getVoice();

    // Buttons leave the keyboard to the window, whose space bar starts and stops.
    for (auto* button : {&playButton, &tempoDown, &tempoUp, &tapButton, &soundButton, &audioSettings})
    {
        // No button takes keyboard focus, so the space bar reaches the window's keyPressed rather
        // than pressing a focused button.
        button->setWantsKeyboardFocus (false);
        button->setLookAndFeel (&lookAndFeel);
        addAndMakeVisible (button);
    }

    playButton.setComponentID ("transport_play");
    playButton.setTooltip ("Starts and stops the pattern (space bar)");
    playButton.onClick = [this]
    {
        host.getTransport().togglePlay();
        refresh();
    };

    tempo.minimum = StandaloneTransport::minTempo;
    tempo.maximum = StandaloneTransport::maxTempo;
    tempo.setWantsKeyboardFocus (false);
    tempo.setLookAndFeel (&lookAndFeel);
    tempo.setTooltip ("Tempo in BPM: drag up or down, or click and type");
    tempo.showTempo (transport.getTempo());
    // The display limits typed and dragged values to the transport's range, and setTempo clamps
    // again.
    tempo.onTempoChange = [this] (double bpm) { host.getTransport().setTempo (bpm); };
    addAndMakeVisible (tempo);

    tempoDown.setComponentID ("transport_tempo_down");
    tempoUp.setComponentID ("transport_tempo_up");
    tempoDown.onClick = [this] { stepTempo (-1); };
    tempoUp.onClick = [this] { stepTempo (1); };
    // Holding a tempo arrow repeats after 400 ms, then every 60 ms.
    tempoDown.setRepeatSpeed (400, 60);
    tempoUp.setRepeatSpeed (400, 60);

    tapButton.setComponentID ("transport_tap");
    tapButton.setTooltip ("Tap in time to set the tempo");
    tapButton.onClick = [this]
    {
        // TapTempo needs a rising millisecond clock. Only a quick second tap onward sets the
        // tempo, rounded to a whole BPM to match the display.
        const double bpm = tapTempo.tap (juce::Time::getMillisecondCounterHiRes());
        if (bpm > 0.0)
        {
            host.getTransport().setTempo (std::round (bpm));
            refresh();
        }
    };

    position.setComponentID ("transport_position");
    position.setLookAndFeel (&lookAndFeel);
    position.setTooltip ("Bar and beat playing");
    addAndMakeVisible (position);

    soundButton.setComponentID ("preview_on");
    soundButton.setClickingTogglesState (true);
    soundButton.setTooltip ("Plays the notes through a simple synth voice");
    soundButton.setToggleState (voice.isEnabled(), juce::dontSendNotification);
    soundButton.onClick = [this]
    {
        host.getVoice().setEnabled (soundButton.getToggleState());
        refresh();
    };

    volume.setComponentID ("preview_volume");
    volume.setSliderStyle (juce::Slider::LinearHorizontal);
    volume.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    volume.setRange (0.0, 1.0);
    // A double-click returns to the voice's default volume.
    volume.setDoubleClickReturnValue (true, PreviewVoice::defaultVolume);
    volume.setWantsKeyboardFocus (false);
    volume.setLookAndFeel (&lookAndFeel);
    volume.setTooltip ("Volume of the preview sound");
    volume.setValue (voice.getVolume(), juce::dontSendNotification);
    volume.onValueChange = [this] { host.getVoice().setVolume ((float)volume.getValue()); };
    addAndMakeVisible (volume);

    midiInput.setLookAndFeel (&lookAndFeel);
    midiInput.setWantsKeyboardFocus (false);
    // The control asks for the current choice and the device list through these functions;
    // listDevices shares the host's list function.
    midiInput.currentChoice = [this] { return host.getMidiInput().getIdentifier(); };
    midiInput.listDevices = host.getMidiInput().getDevices().list;
    midiInput.onChoice = [this] (const juce::String& identifier)
    {
        if (!host.getMidiInput().choose (identifier))
            showNote ("Could not open that MIDI input");
        // The stored state always contains a newline, so "?" never matches it and showMidiInput
        // redraws even when identifier and missing look unchanged.
        shownMidiInput = "?";
        showMidiInput();
    };
    showMidiInput();
    addAndMakeVisible (midiInput);

    midiDevice.setLookAndFeel (&lookAndFeel);
    midiDevice.setWantsKeyboardFocus (false);
    midiDevice.currentChoice = [this] { return host.getMidiDevice(); };
    midiDevice.listDevices = host.getMidiOutputs().list;
    midiDevice.onChoice = [this] (const juce::String& identifier)
    {
        if (!host.chooseMidiDevice (identifier))
            showNote ("Could not open that MIDI device");
        showMidiDevice();
    };
    midiDevice.refresh (host.getMidiDevice());
    showMidiDevice();
    addAndMakeVisible (midiDevice);

    status.setComponentID ("audio_status");
    status.setLookAndFeel (&lookAndFeel);
    status.setJustificationType (juce::Justification::centredLeft);
    // The strip listens to the status label's mouse events, so a click on the label reaches
    // mouseUp.
    status.addMouseListener (this, false);
    addAndMakeVisible (status);

    audioSettings.setComponentID ("audio_settings");
    audioSettings.setTooltip ("Audio device, sample rate and buffer size");
    audioSettings.onClick = [this]
    {
        if (showAudioSettings)
            showAudioSettings();
    };

    // refresh runs once before the timer starts, so the controls are correct from the first paint.
    refresh();
    startTimer (refreshIntervalMs);
}

TransportStrip::~TransportStrip()
{
    // The timer stops first, so no refresh runs while children are being detached from the strip's
    // lookAndFeel.
    stopTimer();
    for (auto* child : getChildren())
        child->setLookAndFeel (nullptr);
}

int TransportStrip::heightForWidth (int width)
{
    // The height is 3.8% of the width, at least 24: a width of 1000 gives 38.
    return juce::jmax (24, juce::roundToInt (width * 0.038));
}

TransportStrip::Layout TransportStrip::computeLayout (int width, int height)
{
    Layout l;
    // Every size is in units of the strip height: at a height of 40, one unit is 40 px.
    const float u = (float)height;
    auto units = [u] (float n) { return juce::roundToInt (n * u); };

    l.captionTop = units (0.06f);
    l.captionHeight = units (0.26f);
    const int top = units (0.36f);
    const int controlHeight = juce::jmax (1, units (0.54f));

    int x = units (0.35f);
    // take places controls left to right at the running x, each followed by its gap.
    auto take = [&] (float widthInUnits, float gapAfter)
    {
        const juce::Rectangle<int> r (x, top, units (widthInUnits), controlHeight);
        x += units (widthInUnits) + units (gapAfter);
        return r;
    };

    // At a height of 40, play sits at x 14 and is 80 wide, and tempoDown starts at 14 + 80 + 18 =
    // 112.
    l.play = take (2.0f, 0.45f);
    l.tempoDown = take (0.6f, 0.08f);
    l.tempo = take (1.7f, 0.08f);
    l.tempoUp = take (0.6f, 0.15f);
    l.tap = take (1.1f, 0.45f);
    l.position = take (1.7f, 0.45f);
    l.sound = take (1.6f, 0.25f);
    l.volume = take (2.2f, 0.45f);
    l.midiInput = take (3.2f, 0.3f);
    l.midiDevice = take (3.2f, 0.45f);

    const int right = width - units (0.35f);
    // Audio settings is pinned to the right edge. Status takes the space between the last
    // left-hand control and it, with its width kept at zero or more.
    l.audioSettings = juce::Rectangle<int> (right - units (1.6f), top, units (1.6f), controlHeight);
    l.status = juce::Rectangle<int> (x, top, juce::jmax (0, l.audioSettings.getX() - units (0.25f) - x), controlHeight);
    return l;
}

void TransportStrip::resized()
{
    const auto l = computeLayout (getWidth(), getHeight());
    playButton.setBounds (l.play);
    tempoDown.setBounds (l.tempoDown);
    tempo.setBounds (l.tempo);
    tempoUp.setBounds (l.tempoUp);
    tapButton.setBounds (l.tap);
    position.setBounds (l.position);
    soundButton.setBounds (l.sound);
    volume.setBounds (l.volume);
    midiInput.setBounds (l.midiInput);
    midiDevice.setBounds (l.midiDevice);
    status.setBounds (l.status);
    audioSettings.setBounds (l.audioSettings);
}

void TransportStrip::paint (juce::Graphics& g)
{
    using namespace juce;
    g.fillAll (Colour (TransportStripLookAndFeel::stripColour));
    g.setColour (Colour (0x25ffffff));
    // A one-pixel light line runs along the top edge.
    g.fillRect (0, 0, getWidth(), 1);

    const auto l = computeLayout (getWidth(), getHeight());
    g.setColour (Colour (TransportStripLookAndFeel::captionColour));
    g.setFont (Trellix_CLAF_Common::makeFont ("Robot Bold", (float)l.captionHeight * 0.9f));

    auto caption = [&] (const String& text, Rectangle<int> from, Rectangle<int> to)
    {
        // Each caption spans from its first to its last control (their union), in the caption band
        // above them.
        g.drawText (text, from.getUnion (to).withY (l.captionTop).withHeight (l.captionHeight), Justification::centredLeft, false);
    };
    caption ("TRANSPORT", l.play, l.play);
    caption ("TEMPO  BPM", l.tempoDown, l.tap);
    caption ("BAR . BEAT", l.position, l.position);
    caption ("PREVIEW SOUND", l.sound, l.volume);
    caption ("MIDI IN", l.midiInput, l.midiInput);
    caption ("MIDI OUT", l.midiDevice, l.midiDevice);
    caption ("AUDIO", l.status, l.audioSettings);
}

void TransportStrip::stepTempo (int delta)
{
    // setTempo clamps, so stepping past 20 or 300 stays at the limit.
    host.getTransport().setTempo (host.getTransport().getTempo() + delta);
    refresh();
}

void TransportStrip::refresh()
{
    auto& transport = host.getTransport();
    const bool playing = transport.isPlaying();
    // Each control is updated only on a change, so the timer's refresh leaves unchanged controls
    // as they are.
    if (playButton.getToggleState() != playing)
    {
        playButton.setToggleState (playing, juce::dontSendNotification);
        playButton.setButtonText (playing ? "Stop" : "Play");
    }

    // While stopped the display rests on the start, where the next Play begins.
    const auto shown = formatPosition (playing ? transport.getPlayedPosition() : 0.0);
    if (position.getText() != shown)
        position.setText (shown, juce::dontSendNotification);
    position.setEnabled (playing);

    // A tempo being typed is not overwritten.
    if (!tempo.isBeingEdited() && tempo.getTempo() != transport.getTempo())
        tempo.showTempo (transport.getTempo());

    if (soundButton.getToggleState() != host.getVoice().isEnabled())
        soundButton.setToggleState (host.getVoice().isEnabled(), juce::dontSendNotification);
    volume.setEnabled (host.getVoice().isEnabled());

    // The status and MIDI input are checked every 500 / refreshIntervalMs ticks, about every half
    // second. Zeroing the counter elsewhere makes the next refresh check at once.
    if (--ticksUntilStatus <= 0)
    {
        ticksUntilStatus = 500 / refreshIntervalMs;
        showMidiInput(); // the device may have been unplugged or plugged in again
        // A note from showNote stays until its deadline, then the audio description returns.
        const auto text = juce::Time::getMillisecondCounterHiRes() < noteUntilMs ? note : host.describeAudio();
        if (status.getText() != text)
            status.setText (text, juce::dontSendNotification);
        // The text turns orange when there is no audio, the JACK server is reported stopped, or
        // JACK can be reconnected. In the last case the pointing cursor marks the label as
        // clickable.
        status.setColour (juce::Label::textColourId,
                          juce::Colour (host.hasAudio() && !text.startsWith ("JACK server stopped") && !host.canReconnectJack()
                                            ? TransportStripLookAndFeel::textColour
                                            : 0xfff0a040));
        status.setMouseCursor (host.canReconnectJack() ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
    }
}

// The device chosen, or the one saved from an earlier run that is not there now: nothing is
// sent to it, and the user sees which one it was.
void TransportStrip::showMidiDevice()
{
    midiDevice.show (host.getMidiDevice());
    // The missing device is named only while no device is chosen.
    if (const auto missing = host.getMissingMidiDevice(); missing.isNotEmpty() && host.getMidiDevice().isEmpty())
        midiDevice.setText (missing + " (not found)", juce::dontSendNotification);
}

// As for the MIDI device: a device unplugged, or missing since the start, is named as such
// (it opens again by itself when it is back).
void TransportStrip::showMidiInput()
{
    auto& input = host.getMidiInput();
    const auto state = input.getIdentifier() + "\n" + input.getMissing();
    // Nothing is redrawn while the popup is open, or when the identifier and missing device are as
    // last shown.
    if (midiInput.isPopupActive() || state == shownMidiInput)
        return;
    shownMidiInput = state;
    midiInput.refresh (input.getIdentifier());
    if (const auto missing = input.getMissing(); missing.isNotEmpty() && input.getIdentifier().isEmpty())
        midiInput.setText (missing + " (not found)", juce::dontSendNotification);
}

void TransportStrip::mouseUp (const juce::MouseEvent& e)
{
    // The strip also receives its own mouse-ups, so only a release on the status label acts, and
    // only while JACK can be reconnected.
    if (e.eventComponent == &status && host.canReconnectJack())
    {
        if (!host.reconnectJack())
            showNote ("Could not connect to the JACK server");
        // Zeroing the counter makes this refresh redo the status at once.
        ticksUntilStatus = 0;
        refresh();
    }
}

void TransportStrip::showNote (const juce::String& text)
{
    note = text;
    // The note shows for 4000 ms, and the zeroed counter puts it up on this refresh.
    noteUntilMs = juce::Time::getMillisecondCounterHiRes() + 4000.0;
    ticksUntilStatus = 0;
    refresh();
}

void TransportStrip::timerCallback()
{
    refresh();
}
