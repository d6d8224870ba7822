// Hosts tell the plug-in more or less about their transport. Whatever the play head
// leaves out, the notes must come out as they do with a host that reports everything,
// swung or straight.
#include "support/ProcessorDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace
{
using namespace trellix::test;
using PositionInfo = juce::AudioPlayHead::PositionInfo;

constexpr double rate = 44100.0;
constexpr double bpm = 120.0;
constexpr int blockSize = 480;
constexpr int numBlocks = 400;

// What the host's play head answers for block b (starting at sample b * blockSize);
// false means the play head answers nothing at all.
using HostAnswer = std::function<bool (int block, PositionInfo&)>;

// Swing, when on, on the 1/8 grid.
std::vector<std::pair<juce::int64, juce::String>> runHost (const HostAnswer& answer, float swing)
{
    TrellixAudioProcessor p;
    ProcessorDriver d (p, rate, blockSize);
    setParameter (p, trellix::ids::swingTimeSig, 1.0f);
    setParameter (p, trellix::ids::swingAmount, swing);

    for (int b = 0; b < numBlocks; ++b)
    {
        PositionInfo info;
        d.head.answersNothing = !answer (b, info);
        d.head.info = info;
        d.runBlock (blockSize);
    }

    std::vector<std::pair<juce::int64, juce::String>> out;
    for (const auto& m : d.messages)
        out.emplace_back (m.time, m.message.getDescription());
    return out;
}

double ppqAt (int block)
{
    return block * blockSize / rate * bpm / 60.0;
}

bool fullHost (int b, PositionInfo& info)
{
    info.setIsPlaying (b < 300);
    info.setBpm (bpm);
    info.setPpqPosition (ppqAt (b));
    info.setTimeInSamples ((juce::int64)b * blockSize);
    return true;
}

// Each host that reports less against what a host reporting everything got.
void expectTheSameNotes (const std::vector<std::pair<juce::int64, juce::String>>& reference, float swing)
{
    const struct
    {
        const char* name;
        HostAnswer answer;
    } hosts[] = {
        // Sends a position only when the transport changes (start at block 0, stop at 300).
        {"position only on transport changes",
         [] (int b, PositionInfo& info)
         {
             if (b != 0 && b != 300)
                 return false;
             return fullHost (b, info);
         }},
        // Sends sample time, speed and tempo every block, but no beat position.
        {"sample time and tempo without beat",
         [] (int b, PositionInfo& info)
         {
             info.setIsPlaying (b < 300);
             info.setBpm (bpm);
             info.setTimeInSamples ((juce::int64)b * blockSize);
             return true;
         }},
        // Forgets the tempo now and then, or reports zero.
        {"missing or zero tempo",
         [] (int b, PositionInfo& info)
         {
             fullHost (b, info);
             if (b % 3 == 1)
                 info.setBpm ({});
             if (b % 3 == 2)
                 info.setBpm (0.0);
             return true;
         }},
        // Now and then a tempo or a position beyond any real one: each counts as not given.
        {"absurd tempo or position now and then",
         [] (int b, PositionInfo& info)
         {
             fullHost (b, info);
             switch (b % 5)
             {
                 case 1:
                     info.setBpm (1.0e300);
                     break;
                 case 2:
                     info.setBpm (1.0e-30);
                     break;
                 case 3:
                     info.setPpqPosition (1.0e300);
                     info.setTimeInSamples ((juce::int64)b * blockSize);
                     break;
                 case 4:
                     info.setPpqPosition (-3.0e12);
                     info.setTimeInSamples (std::numeric_limits<juce::int64>::max());
                     break;
                 default:
                     break;
             }
             return true;
         }},
    };

    for (const auto& host : hosts)
        EXPECT_EQ (runHost (host.answer, swing), reference) << host.name << ", swing " << swing;
}

TEST (HostPlayHead, HostsThatReportLessPlayTheSameNotes)
{
    for (const float swing : {0.0f, 0.67f})
    {
        const auto reference = runHost (fullHost, swing);
        ASSERT_GT (reference.size(), 40u);
        expectTheSameNotes (reference, swing);
    }
}

TEST (HostPlayHead, NoPlayHeadAtAllIsAStoppedTransport)
{
    TrellixAudioProcessor p;
    ProcessorDriver d (p);
    p.setPlayHead (nullptr);

    for (int b = 0; b < 99; ++b)
        d.runBlock (512);
    EXPECT_TRUE (d.messages.empty());

    d.runBlock (512); // the 100th stopped block after loading
    EXPECT_EQ (d.messages.size(), 128u);
}

TEST (HostPlayHead, PlayHeadThatNeverAnsweredIsStopped)
{
    TrellixAudioProcessor p;
    ProcessorDriver d (p);
    d.head.answersNothing = true;
    for (int b = 0; b < 20; ++b)
        d.runBlock (512);
    EXPECT_TRUE (d.noteOns().empty());
}
} // namespace
