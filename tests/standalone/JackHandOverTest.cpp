// The JACK device hands what its cycles use to the thread that stops it only once no cycle
// runs: a cycle still running when the server went must end before the stopped callback
// sends its note-offs (through the same MIDI buffers and the MIDI device's one-writer ring),
// and after the server went no cycle runs. libjack is replaced by a stand-in whose cycles
// the test runs on threads of its own.
#include "FakeJackLibrary.h"
#include "standalone/JackAudioDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
using namespace trellix::test;
using namespace std::chrono_literals;

// A callback whose periods can be held in the middle (as a loaded machine holds one), and
// that notes when it is stopped while a period still runs. Stopped, it hands a note-off to
// the device's MIDI port, as the program's callback does.
class HeldCallback : public juce::AudioIODeviceCallback
{
public:
    void audioDeviceAboutToStart (juce::AudioIODevice* device) override { port = dynamic_cast<AudioDeviceMidiPort*> (device); }
    void audioDeviceIOCallbackWithContext (const float* const*, int, float* const*, int, int, const juce::AudioIODeviceCallbackContext&) override
    {
        incoming.clear();
        port->readIncomingMidi (incoming);
        running.store (true);
        ++periods;
        while (hold.load())
            std::this_thread::yield();
        running.store (false);
    }
    void audioDeviceStopped() override
    {
        stoppedWhileRunning.store (running.load());
        stopped.store (true);
        const juce::uint8 noteOff[] = {0x80, 60, 0};
        if (port != nullptr)
            port->addMidiEventAfterStop (noteOff, 3);
    }

    AudioDeviceMidiPort* port = nullptr;
    juce::MidiBuffer incoming;

    std::atomic<bool> hold{false}, running{false}, stopped{false}, stoppedWhileRunning{false};
    std::atomic<int> periods{0};
};

// The JACK device on the stand-in libjack, and a callback for it; each test opens and starts
// the device once it has set up the stand-in.
class JackHandOver : public ::testing::Test
{
protected:
    ::testing::AssertionResult openAndStart()
    {
        const auto error = device.open ({}, 3, 48000.0, 256);
        if (error.isNotEmpty())
            return ::testing::AssertionFailure() << error << " / " << device.getLastError();
        device.start (&callback);
        return ::testing::AssertionSuccess();
    }

    FakeJack& jack = FakeJack::get();
    HeldCallback callback;
    JackAudioDevice device{"JACK server", "Trellix_free", FakeJack::library()};
};

TEST_F (JackHandOver, StoppingAfterTheServerWentWaitsForTheCycleStillRunningAndNoneRunsAfter)
{
    ASSERT_TRUE (openAndStart());

    jack.runCycle();
    ASSERT_EQ (callback.periods.load(), 1);

    // A period is under way when the server goes.
    callback.hold.store (true);
    std::thread processThread ([&] { jack.runCycle(); });
    while (!callback.running.load())
        std::this_thread::yield();
    jack.loseServer();
    ASSERT_TRUE (device.hasLostServer());

    // The program stops the device (on its message thread): not while that period runs.
    std::thread stopper ([&] { device.stop(); });
    std::this_thread::sleep_for (100ms);
    EXPECT_FALSE (callback.stopped.load()) << "the callback was stopped in the middle of a period";

    callback.hold.store (false);
    processThread.join();
    stopper.join();
    EXPECT_TRUE (callback.stopped.load());
    EXPECT_FALSE (callback.stoppedWhileRunning.load());

    // Whatever libjack still calls now is no cycle of the device's: the note-off handed over
    // stays with the closing thread.
    const int written = jack.written.load();
    jack.runCycle();
    EXPECT_EQ (callback.periods.load(), 2);
    EXPECT_EQ (jack.written.load(), written) << "a cycle ran after the server had gone";
    device.close();
}

// A server that goes between two periods: the next cycle libjack runs reaches no callback.
TEST_F (JackHandOver, NoCycleRunsTheCallbackOnceTheServerWent)
{
    ASSERT_TRUE (openAndStart());

    jack.runCycle();
    jack.loseServer();
    jack.runCycle();
    EXPECT_EQ (callback.periods.load(), 1) << "a period ran after the server had gone";

    device.stop();
    EXPECT_TRUE (callback.stopped.load());
    device.close();
}
// More on `midi_in` in one cycle than the callback sized its buffers for: the rest is
// dropped and counted, not added to a buffer that would have to grow on the audio thread.
TEST_F (JackHandOver, ACycleTakesNoMoreIncomingMidiThanTheCallbackSizedFor)
{
    for (int i = 0; i < AudioDeviceMidiPort::maxIncomingPerCycle + 100; ++i)
        jack.incoming.push_back ({(trellix::jack::Frames)(i % FakeJack::period), {0x90, (unsigned char)(i % 128), 100}});
    ASSERT_TRUE (openAndStart());

    jack.runCycle();
    jack.incoming.clear();
    EXPECT_EQ (callback.incoming.getNumEvents(), AudioDeviceMidiPort::maxIncomingPerCycle);
    EXPECT_EQ (device.getDroppedIncomingCount(), 100);
    device.close();
}
} // namespace
