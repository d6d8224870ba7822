#include "standalone/JackAudioDevice.h"

#include <chrono>
#include <thread>

namespace
{
using namespace trellix;

jack::Client* openClient (const jack::Library& jack, const juce::String& name)
{
    if (!jack.loaded)
        return nullptr;
    int status = 0;
    return jack.client_open (name.toRawUTF8(), jack::noStartServer, &status);
}

// Waits for a condition the process thread brings about, as long as the server runs.
template <typename Condition>
void waitForProcessThread (Condition done, const std::atomic<bool>& serverGone, int limitMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (limitMs);
    while (!done() && !serverGone.load() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
}

// A cycle that may still be running, or the time for the note-offs to leave: a few periods
// at the longest period JACK offers, and then some for a loaded machine.
constexpr int processThreadLimitMs = 2000;
} // namespace

std::atomic<int> JackAudioDevice::numLiveClients{0};

//==============================================================================
JackAudioDevice::JackAudioDevice (const juce::String& deviceName, const juce::String& clientName)
    : JackAudioDevice (deviceName, clientName, jack::library())
{
}

JackAudioDevice::JackAudioDevice (const juce::String& deviceName, const juce::String& clientName, const jack::Library& library)
    : juce::AudioIODevice (deviceName, JackAudioDeviceType::typeName), jack (library)
{
    client = openClient (jack, clientName);
    if (client == nullptr)
        return;

    ++numLiveClients;
    countedLive = true;

    sampleRate = (double)jack.get_sample_rate (client);
    bufferSize.store (jack.get_buffer_size (client));

    audioPorts[0] = jack.port_register (client, "out_1", jack::audioType, jack::portIsOutput, 0);
    audioPorts[1] = jack.port_register (client, "out_2", jack::audioType, jack::portIsOutput, 0);
    midiPort = jack.port_register (client, "midi_out", jack::midiType, jack::portIsOutput, 0);
    midiInputPort = jack.port_register (client, "midi_in", jack::midiType, jack::portIsInput, 0);

    // A server that refuses a port (its port limit reached, a name taken) leaves the device
    // unable to open; it never runs with a port missing.
    if (audioPorts[0] == nullptr || audioPorts[1] == nullptr || midiPort == nullptr || midiInputPort == nullptr)
    {
        midiPort = nullptr;
        lastError = "The JACK server did not register the program's ports";
        return;
    }

    jack.set_process_callback (client, processCallback, this);
    jack.set_buffer_size_callback (client, bufferSizeCallback, this);
    jack.on_shutdown (client, shutdownCallback, this);
}

JackAudioDevice::~JackAudioDevice()
{
    close();
    closeClient();
}

// Also after the server has shut down: the client's own resources (its threads, its shared
// memory) are only freed by closing it, which JACK asks for outside its callbacks.
void JackAudioDevice::closeClient()
{
    if (client == nullptr)
        return;
    jack.client_close (client);
    client = nullptr;
    if (std::exchange (countedLive, false) && !serverGone.load())
        --numLiveClients;
}

juce::String JackAudioDevice::getClientName() const
{
    return client != nullptr ? juce::String::fromUTF8 (jack.get_client_name (client)) : juce::String();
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

    if (client == nullptr || serverGone.load())
    {
        lastError = "No JACK server is running";
        return lastError;
    }
    if (midiPort == nullptr)
        return lastError; // the ports were refused

    lastError.clear();
    cyclesAllowed.store (true);
    // The server's rate and period hold: JACK clients cannot choose them.
    if (jack.activate (client) != 0)
    {
        endCycles();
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
    const char** playback = jack.get_ports (client, nullptr, jack::audioType, jack::portIsPhysical | jack::portIsInput);
    if (playback == nullptr)
        return;

    int numPlayback = 0;
    while (playback[numPlayback] != nullptr)
        ++numPlayback;

    for (int i = 0; i < 2 && numPlayback > 0; ++i)
        if (activeOutputs[i])
            jack.connect (client, jack.port_name (audioPorts[i]), playback[juce::jmin (i, numPlayback - 1)]);

    jack.free (playback);
}

void JackAudioDevice::close()
{
    stop();
    if (opened && client != nullptr && !serverGone.load())
    {
        // What the stopped callback handed over (the last note-offs) leaves before the
        // client stops taking part in the server's cycles.
        waitUntilSentAfterStop();
        jack.deactivate (client);
    }
    // Also when the server is gone, and whatever deactivating did: no cycle runs from here
    // on, so this thread may empty the ring the process thread reads.
    endCycles();
    opened = false;
    afterStopSent.store (afterStopWritten.load());
}

// Stopping or closing thread: no cycle starts after this, and none is running when it returns.
void JackAudioDevice::endCycles() noexcept
{
    cyclesAllowed.store (false);
    waitUntilNoCycleRuns();
}

// A cycle runs the callback and a few calls into libjack that never block, also with the
// server gone: it ends soon, whatever the server does.
void JackAudioDevice::waitUntilNoCycleRuns() const noexcept
{
    while (cycleRunning.load())
        std::this_thread::yield();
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
// then this thread waits until a cycle that may still be using it has ended, also when the
// server has gone (its last cycle may still be running). Only then does the stopped
// callback touch what the cycle used (its MIDI buffers, the MIDI device's ring).
void JackAudioDevice::stop()
{
    auto* old = callback.exchange (nullptr);
    if (old == nullptr)
        return;

    waitUntilNoCycleRuns();
    old->audioDeviceStopped();
}

void JackAudioDevice::addMidiEvent (int sampleInCycle, const juce::uint8* data, int numBytes) noexcept
{
    if (midiBuffer == nullptr || numBytes <= 0 || sampleInCycle < 0 || (unsigned int)sampleInCycle >= cycleFrames)
        return;

    // A full port buffer drops the event rather than block.
    jack.midi_event_write (midiBuffer, (jack::Frames)sampleInCycle, data, (size_t)numBytes);
}

void JackAudioDevice::addMidiEventAfterStop (const juce::uint8* data, int numBytes) noexcept
{
    if (numBytes <= 0 || numBytes > 3)
        return;
    const auto written = afterStopWritten.load();
    if (written - afterStopSent.load() >= (juce::uint64)afterStopCapacity)
        return;

    auto& slot = afterStop[(size_t)(written % afterStopCapacity)];
    std::copy (data, data + numBytes, slot.bytes);
    slot.size = numBytes;
    afterStopWritten.store (written + 1);
}

void JackAudioDevice::readIncomingMidi (juce::MidiBuffer& into) noexcept
{
    if (midiInputBuffer == nullptr)
        return;

    // Channel messages only: a long system-exclusive message is nothing the sequencer uses,
    // and the period's buffer keeps its size (it is sized for this many events).
    const auto count = jack.midi_get_event_count (midiInputBuffer);
    int taken = 0;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        jack::MidiEvent event{};
        if (jack.midi_event_get (&event, midiInputBuffer, i) != 0 || event.size == 0 || event.size > 3 || event.time >= cycleFrames)
            continue;
        if (taken == maxIncomingPerCycle)
        {
            droppedIncoming.fetch_add ((juce::int64)(count - i), std::memory_order_relaxed);
            break;
        }
        into.addEvent (event.buffer, (int)event.size, (int)event.time);
        ++taken;
    }
}

void JackAudioDevice::waitUntilSentAfterStop()
{
    waitForProcessThread ([this] { return afterStopSent.load() == afterStopWritten.load(); }, serverGone, processThreadLimitMs);
}

// Process thread, at the start of a cycle.
void JackAudioDevice::sendMessagesAfterStop() noexcept
{
    const auto written = afterStopWritten.load();
    auto sent = afterStopSent.load();
    if (sent == written)
        return;

    for (; sent < written; ++sent)
    {
        const auto& message = afterStop[(size_t)(sent % afterStopCapacity)];
        if (midiBuffer != nullptr)
            jack.midi_event_write (midiBuffer, 0, message.bytes, (size_t)message.size);
    }
    afterStopSent.store (sent);
}

int JackAudioDevice::processCallback (jack::Frames numFrames, void* self)
{
    static_cast<JackAudioDevice*> (self)->process (numFrames);
    return 0;
}

void JackAudioDevice::process (jack::Frames numFrames) noexcept
{
    cycleRunning.store (true);
    if (cyclesAllowed.load())
        runCycle (numFrames);
    cycleRunning.store (false);
}

void JackAudioDevice::runCycle (jack::Frames numFrames) noexcept
{
    for (int i = 0; i < 2; ++i)
        outputs[i] = static_cast<float*> (jack.port_get_buffer (audioPorts[i], numFrames));

    midiBuffer = jack.port_get_buffer (midiPort, numFrames);
    if (midiBuffer != nullptr)
        jack.midi_clear_buffer (midiBuffer);
    midiInputBuffer = jack.port_get_buffer (midiInputPort, numFrames);
    cycleFrames = numFrames;
    sendMessagesAfterStop();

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

    midiBuffer = midiInputBuffer = nullptr;
}

int JackAudioDevice::bufferSizeCallback (jack::Frames numFrames, void* self)
{
    // The audio callback cuts longer periods into blocks of the size it prepared for.
    static_cast<JackAudioDevice*> (self)->bufferSize.store (numFrames);
    return 0;
}

// On a thread of libjack's: no cycle starts after this (one that runs ends by itself, and the
// stopping thread waits for it). The program closes the client from the message thread (the
// host looks for a lost server there).
void JackAudioDevice::shutdownCallback (void* self)
{
    auto& device = *static_cast<JackAudioDevice*> (self);
    device.cyclesAllowed.store (false);
    if (!device.serverGone.exchange (true) && device.countedLive)
        --numLiveClients;
}

//==============================================================================
JackAudioDeviceType::JackAudioDeviceType (juce::String name) : juce::AudioIODeviceType (typeName), clientName (std::move (name)) {}

bool JackAudioDeviceType::libraryIsAvailable()
{
    return jack::library().loaded;
}

bool JackAudioDeviceType::serverIsRunning()
{
    const auto& jack = jack::library();
    if (auto* probe = openClient (jack, "probe"))
    {
        jack.client_close (probe);
        return true;
    }
    return false;
}

void JackAudioDeviceType::scanForDevices()
{
    serverFound = JackAudioDevice::liveClients() > 0 || serverIsRunning();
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
