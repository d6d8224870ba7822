// The processor as the Standalone runs it, rendered offline: the preview voice sounds exactly
// while the sequencer's notes sound, at their pitch and with their velocity, and falls silent
// after each note-off and after Stop. In the plug-in formats the audio stays silent.
#include "StandaloneTestSupport.h"
#include "engine/ParameterIds.h"
#include "standalone/PreviewVoice.h"
#include "support/ProcessorDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
using namespace trellix::test;
namespace ids = trellix::ids;

constexpr double rate = 48000.0;
constexpr int blockSize = 480;
constexpr juce::int64 ms = 48; // samples per millisecond

// The rendered left channel and the MIDI that went with it.
struct Rendering
{
    std::vector<float> audio;
    std::vector<TimedMessage> messages;

    struct Note
    {
        juce::int64 on, off;
        int number, velocity;
    };
    std::vector<Note> notes() const
    {
        std::vector<Note> found;
        for (const auto& m : messages)
        {
            if (m.message.isNoteOn())
                found.push_back ({m.time, -1, m.message.getNoteNumber(), m.message.getVelocity()});
            else if (m.message.isNoteOff() && !found.empty() && found.back().off < 0 && found.back().number == m.message.getNoteNumber())
                found.back().off = m.time;
        }
        return found;
    }

    float peak (juce::int64 from, juce::int64 to) const
    {
        float p = 0.0f;
        for (auto i = from; i < juce::jmin<juce::int64> (to, (juce::int64)audio.size()); ++i)
            p = juce::jmax (p, std::abs (audio[(size_t)i]));
        return p;
    }

    float rms (juce::int64 from, juce::int64 to) const
    {
        double sum = 0.0;
        for (auto i = from; i < to; ++i)
            sum += audio[(size_t)i] * audio[(size_t)i];
        return (float)std::sqrt (sum / (double)juce::jmax<juce::int64> (1, to - from));
    }

    // The fundamental over [from, to) by normalised autocorrelation: the first lag whose
    // correlation comes close to the best, refined between samples by a parabola.
    double pitch (juce::int64 from, juce::int64 to) const
    {
        const int minLag = (int)(rate / 2500.0), maxLag = (int)(rate / 25.0);
        const auto n = (int)(to - from) - maxLag;
        std::vector<double> r ((size_t)maxLag + 2, 0.0);
        const float* x = audio.data() + from;
        for (int lag = minLag; lag <= maxLag + 1; ++lag)
        {
            double xy = 0.0, xx = 0.0, yy = 0.0;
            for (int i = 0; i < n; ++i)
            {
                xy += x[i] * x[i + lag];
                xx += x[i] * x[i];
                yy += x[i + lag] * x[i + lag];
            }
            r[(size_t)lag] = xy / std::sqrt (xx * yy + 1e-30);
        }
        double best = 0.0;
        for (int lag = minLag; lag <= maxLag; ++lag)
            best = juce::jmax (best, r[(size_t)lag]);
        for (int lag = minLag + 1; lag <= maxLag; ++lag)
        {
            if (r[(size_t)lag] >= 0.95 * best && r[(size_t)lag] >= r[(size_t)lag - 1] && r[(size_t)lag] >= r[(size_t)lag + 1])
            {
                const double a = r[(size_t)lag - 1], b = r[(size_t)lag], c = r[(size_t)lag + 1];
                const double shift = 0.5 * (a - c) / (a - 2.0 * b + c);
                return rate / (lag + shift);
            }
        }
        return 0.0;
    }
};

// A pattern with notes across four octaves, every step its own velocity, and gates short
// enough to leave a silence between steps (1/8 steps at 120 BPM: 250 ms).
void setVariedPattern (TrellixAudioProcessor& p)
{
    setParameter (p, ids::seqSpeed, 2.0f);
    for (int step = 1; step <= ids::numSteps; ++step)
    {
        p.setParameterByIndex (ids::stepParameterIndex (step, ids::kindNote), (float)((step * 7) % 16) / 15.0f);
        p.setParameterByIndex (ids::stepParameterIndex (step, ids::kindOct), (float)(step % 4) / 4.0f + 0.1f);
        p.setParameterByIndex (ids::stepParameterIndex (step, ids::kindVelo), 0.25f + 0.75f * (float)((step * 5) % 16) / 15.0f);
        p.setParameterByIndex (ids::stepParameterIndex (step, ids::kindGate), 0.45f);
    }
}

