#include "standalone/StandaloneAudioCallback.h"

#include "plugin/TrellixAudioProcessor.h"
#include "standalone/AudioDeviceMidiPort.h"
#include "standalone/MidiDeviceSender.h"
#include "standalone/MidiInputQueue.h"
#include "standalone/PreviewVoice.h"
#include "standalone/StandaloneTransport.h"

namespace
{
// Devices that report no period get blocks of this size; longer periods are cut.
constexpr int fallbackBlockSize = 512;
} // namespace

StandaloneAudioCallback::StandaloneAudioCallback (TrellixAudioProcessor& p, StandaloneTransport& t, PreviewVoice& v, MidiDeviceSender& m,
                                                  MidiInputQueue& in)
    : processor (p), transport (t), voice (v), midiDevice (m), midiInput (in)
{
}

void StandaloneAudioCallback::audioDeviceAboutToStart (juce::AudioIODevice* device)
{
    sampleRate = device->getCurrentSampleRate();
    maximumBlock = device->getCurrentBufferSizeSamples() > 0 ? device->getCurrentBufferSizeSamples() : fallbackBlockSize;
    deviceMidi = dynamic_cast<AudioDeviceMidiPort*> (device);

    block.setSize (2, maximumBlock);
    midi.ensureSize (blockMidiBytes);
    incoming.ensureSize (incomingMidiBytes);
    // What a MIDI input device sent while no audio ran is not played now, all at once.
    midiInput.startTaking();

    processor.setRateAndBufferSizeDetails (sampleRate, maximumBlock);
    processor.prepareToPlay (sampleRate, maximumBlock);
    voice.prepare (sampleRate);
}

void StandaloneAudioCallback::audioDeviceIOCallbackWithContext (const float* const*, int, float* const* outputChannelData,
                                                                int numOutputChannels, int numSamples,
                                                                const juce::AudioIODeviceCallbackContext&)
{
    const double periodStartMs = juce::Time::getMillisecondCounterHiRes();

    incoming.clear();
    if (deviceMidi != nullptr)
        deviceMidi->readIncomingMidi (incoming);
    midiInput.takeInto (incoming, periodStartMs, numSamples, sampleRate);

    for (int done = 0; done < numSamples;)
    {
        const int n = juce::jmin (maximumBlock, numSamples - done);
        block.setSize (2, n, false, false, true);
        midi.clear();
        midi.addEvents (incoming, done, n, -done);

        transport.beginBlock();
        processor.processBlock (block, midi);
        transport.endBlock (n, sampleRate);

        // Stopped, no step is playing: the step light goes out, as the bar and beat go back
        // to the start. (The engine itself leaves its last step shown after a stop.)
        if (!transport.isRolling())
            processor.getEngine().currentSteps[0].store (-1, std::memory_order_relaxed);

        for (int channel = 0; channel < numOutputChannels; ++channel)
        {
            if (auto* output = outputChannelData[channel])
            {
                if (channel < block.getNumChannels())
                    juce::FloatVectorOperations::copy (output + done, block.getReadPointer (channel), n);
                else
                    juce::FloatVectorOperations::clear (output + done, n);
            }
        }

        if (deviceMidi != nullptr)
            for (const auto metadata : midi)
                deviceMidi->addMidiEvent (done + metadata.samplePosition, metadata.data, metadata.numBytes);

        midiDevice.push (midi, periodStartMs + done * 1000.0 / sampleRate, n, sampleRate);
        sounding.add (midi);
        done += n;
    }

    samplesProcessed.fetch_add (numSamples, std::memory_order_relaxed);
}

void StandaloneAudioCallback::audioDeviceStopped()
{
    // The device calls no more: this thread now owns what the audio thread used. No note-off
    // of a key held now would reach the processor: the keys are let go at its next block.
    endSoundingNotes();
    midiInput.stopTaking();
    processor.getEngine().getKeyboard().requestPanic();
    processor.releaseResources();
    deviceMidi = nullptr;
}

void StandaloneAudioCallback::endSoundingNotes()
{
    if (!sounding.any())
        return;

    midi.clear();
    sounding.endAll ([this] (const juce::uint8* noteOff, int size)
    {
        midi.addEvent (noteOff, size, 0);
        if (deviceMidi != nullptr)
            deviceMidi->addMidiEventAfterStop (noteOff, size);
    });

    // Due at once: the sender thread passes them on as soon as it sees them.
    midiDevice.push (midi, juce::Time::getMillisecondCounterHiRes(), 0, sampleRate);

    // The voice fades out as at any note-off, so the next start begins from silence.
    if (block.getNumSamples() > 0)
    {
        block.setSize (2, 1, false, false, true);
        block.clear();
        voice.renderBlock (block, midi);
    }
    midi.clear();
}
