// Deleting the processor while a host thread keeps writing parameters (automation that
// has not stopped yet). Once the processor's own members are gone, a write must reach
// nothing of it: the writer thread runs on through the end of the processor's own
// teardown, up to the point where its preset-name value is released, and is stopped there,
// before the parameters themselves are freed.
#include "support/ProcessorDriver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
namespace ids = trellix::ids;

struct Writer
{
    std::atomic<bool> stop{false}, stopped{false};
    std::atomic<int> writes{0};
};

// Stands in for the preset name's text. Its release is the marker in the teardown: it is
// released after the processor's members and before the parameters; there, the writer
// makes a good number of writes more before it is stopped.
class TeardownMarker : public juce::Value::ValueSource
{
public:
    explicit TeardownMarker (Writer& w) : writer (w) {}

    ~TeardownMarker() override
    {
        const int target = writer.writes.load() + 200;
        while (writer.writes.load() < target)
            std::this_thread::yield();
        writer.stop = true;
        while (!writer.stopped)
            std::this_thread::yield();
    }

    juce::var getValue() const override { return "Preset"; }
    void setValue (const juce::var&) override {}

private:
    Writer& writer;
};

TEST (Teardown, ParameterWritesDuringDeletionReachNothingDestroyed)
{
    const int index = ids::stepParameterIndex (1, ids::kindVelo);

    for (int round = 0; round < 30; ++round)
    {
        auto* processor = new TrellixAudioProcessor();
        Writer writer;
        processor->presetName.referTo (juce::Value (new TeardownMarker (writer)));
        auto* parameter = processor->getParameterByIndex (index);

        std::thread host (
            [&]
            {
                for (int n = 0; !writer.stop; ++n)
                {
                    parameter->setValueNotifyingHost ((float)(n % 100) / 100.0f);
                    ++writer.writes;
                }
                writer.stopped = true;
            });

        while (writer.writes.load() < 50)
            std::this_thread::yield();

        delete processor;
        host.join();
        EXPECT_GE (writer.writes.load(), 250);
    }
}
} // namespace