// What happens `endAfterSeconds` into the rendering (at the next block), if anything.
enum class Ending
{
    transportStops,
    soundSwitchedOff
};

Rendering render (TrellixAudioProcessor& processor, PreviewVoice* voice, double seconds, double endAfterSeconds = -1.0,
                  Ending ending = Ending::transportStops)
{
    Rendering out;
    if (voice != nullptr)
    {
        voice->prepare (rate);
        processor.attachPreview (voice);
    }
    ProcessorDriver driver (processor, rate, blockSize);
    double ppq = 0.0;
    const auto total = (juce::int64)(seconds * rate);
    const auto endAt = endAfterSeconds < 0.0 ? total : (juce::int64)(endAfterSeconds * rate);
    for (juce::int64 done = 0; done < total; done += blockSize)
    {
        if (done >= endAt && ending == Ending::soundSwitchedOff && voice != nullptr)
            voice->setEnabled (false);
        if (done < endAt || ending != Ending::transportStops)
            driver.play (blockSize, blockSize, ppq);
        else
            driver.stop (1, blockSize);
        out.audio.insert (out.audio.end(), driver.audio.getReadPointer (0), driver.audio.getReadPointer (0) + blockSize);
    }
    out.messages = driver.messages;
    return out;
}

class PreviewSound : public ::testing::Test
{
protected:
    void SetUp() override
    {
        processor = makeStandaloneProcessor();
        ASSERT_TRUE (processor->runsAsStandalone());
        setVariedPattern (*processor);
    }

    std::unique_ptr<TrellixAudioProcessor> processor;
    PreviewVoice voice;
};

TEST_F (PreviewSound, SoundsExactlyWhileNotesSound)
{
    const auto r = render (*processor, &voice, 4.2);
    const auto notes = r.notes();
    ASSERT_GE (notes.size(), 12u);

    juce::int64 previousOff = 0;
    for (const auto& note : notes)
    {
        ASSERT_GT (note.off, note.on) << "every note-on has its note-off";
        SCOPED_TRACE ("note " + std::to_string (note.number) + " at sample " + std::to_string (note.on));

        // Silent from 50 ms after the previous note-off up to this note-on ...
        EXPECT_EQ (r.peak (previousOff + 50 * ms, note.on), 0.0f);
        // ... heard within 3 ms of it ...
        const float loudest = r.peak (note.on, note.off);
        auto onset = note.on;
        while (onset < note.off && std::abs (r.audio[(size_t)onset]) < 0.02f * loudest)
            ++onset;
        EXPECT_LE (onset - note.on, 3 * ms);
        // ... without a gap until its note-off (5 ms windows) ...
        for (auto t = note.on + 3 * ms; t + 5 * ms <= note.off; t += 5 * ms)
            ASSERT_GT (r.rms (t, t + 5 * ms), 0.005f) << "gap at sample " << t;
        previousOff = note.off;
    }
    // ... and silent again 50 ms after the last note-off.
    EXPECT_EQ (r.peak (previousOff + 50 * ms, (juce::int64)r.audio.size()), 0.0f);
}

TEST_F (PreviewSound, EachNoteSoundsAtItsPitch)
{
    const auto r = render (*processor, &voice, 4.2);
    int lowest = 127, highest = 0;
    for (const auto& note : r.notes())
    {
        if (note.off < 0)
            continue;
        lowest = juce::jmin (lowest, note.number);
        highest = juce::jmax (highest, note.number);

        // The steady part: after the attack and the first brightness of the note.
        const double measured = r.pitch (note.on + 25 * ms, note.off);
        const double sent = 440.0 * std::pow (2.0, (note.number - 69) / 12.0);
        const double cents = 1200.0 * std::log2 (measured / sent);
        EXPECT_NEAR (cents, 0.0, 5.0) << "note " << note.number << " measured " << measured << " Hz";
    }
    EXPECT_GE (highest - lowest, 24) << "the pattern spans at least two octaves";
}

