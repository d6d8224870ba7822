#include "standalone/JackAudioDevice.h"

#include <jack/jack.h>
#include <jack/midiport.h>

#include <thread>

namespace
{
// libjack prints every failed connection attempt; with no server running that is a line
// on each start, which says nothing to a user who does not use JACK.
void ignoreJackMessage (const char*) {}

void silenceJackOnce()
{
    static const bool silenced = []
    {
        jack_set_error_function (ignoreJackMessage);
        jack_set_info_function (ignoreJackMessage);
        return true;
    }();
    juce::ignoreUnused (silenced);
}

jack_client_t* openClient (const juce::String& name)
{
    silenceJackOnce();
    jack_status_t status{};
    return jack_client_open (name.toRawUTF8(), JackNoStartServer, &status);
}
} // namespace

//==============================================================================
JackAudioDevice::JackAudioDevice (const juce::String& deviceName, const juce::String& clientName)
    : juce::AudioIODevice (deviceName, JackAudioDeviceType::typeName)
{
    client = openClient (clientName);
    if (client == nullptr)
        return;

    sampleRate = (double)jack_get_sample_rate (client);
    bufferSize.store (jack_get_buffer_size (client));

    audioPorts[0] = jack_port_register (client, "out_1", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
    audioPorts[1] = jack_port_register (client, "out_2", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
    midiPort = jack_port_register (client, "midi_out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);

    jack_set_process_callback (client, processCallback, this);
    jack_set_buffer_size_callback (client, bufferSizeCallback, this);
    jack_on_shutdown (client, shutdownCallback, this);
}

JackAudioDevice::~JackAudioDevice()
{
    close();

    // After a server shutdown the client is gone on the server's side; closing it again
    // would wait for an answer that never comes.
    if (client != nullptr && !serverGone.load())
        jack_client_close (client);
}

juce::String JackAudioDevice::getClientName() const
{
    return client != nullptr ? juce::String::fromUTF8 (jack_get_client_name (client)) : juce::String();
}

juce::Array<double> JackAudioDevice::getAvailableSampleRates()
{
    return client != nullptr ? juce::Array<double>{sampleRate} : juce::Array<double>{};
}

juce::Array<int> JackAudioDevice::getAvailableBufferSizes()
{
    return client != nullptr ? juce::Array<int>{(int)bufferSize.load()} : juce::Array<int>{};
}

juce::String JackAudioDevice::open (const juce::BigInteger&, const juce::BigInteger& outputChannels, double, int)
{
    close();
    lastError.clear();

    if (client == nullptr || serverGone.load())
    {
        lastError = "No JACK server is running";
        return lastError;
    }

    // The server's rate and period hold: JACK clients cannot choose them.
    if (jack_activate (client) != 0)
    {
        lastError = "The JACK server did not accept the client";
        return lastError;
    }

    opened = true;
    activeOutputs.clear();
    for (int i = 0; i < 2; ++i)
        if (outputChannels[i])
            activeOutputs.setBit (i);
    connectToPlaybackPorts();
    return {};
}

// Outputs go to the first two physical playback ports, so the pattern is heard at once, as
// with any other device; the user can reconnect them as they like.
void JackAudioDevice::connectToPlaybackPorts()
{
    const char** playback = jack_get_ports (client, nullptr, JACK_DEFAULT_AUDIO_TYPE, JackPortIsPhysical | JackPortIsInput);
    if (playback == nullptr)
        return;

    int numPlayback = 0;
    while (playback[numPlayback] != nullptr)
        ++numPlayback;

    for (int i = 0; i < 2 && numPlayback > 0; ++i)
        if (activeOutputs[i])
            jack_connect (client, jack_port_name (audioPorts[i]), playback[juce::jmin (i, numPlayback - 1)]);

    jack_free (playback);
}

void JackAudioDevice::close()
{
    stop();
    if (opened && client != nullptr && !serverGone.load())
        jack_deactivate (client);
    opened = false;
}

void JackAudioDevice::start (juce::AudioIODeviceCallback* newCallback)
{
    if (!opened || newCallback == callback.load())
        return;

    stop();
    if (newCallback != nullptr)
    {
        newCallback->audioDeviceAboutToStart (this);
        callback.store (newCallback);
    }
}

// The process thread never waits for the message thread: the callback is taken away first,
// then this thread waits until a cycle that may still be using it has ended.
void JackAudioDevice::stop()
{
    auto* old = callback.exchange (nullptr);
    if (old == nullptr)
        return;

    while (inCallback.load())
        std::this_thread::yield();

    old->audioDeviceStopped();
}

void JackAudioDevice::addMidiEvent (int sampleInCycle, const juce::uint8* data, int numBytes) noexcept
{
    if (midiBuffer == nullptr || numBytes <= 0 || sampleInCycle < 0 || (unsigned int)sampleInCycle >= cycleFrames)
        return;

    // A full port buffer drops the event rather than block.
    jack_midi_event_write (midiBuffer, (jack_nframes_t)sampleInCycle, data, (size_t)numBytes);
}

int JackAudioDevice::processCallback (unsigned int numFrames, void* self)
{
    static_cast<JackAudioDevice*> (self)->process (numFrames);
    return 0;
}

void JackAudioDevice::process (unsigned int numFrames) noexcept
{
    for (int i = 0; i < 2; ++i)
        outputs[i] = static_cast<float*> (jack_port_get_buffer (audioPorts[i], numFrames));

    midiBuffer = jack_port_get_buffer (midiPort, numFrames);
    if (midiBuffer != nullptr)
        jack_midi_clear_buffer (midiBuffer);
    cycleFrames = numFrames;

    inCallback.store (true);
    if (auto* current = callback.load())
    {
        current->audioDeviceIOCallbackWithContext (nullptr, 0, outputs, 2, (int)numFrames, {});
    }
    else
    {
        for (auto* output : outputs)
            if (output != nullptr)
                juce::FloatVectorOperations::clear (output, (int)numFrames);
    }
    inCallback.store (false);

    midiBuffer = nullptr;
}

int JackAudioDevice::bufferSizeCallback (unsigned int numFrames, void* self)
{
    // The audio callback cuts longer periods into blocks of the size it prepared for.
    static_cast<JackAudioDevice*> (self)->bufferSize.store (numFrames);
    return 0;
}

void JackAudioDevice::shutdownCallback (void* self)
{
    static_cast<JackAudioDevice*> (self)->serverGone.store (true);
}

//==============================================================================
JackAudioDeviceType::JackAudioDeviceType (juce::String name) : juce::AudioIODeviceType (typeName), clientName (std::move (name)) {}

bool JackAudioDeviceType::serverIsRunning()
{
    if (auto* probe = openClient ("probe"))
    {
        jack_client_close (probe);
        return true;
    }
    return false;
}

void JackAudioDeviceType::scanForDevices()
{
    serverFound = serverIsRunning();
}

juce::StringArray JackAudioDeviceType::getDeviceNames (bool) const
{
    return serverFound ? juce::StringArray{deviceName} : juce::StringArray{};
}

int JackAudioDeviceType::getIndexOfDevice (juce::AudioIODevice* device, bool) const
{
    return dynamic_cast<JackAudioDevice*> (device) != nullptr && serverFound ? 0 : -1;
}

juce::AudioIODevice* JackAudioDeviceType::createDevice (const juce::String& outputDeviceName, const juce::String& inputDeviceName)
{
    if (outputDeviceName != deviceName && inputDeviceName != deviceName)
        return nullptr;

    return new JackAudioDevice (deviceName, clientName);
}
