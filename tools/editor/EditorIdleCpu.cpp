// How much CPU the open editor costs while nothing changes, measured against the framework's
// bare window of the same size with nothing in it. Each round opens the bare window and the
// editor in turn (their order alternating from round to round), with the transport stopped
// and then with row 1 playing at 120 BPM, and takes the process's CPU time per second while
// each one is open. A stand-in host thread calls processBlock every 512 samples of real time
// at 44.1 kHz all along. The medians over the rounds are printed, and the editor's own cost:
// the median of its difference to the bare window measured next to it. Needs a display (run
// it under xvfb-run; see tools/run_on_virtual_display.sh). It also counts how often any part
// of the window is painted: nothing that did not change may be painted again.
//
//     trellix_editor_idle_cpu [seconds per measurement] [rounds]
//
// The machine's load average is printed at the start and at the end: on a busy machine the
// figures of single rounds scatter, the medians and differences much less.
#include "editor/TrellixAudioProcessorEditor.h"
#include "plugin/TrellixAudioProcessor.h"
#include "support/ScratchHome.h"

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace
{
double processCpuSeconds()
{
    rusage usage{};
    getrusage (RUSAGE_SELF, &usage);
    auto seconds = [] (const timeval& t) { return (double)t.tv_sec + (double)t.tv_usec * 1.0e-6; };
    return seconds (usage.ru_utime) + seconds (usage.ru_stime);
}

// How often the process's threads went to sleep waiting for something: each time a timer or
// a message wakes a thread, it sleeps again once done. Unlike the CPU time, this count hardly
// depends on what else the machine is doing.
long processWakeUps()
{
    rusage usage{};
    getrusage (RUSAGE_SELF, &usage);
    return usage.ru_nvcsw;
}

// The machine's load average over the last 1 and 5 minutes.
juce::String loadAverage()
{
    auto fields = juce::StringArray::fromTokens (juce::File ("/proc/loadavg").loadFileAsString(), " ", "");
    fields.removeRange (2, fields.size());
    return fields.joinIntoString (" ");
}

double median (std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort (values.begin(), values.end());
    const auto n = values.size();
    return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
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

// Lies over the whole window, draws nothing and lets every click through. Whatever part of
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

// The framework's window with nothing in it: what any window of this size costs.
class BareWindow : public juce::Component
{
public:
    BareWindow() { setOpaque (true); }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
};

enum Kind
{
    bare,
    editor
};

struct Measurement
{
    Kind kind;
    bool playing;
    double cpuPercent;
    double wakeUpsPerSecond;
    double paintsPerSecond;
};

// Walks through the measurements on the message thread: open a window, let it settle,
// measure, close it, next.
class Schedule : public juce::Timer
{
public:
    Schedule (TrellixAudioProcessor& p, HostHead& h, int seconds, int numRounds) : processor (p), head (h), measureMs (seconds * 1000)
    {
        for (int round = 0; round < numRounds; ++round)
            for (bool playing : {false, true})
                for (Kind kind : round % 2 == 0 ? std::vector<Kind>{bare, editor} : std::vector<Kind>{editor, bare})
                    steps.push_back ({kind, playing, 0.0, 0.0, 0.0});
        openNext();
    }

    ~Schedule() override { closeWindow(); }

    void timerCallback() override
    {
        stopTimer();
        if (!measuring)
        {
            // Settled: start measuring.
            measuring = true;
            startPaints = paintCounter.paints;
            startWakeUps = processWakeUps();
            startCpu = processCpuSeconds();
            startMs = juce::Time::getMillisecondCounterHiRes();
            startTimer (measureMs);
            return;
        }

        const double wallSeconds = (juce::Time::getMillisecondCounterHiRes() - startMs) / 1000.0;
        auto& step = steps[next];
        step.cpuPercent = 100.0 * (processCpuSeconds() - startCpu) / wallSeconds;
        step.wakeUpsPerSecond = (double)(processWakeUps() - startWakeUps) / wallSeconds;
        step.paintsPerSecond = (paintCounter.paints - startPaints) / wallSeconds;
        std::printf ("  %-6s %-8s %6.2f %% of one core, %6.1f wake-ups and %5.1f window paints per second\n",
                     step.kind == bare ? "bare" : "editor", step.playing ? "playing" : "stopped", step.cpuPercent, step.wakeUpsPerSecond,
                     step.paintsPerSecond);
        std::fflush (stdout);

        closeWindow();
        ++next;
        if (next == steps.size())
            juce::MessageManager::getInstance()->stopDispatchLoop();
        else
            openNext();
    }

    const std::vector<Measurement>& results() const { return steps; }

private:
    void openNext()
    {
        const auto& step = steps[next];
        head.playing = step.playing;
        if (step.kind == editor)
        {
            processor.windowWidth = processor.defaultWindowWidth;
            processor.windowHeight = processor.defaultWindowHeight;
            window = std::make_unique<TrellixAudioProcessorEditor> (processor);
        }
        else
        {
            window = std::make_unique<BareWindow>();
            window->setSize (processor.defaultWindowWidth, processor.defaultWindowHeight);
        }
        window->addAndMakeVisible (paintCounter);
        paintCounter.setBounds (window->getLocalBounds());
        window->setTopLeftPosition (20, 20);
        window->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        window->setVisible (true);

        measuring = false;
        startTimer (settleMs);
    }

    void closeWindow()
    {
        if (window == nullptr)
            return;
        window->removeChildComponent (&paintCounter);
        if (auto* e = dynamic_cast<juce::AudioProcessorEditor*> (window.get()))
            processor.editorBeingDeleted (e);
        window.reset();
    }

    // Long enough for what a freshly opened window does once (first paints, first looks at
    // the processor, the step light's timer slowing down after two seconds of a still step).
    static constexpr int settleMs = 3000;

    TrellixAudioProcessor& processor;
    HostHead& head;
    const int measureMs;
    std::vector<Measurement> steps;
    size_t next = 0;
    std::unique_ptr<juce::Component> window;
    PaintCounter paintCounter;
    bool measuring = false;
    int startPaints = 0;
    long startWakeUps = 0;
    double startCpu = 0.0, startMs = 0.0;
};

void printSummary (const std::vector<Measurement>& results)
{
    for (bool playing : {false, true})
    {
        std::vector<double> bareCpu, editorCpu, differences, wakeUpDifferences, editorPaints;
        // Each editor measurement against the bare window measured next to it (same round,
        // same transport).
        for (size_t i = 0; i + 1 < results.size(); i += 2)
        {
            const auto& a = results[i];
            const auto& b = results[i + 1];
            if (a.playing != playing)
                continue;
            const auto& bareOne = a.kind == bare ? a : b;
            const auto& editorOne = a.kind == editor ? a : b;
            bareCpu.push_back (bareOne.cpuPercent);
            editorCpu.push_back (editorOne.cpuPercent);
            editorPaints.push_back (editorOne.paintsPerSecond);
            differences.push_back (editorOne.cpuPercent - bareOne.cpuPercent);
            wakeUpDifferences.push_back (editorOne.wakeUpsPerSecond - bareOne.wakeUpsPerSecond);
        }
        if (differences.empty())
            continue;
        std::printf ("%-8s medians of %zu rounds: bare window %.2f %%, editor %.2f %%, editor's own cost %.2f points of one core, "
                     "%.0f wake-ups and %.1f window paints per second\n",
                     playing ? "playing:" : "stopped:", differences.size(), median (bareCpu), median (editorCpu), median (differences),
                     median (wakeUpDifferences), median (editorPaints));
    }
}
} // namespace

int main (int argc, char** argv)
{
    const int seconds = argc > 1 ? juce::jlimit (1, 600, std::atoi (argv[1])) : 5;
    const int rounds = argc > 2 ? juce::jlimit (1, 100, std::atoi (argv[2])) : 5;

    ScratchHome home;
    juce::ScopedJuceInitialiser_GUI gui;
    std::printf ("load average at the start (1 and 5 min): %s\n", loadAverage().toRawUTF8());
    std::printf ("%d rounds of %d s per measurement, window 1126 x 432\n", rounds, seconds);
    {
        TrellixAudioProcessor processor;
        HostThread host (processor);
        Schedule schedule (processor, host.head, seconds, rounds);
        juce::MessageManager::getInstance()->runDispatchLoop();
        printSummary (schedule.results());
    }
    std::printf ("load average at the end (1 and 5 min): %s\n", loadAverage().toRawUTF8());
    return 0;
}