TEST_F (PreviewSound, LevelFollowsTheVelocity)
{
    // One note at every step, each with its own velocity: level / velocity stays put.
    for (int step = 1; step <= ids::numSteps; ++step)
        processor->setParameterByIndex (ids::stepParameterIndex (step, ids::kindNote), 0.5f);

    const auto r = render (*processor, &voice, 4.2);
    std::vector<double> ratios;
    int quietest = 127, loudest = 0;
    for (const auto& note : r.notes())
    {
        if (note.off < 0)
            continue;
        quietest = juce::jmin (quietest, note.velocity);
        loudest = juce::jmax (loudest, note.velocity);
        ratios.push_back (r.rms (note.on + 40 * ms, note.off) / note.velocity);
    }
    ASSERT_GE (loudest, 2 * quietest) << "the velocities differ enough to tell";
    const auto [low, high] = std::minmax_element (ratios.begin(), ratios.end());
    EXPECT_LT (*high / *low, 1.05);
}

// Stop, or the sound switched off, in the middle of a note (the third step sounds from
// 0.5 s to about 0.6 s): silent within 50 ms and from then on.
TEST_F (PreviewSound, StopOrSwitchingOffFallsSilentWithin50ms)
{
    for (const auto ending : {Ending::transportStops, Ending::soundSwitchedOff})
    {
        SCOPED_TRACE (ending == Ending::transportStops ? "Stop" : "sound switched off");
        processor = makeStandaloneProcessor();
        setVariedPattern (*processor);
        voice.setEnabled (true);

        const auto r = render (*processor, &voice, 1.2, 0.55, ending);
        const auto end = (juce::int64)(0.55 * rate) / blockSize * blockSize + blockSize;
        EXPECT_GT (r.peak (end - 20 * ms, end), 0.01f) << "a note was sounding when it ended";
        EXPECT_EQ (r.peak (end + 50 * ms, (juce::int64)r.audio.size()), 0.0f);
        if (ending == Ending::soundSwitchedOff)
        {
            const auto notes = r.notes();
            EXPECT_TRUE (std::any_of (notes.begin(), notes.end(), [&] (const auto& n) { return n.on > end + 50 * ms; }))
                << "the MIDI goes on without the sound";
        }
    }
}

// The level follows the volume; switched off, the MIDI goes on without the sound.
TEST_F (PreviewSound, SwitchAndVolume)
{
    struct Setting
    {
        const char* what;
        float volume;
        bool enabled;
        float levelOfFirst; // the level against the first setting's
    };
    const Setting settings[] = {
        {"full", 0.7f, true, 1.0f},
        {"half the volume", 0.35f, true, 0.5f},
        {"switched off", 0.7f, false, 0.0f},
    };

    float first = -1.0f;
    for (const auto& setting : settings)
    {
        SCOPED_TRACE (setting.what);
        processor = makeStandaloneProcessor();
        setVariedPattern (*processor);
        voice.setVolume (setting.volume);
        voice.setEnabled (setting.enabled);

        const auto r = render (*processor, &voice, 1.0);
        const float level = r.rms (0, 48000);
        if (first < 0.0f)
            first = level;
        EXPECT_NEAR (level / first, setting.levelOfFirst, 0.02f);
        if (!setting.enabled)
        {
            EXPECT_EQ (r.peak (0, 48000), 0.0f);
        }
        EXPECT_FALSE (r.notes().empty()) << "the MIDI goes on";
    }
}

TEST (PreviewSoundInPlugins, TheAudioStaysSilent)
{
    // Created by a plug-in wrapper: a preview handed over is ignored.
    TrellixAudioProcessor processor;
    ASSERT_FALSE (processor.runsAsStandalone());
    setVariedPattern (processor);
    PreviewVoice voice;
    const auto r = render (processor, &voice, 2.0);
    EXPECT_FALSE (r.notes().empty());
    EXPECT_EQ (r.peak (0, (juce::int64)r.audio.size()), 0.0f);
}
} // namespace
