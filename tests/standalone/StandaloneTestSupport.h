#pragma once

#include "plugin/TrellixAudioProcessor.h"
#include "standalone/AudioDeviceMidiPort.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace trellix::test
{
// Every MIDI message a test device sent, kept beyond the device's life (a device goes with
// the host that opened it). Any thread.
class MidiLog
{
public:
    void add (const juce::MidiMessage& message)
    {
        const std::lock_guard<std::mutex> guard (lock);
        messages.push_back (message);
    }
    std::vector<juce::MidiMessage> all() const
    {
        const std::lock_guard<std::mutex> guard (lock);
        return messages;
    }

private:
    mutable std::mutex lock;
    std::vector<juce::MidiMessage> messages;
};

// A settings file of the test's own in the (test's) home folder, gone with the object (the
// properties save once more as they go, so the file is deleted after them).
struct ScratchSettings
{
    ~ScratchSettings()
    {
        owned.reset();
        file.deleteFile();
    }
    juce::File file =
        juce::File::getSpecialLocation (juce::File::userHomeDirectory).getNonexistentChildFile ("standalone-test", ".settings");
    std::unique_ptr<juce::PropertiesFile> owned = std::make_unique<juce::PropertiesFile> (file, juce::PropertiesFile::Options());
    juce::PropertiesFile& properties = *owned;
};

// A processor created as the Standalone program creates it.
inline std::unique_ptr<TrellixAudioProcessor> makeStandaloneProcessor()
{
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    auto processor = std::make_unique<TrellixAudioProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    return processor;
}

// An audio device without hardware: a stereo output whose periods run either on a thread of
// its own at the pace of real time (for windows under test) or one at a time when the test
// says so. Like the JACK device it takes MIDI in its cycle; it keeps every message with the
// sample at which it fell, counted from the device's start, in a ring that never allocates.
class TestAudioDevice : public juce::AudioIODevice, public AudioDeviceMidiPort, private juce::Thread
{
public:
    TestAudioDevice (double rate = 48000.0, int period = 480, bool runsOnItsOwn = true, std::shared_ptr<MidiLog> midiLog = nullptr)
        : juce::AudioIODevice ("Test output", "Test"), juce::Thread ("test audio device"), sampleRate (rate), periodSize (period),
          ownThread (runsOnItsOwn), left ((size_t)period), right ((size_t)period), log (std::move (midiLog))
    {
    }
    ~TestAudioDevice() override { close(); }

    juce::StringArray getOutputChannelNames() override { return {"left", "right"}; }
    juce::StringArray getInputChannelNames() override { return {}; }
    juce::Array<double> getAvailableSampleRates() override { return {sampleRate}; }
    juce::Array<int> getAvailableBufferSizes() override { return {periodSize}; }
    int getDefaultBufferSize() override { return periodSize; }
    juce::String open (const juce::BigInteger&, const juce::BigInteger&, double, int) override
    {
        opened = true;
        return {};
    }
    void close() override
    {
        stop();
        opened = false;
    }
    bool isOpen() override { return opened; }
    void start (juce::AudioIODeviceCallback* newCallback) override
    {
        stop();
        if (newCallback == nullptr)
            return;
        newCallback->audioDeviceAboutToStart (this);
        callback = newCallback;
        if (ownThread)
            startThread (juce::Thread::Priority::high);
    }
    void stop() override
    {
        stopThread (2000);
        if (auto* old = std::exchange (callback, nullptr))
            old->audioDeviceStopped();
    }
    bool isPlaying() override { return callback != nullptr; }
    juce::String getLastError() override { return {}; }
    int getCurrentBufferSizeSamples() override { return periodSize; }
    double getCurrentSampleRate() override { return sampleRate; }
    int getCurrentBitDepth() override { return 32; }
    juce::BigInteger getActiveOutputChannels() const override { return 3; }
    juce::BigInteger getActiveInputChannels() const override { return {}; }
    int getOutputLatencyInSamples() override { return 0; }
    int getInputLatencyInSamples() override { return 0; }

    // One period, on the calling thread; returns its peak level.
    float runPeriod()
    {
        if (callback == nullptr)
            return 0.0f;
        float* outputs[] = {left.data(), right.data()};
        cycleStart = samplesRun.load();
        callback->audioDeviceIOCallbackWithContext (nullptr, 0, outputs, 2, periodSize, {});
        samplesRun += periodSize;
        return juce::FloatVectorOperations::findMaximum (left.data(), periodSize);
    }

    void addMidiEvent (int sampleInCycle, const juce::uint8* data, int numBytes) noexcept override
    {
        record (cycleStart + sampleInCycle, data, numBytes);
    }

    // As the JACK device does, they leave at the start of the next cycle, before the close.
    void addMidiEventAfterStop (const juce::uint8* data, int numBytes) noexcept override
    {
        record (samplesRun.load(), data, numBytes);
    }

    // A device's own MIDI input (as JACK's "midi_in"): `incomingPerPeriod` notes and their
    // note-offs in every period, spread over it (at most as many as a device may bring).
    void readIncomingMidi (juce::MidiBuffer& into) noexcept override
    {
        const int n = juce::jmin (incomingPerPeriod.load(), maxIncomingPerCycle);
        for (int i = 0; i < n; ++i)
        {
            const juce::uint8 message[] = {(juce::uint8)(i % 2 == 0 ? 0x90 : 0x80), (juce::uint8)(48 + (i / 2) % 24), 100};
            into.addEvent (message, 3, (int)((juce::int64)i * periodSize / n));
        }
    }
    std::atomic<int> incomingPerPeriod{0};

    void record (juce::int64 time, const juce::uint8* data, int numBytes) noexcept
    {
        if (log != nullptr && numBytes <= 3)
            log->add (juce::MidiMessage (data, numBytes));
        const int index = numEvents.load();
        if (index >= (int)events.size() || numBytes > 3)
            return;
        auto& e = events[(size_t)index];
        e.time = time;
        e.message = juce::MidiMessage (data, numBytes);
        numEvents.store (index + 1);
    }

    struct Event
    {
        juce::int64 time = 0;
        juce::MidiMessage message;
    };
    std::vector<Event> noteOns() const
    {
        std::vector<Event> found;
        for (int i = 0; i < numEvents.load(); ++i)
            if (events[(size_t)i].message.isNoteOn())
                found.push_back (events[(size_t)i]);
        return found;
    }

    std::atomic<juce::int64> samplesRun{0};
    std::atomic<float> loudest{0.0f};

private:
    void run() override
    {
        const double periodMs = periodSize * 1000.0 / sampleRate;
        double next = juce::Time::getMillisecondCounterHiRes();
        while (!threadShouldExit())
        {
            const float peak = runPeriod();
            if (peak > loudest.load())
                loudest.store (peak);
            next += periodMs;
            const double now = juce::Time::getMillisecondCounterHiRes();
            if (next < now - 10.0 * periodMs)
                next = now; // far behind on a loaded machine: no burst to catch up
            if (next > now)
                wait (juce::jmax (1, (int)(next - now)));
        }
    }

    double sampleRate;
    int periodSize;
    bool ownThread, opened = false;
    juce::AudioIODeviceCallback* callback = nullptr;
    std::vector<float> left, right;
    juce::int64 cycleStart = 0;
    std::array<Event, 4096> events;
    std::atomic<int> numEvents{0};
    std::shared_ptr<MidiLog> log;
};

// Lists one TestAudioDevice; `created` points at it once it exists.
class TestAudioDeviceType : public juce::AudioIODeviceType
{
public:
    // runsOnItsOwn false: the test runs each period (runPeriod on `created`).
    explicit TestAudioDeviceType (TestAudioDevice** createdDevice = nullptr, std::shared_ptr<MidiLog> midiLog = nullptr, bool runsOnItsOwn = true)
        : juce::AudioIODeviceType ("Test"), created (createdDevice), log (std::move (midiLog)), ownThread (runsOnItsOwn)
    {
    }
    void scanForDevices() override {}
    juce::StringArray getDeviceNames (bool) const override { return {"Test output"}; }
    int getDefaultDeviceIndex (bool) const override { return 0; }
    int getIndexOfDevice (juce::AudioIODevice* device, bool) const override { return dynamic_cast<TestAudioDevice*> (device) ? 0 : -1; }
    bool hasSeparateInputsAndOutputs() const override { return false; }
    juce::AudioIODevice* createDevice (const juce::String&, const juce::String&) override
    {
        auto* device = new TestAudioDevice (48000.0, 480, ownThread, log);
        if (created != nullptr)
            *created = device;
        return device;
    }

private:
    TestAudioDevice** created;
    std::shared_ptr<MidiLog> log;
    bool ownThread;
};
} // namespace trellix::test
