// Playing the plug-in from a keyboard: the incoming notes transpose the pattern, start and
// stop it (Trigger mode), and whatever the keys do not use may pass through to the output.
// The block is cut where a key changes what plays, and each stretch runs through the same
// transport handling as a whole block does, so a key takes effect at its own sample.
#include "plugin/TrellixAudioProcessor.h"

#include <cmath>

namespace
{
using trellix::keys::Interval;
using trellix::keys::KeyboardInput;
using trellix::keys::Mode;
} // namespace

// Takes the settings and the block's incoming messages. Returns whether the block needs the
// keyboard's handling; with every keyboard setting at its default and nothing left from it,
// the block runs exactly as it did before keyboards could play it.
bool TrellixAudioProcessor::takeIncomingMidi (const juce::MidiBuffer& incoming, int numSamples) noexcept
{
    auto& keys = engine->getKeyboard();
    const auto change = keys.beginBlock();
    const auto& settings = keys.settings();

    // A new Key Mode, Latch, Thru or Pattern Keys: the notes that passed through end too.
    if (change == KeyboardInput::Change::afresh)
        passedNotesToEnd = true;

    if (keys.takePanic())
    {
        keys.forgetKeys();
        passedNotesToEnd = true;
    }

    incomingMidi->clear();
    const bool listening = settings.mode != Mode::off || settings.thru || noteMerge.anyPassedNoteSounding();
    if (listening)
        for (const auto m : incoming)
            incomingMidi->add (juce::jlimit (0, juce::jmax (0, numSamples - 1), m.samplePosition), m.data, m.numBytes);

    return listening || change != KeyboardInput::Change::none || keysRunPattern || passedNotesToEnd || engine->getNoteRowData().getKey() >= 0;
}

void TrellixAudioProcessor::sequenceWithKeyboard (juce::MidiBuffer& output, const HostTransport::Reading& host, int numSamples)
{
    auto& keys = engine->getKeyboard();
    const auto settings = keys.settings();

    // The host's stop ends what the keys started; they start the pattern again afresh.
    if (hostWasPlaying && !host.playing)
        keys.forgetKeys();
    hostWasPlaying = host.playing;

    // A setting change (or Panic): the notes Thru let through end now.
    if (!settings.thru || passedNotesToEnd)
        noteMerge.endPassedNotes (output, 0);
    passedNotesToEnd = false;

    applyKeyToEngine();
    engineMidi.clear();
    lastSegmentPlaying = host.playing;

    int start = 0;
    for (int i = 0; i < incomingMidi->size(); ++i)
    {
        auto& event = (*incomingMidi)[i];

        // What plays up to this message's sample goes by the keys as they were.
        if (event.sample > start)
        {
            sequenceKeyboardSegment (host, start, event.sample - start);
            start = event.sample;
        }

        const auto use = keys.handle (event.bytes, event.size);
        event.offered = use == KeyboardInput::Use::unused;
        if (use == KeyboardInput::Use::unused || use == KeyboardInput::Use::consumed)
            continue;

        // "Pattern Keys": the key asks for its slot (the switch lands at the "Switch At"
        // point after the key's sample); it is neither a key of the keyboard nor passed on.
        if (use == KeyboardInput::Use::patternKey)
        {
            engine->getSlotSwitcher().request (keys.patternSlot (event.bytes[1] & 0x7f));
            continue;
        }

        if (use == KeyboardInput::Use::keyPressed && settings.mode == Mode::trigger)
            restartFromKey();
        applyKeyToEngine();
    }

    if (numSamples > start || numSamples == 0)
        sequenceKeyboardSegment (host, start, numSamples - start);

    haltAfterLongStop (engineMidi, lastSegmentPlaying, numSamples);
    noteMerge.merge (engineMidi, *incomingMidi, settings.thru, output);
}

// One stretch of the block, `offset` samples in. In Trigger mode the pattern plays only
// while a key is in effect: on the host's transport while it plays, else on the plug-in's
// own clock from the key on, at the host's last tempo.
void TrellixAudioProcessor::sequenceKeyboardSegment (const HostTransport::Reading& host, int offset, int numSamples)
{
    const auto& keys = engine->getKeyboard();

    auto reading = host;
    if (reading.playing)
        reading.ppq += (double)offset * (double)host.tempo / 60.0 / (double)sampleRate;

    const bool runsOnOwnClock = keys.triggers() && !host.playing;
    keysRunPattern = keys.triggers();
    if (keys.settings().mode == Mode::trigger)
        reading.playing = keysRunPattern;

    if (!runsOnOwnClock)
    {
        runSegmentInto (reading, offset, numSamples);
        return;
    }

    if (reading.tempo != tempo)
    {
        tempo = reading.tempo;
        engine->setTempo (tempo);
    }

    // The own clock puts every step exactly where it is due, a whole number of step lengths
    // after the key (rounded to the nearest sample), instead of realigning on the beats as
    // it does with a host. The starting step is made alone first, so that the next one can
    // be placed. Its bars count from the key.
    reading.meter.barStart = 0.0;
    while (numSamples > 0)
    {
        const int piece = engine->isRestartPending() ? 1 : numSamples;
        const auto& lengths = engine->getStepLengths();
        if (!engine->isRestartPending())
        {
            const double position = ownClockPpq * lengths.exactSamplesPerBeat(); // samples since the key
            const double stepLength = lengths.exactStepLength (engine->getSpeed());
            const double next = std::ceil ((position - 0.5) / stepLength) * stepLength;
            engine->placeNextStep (next - position);
        }

        reading.ppq = ownClockPpq;
        lastBeat = (int)(float)reading.ppq;
        justStarted = newBeat = false;
        runSegmentInto (reading, offset, piece);

        ownClockPpq += (double)piece * lengths.exactBeatsPerSample();
        offset += piece;
        numSamples -= piece;
    }
}

void TrellixAudioProcessor::runSegmentInto (const HostTransport::Reading& reading, int offset, int numSamples)
{
    segmentMidi.clear();
    sequenceSegment (segmentMidi, reading, numSamples);
    engineMidi.addEvents (segmentMidi, 0, numSamples, offset);
    lastSegmentPlaying = reading.playing;
}

// A key in Trigger mode starts the pattern from its start step at the key's sample, exactly
// as a transport start does: the step boundaries return to the host's grid at its next beat.
void TrellixAudioProcessor::restartFromKey() noexcept
{
    engine->resetClocks();
    lastBeat = 0;
    newBeat = false;
    justStarted = true;
    ownClockPpq = 0.0;
}

void TrellixAudioProcessor::applyKeyToEngine() noexcept
{
    const auto& keys = engine->getKeyboard();
    const auto& settings = keys.settings();
    const int key = settings.mode == Mode::off ? -1 : keys.keyInEffect();
    engine->getNoteRowData().setKey (key, settings.reference, settings.interval == Interval::inScale);
}

// Bypass: the keys are forgotten, and the engine's note-offs (`engineMessages`) and those of
// every passed note still sounding go to `output`.
void TrellixAudioProcessor::endKeyboardNotes (const juce::MidiBuffer& engineMessages, juce::MidiBuffer& output) noexcept
{
    engine->getKeyboard().forgetKeys();
    keysRunPattern = false;
    applyKeyToEngine();

    incomingMidi->clear();
    noteMerge.merge (engineMessages, *incomingMidi, false, output);
    noteMerge.endPassedNotes (output, 0);
}
