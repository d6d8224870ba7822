#pragma once

#include "plugin/TrellixAudioProcessor.h"
#include "standalone/AudioDeviceMidiPort.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

namespace trellix::test
{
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
    TestAudioDevice (double rate = 48000.0, int period = 480, bool runsOnItsOwn = true)
        : juce::AudioIODevice ("Test output", "Test"), juce::Thread ("test audio device"), sampleRate (rate), periodSize (period),
          ownThread (runsOnItsOwn), left ((size_t)period), right ((size_t)period)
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
        const int index = numEvents.load();
        if (index >= (int)events.size() || numBytes > 3)
            return;
        auto& e = events[(size_t)index];
        e.time = cycleStart + sampleInCycle;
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
};

// Lists one TestAudioDevice; `created` points at it once it exists.
class TestAudioDeviceType : public juce::AudioIODeviceType
{
public:
    explicit TestAudioDeviceType (TestAudioDevice** createdDevice = nullptr) : juce::AudioIODeviceType ("Test"), created (createdDevice) {}
    void scanForDevices() override {}
    juce::StringArray getDeviceNames (bool) const override { return {"Test output"}; }
    int getDefaultDeviceIndex (bool) const override { return 0; }
    int getIndexOfDevice (juce::AudioIODevice* device, bool) const override { return dynamic_cast<TestAudioDevice*> (device) ? 0 : -1; }
    bool hasSeparateInputsAndOutputs() const override { return false; }
    juce::AudioIODevice* createDevice (const juce::String&, const juce::String&) override
    {
        auto* device = new TestAudioDevice();
        if (created != nullptr)
            *created = device;
        return device;
    }

private:
    TestAudioDevice** created;
};
} // namespace trellix::test
