// How much CPU the open editor costs while nothing changes: the editor sits in a window for
// 10 s with the transport stopped, then 10 s while row 1 plays at 120 BPM, and the process's
// CPU time per second of each phase is printed. A stand-in host thread calls processBlock
// every 512 samples of real time at 44.1 kHz in both phases. Needs a display (run it under
// xvfb-run; see tools/run_on_virtual_display.sh). It also counts how often any part of the
// window is painted: nothing that did not change may be painted again.
//
//     trellix_editor_idle_cpu [seconds per phase] [--no-editor]
//
// With --no-editor the same run happens without the window: the host thread's own share.
#include "support/ScratchHome.h"
#include "editor/TrellixAudioProcessorEditor.h"
#include "plugin/TrellixAudioProcessor.h"

#include <sys/resource.h>

#include <atomic>
#include <cstdio>
#include <thread>

namespace
{
double processCpuSeconds()
{
    rusage usage{};
    getrusage (RUSAGE_SELF, &usage);
    auto seconds = [] (const timeval& t) { return (double)t.tv_sec + (double)t.tv_usec * 1.0e-6; };
    return seconds (usage.ru_utime) + seconds (usage.ru_stime);
}

class HostHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (playing.load());
        info.setBpm (120.0);
        info.setPpqPosition (ppq.load());
        return info;
    }

    std::atomic<bool> playing{false};
    std::atomic<double> ppq{0.0};
};

// Calls processBlock at the pace of real audio until told to stop.
class HostThread
{
public:
    explicit HostThread (TrellixAudioProcessor& p) : processor (p)
    {
        processor.setPlayHead (&head);
        processor.prepareToPlay (44100.0, blockSize);
        thread = std::thread ([this] { run(); });
    }

    ~HostThread()
    {
        stop = true;
        thread.join();
        processor.setPlayHead (nullptr);
    }

    HostHead head;

private:
    static constexpr int blockSize = 512;

    void run()
    {
        juce::AudioBuffer<float> audio (2, blockSize);
        juce::MidiBuffer midi;
        midi.ensureSize (4096);
        const auto blockDuration = std::chrono::microseconds ((long long)(blockSize * 1.0e6 / 44100.0));
        auto next = std::chrono::steady_clock::now();

        while (!stop)
        {
            audio.clear();
            midi.clear();
            processor.processBlock (audio, midi);
            if (head.playing)
                head.ppq = head.ppq.load() + blockSize / 44100.0 * 2.0;

            next += blockDuration;
            std::this_thread::sleep_until (next);
        }
    }

    TrellixAudioProcessor& processor;
    std::atomic<bool> stop{false};
    std::thread thread;
};

// Lies over the whole editor, draws nothing and lets every click through. Whatever part of
// the window is repainted, this is painted too, so its paint count is the window's.
class PaintCounter : public juce::Component
{
public:
    PaintCounter()
    {
        setInterceptsMouseClicks (false, false);
        setAlwaysOnTop (true);
    }
    void paint (juce::Graphics&) override { ++paints; }
    int paints = 0;
};

// Marks the end of each phase on the message thread and stops the loop after the second.
class PhaseClock : public juce::Timer
{
public:
    PhaseClock (HostHead& h, int secondsPerPhase, const PaintCounter* counter)
        : head (h), phaseMs (secondsPerPhase * 1000), paintCounter (counter)
    {
        phaseStartPaints = paintCount();
        phaseStartCpu = processCpuSeconds();
        phaseStartMs = juce::Time::getMillisecondCounterHiRes();
        startTimer (phaseMs);
    }

    void timerCallback() override
    {
        const double cpu = processCpuSeconds(), now = juce::Time::getMillisecondCounterHiRes();
        const double wallSeconds = (now - phaseStartMs) / 1000.0;
        std::printf ("%-22s %6.2f %% of one core (%.3f s CPU in %.1f s), %.1f window paints per second\n",
                     head.playing ? "playing at 120 BPM:" : "transport stopped:", 100.0 * (cpu - phaseStartCpu) / wallSeconds,
                     cpu - phaseStartCpu, wallSeconds, (paintCount() - phaseStartPaints) / wallSeconds);
        std::fflush (stdout);

        if (head.playing)
        {
            stopTimer();
            juce::MessageManager::getInstance()->stopDispatchLoop();
            return;
        }
        head.playing = true;
        phaseStartPaints = paintCount();
        phaseStartCpu = processCpuSeconds();
        phaseStartMs = juce::Time::getMillisecondCounterHiRes();
    }

private:
    int paintCount() const { return paintCounter != nullptr ? paintCounter->paints : 0; }

    HostHead& head;
    int phaseMs;
    const PaintCounter* paintCounter;
    int phaseStartPaints = 0;
    double phaseStartCpu = 0.0, phaseStartMs = 0.0;
};
} // namespace

int main (int argc, char** argv)
{
    const int secondsPerPhase = argc > 1 ? juce::jlimit (1, 600, std::atoi (argv[1])) : 10;
    const bool withEditor = !(argc > 2 && juce::String (argv[2]) == "--no-editor");

    ScratchHome home;
    juce::ScopedJuceInitialiser_GUI gui;
    {
        TrellixAudioProcessor processor;
        processor.windowWidth = processor.defaultWindowWidth;
        processor.windowHeight = processor.defaultWindowHeight;
        std::unique_ptr<TrellixAudioProcessorEditor> editor;
        PaintCounter paintCounter;
        if (withEditor)
        {
            editor = std::make_unique<TrellixAudioProcessorEditor> (processor);
            editor->addAndMakeVisible (paintCounter);
            paintCounter.setBounds (editor->getLocalBounds());
            editor->setTopLeftPosition (20, 20);
            editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
            editor->setVisible (true);
        }

        HostThread host (processor);
        // Let the window appear and settle before measuring.
        std::unique_ptr<PhaseClock> clock;
        juce::Timer::callAfterDelay (
            1000, [&] { clock = std::make_unique<PhaseClock> (host.head, secondsPerPhase, withEditor ? &paintCounter : nullptr); });
        juce::MessageManager::getInstance()->runDispatchLoop();

        if (editor != nullptr)
        {
            editor->removeChildComponent (&paintCounter);
            processor.editorBeingDeleted (editor.get());
        }
        editor.reset();
    }
    return 0;
}
