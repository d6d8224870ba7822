#include "StateTestSupport.h"

#include <gtest/gtest.h>

using namespace trellix::test;

namespace
{
// 64-bit FNV-1a: enough to notice any changed byte of a state chunk.
juce::uint64 fingerprint (const juce::MemoryBlock& block)
{
    juce::uint64 hash = 14695981039346656037ull;
    for (size_t i = 0; i < block.getSize(); ++i)
    {
        hash ^= (juce::uint8)block[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

// Fingerprints of chunks saved by an earlier build: how parameters are presented to hosts
// may change, but the bytes a host stores for the same values must not. Settings added
// since then ("Follow Song", the random seed) add their own attributes at the end and
// nothing else: without them the chunk is the one saved before.
TEST (StateBytes, ChunkForTheSameValuesMatchesTheOneSavedBefore)
{
    struct Case
    {
        juce::int64 seed; // 0: every parameter at its default
        size_t size;
        juce::uint64 hash;
    };
    const Case cases[] = {
        {0, 3975, 5507433043142751363ull},
        {11, 5910, 12446854362678764521ull},
        {2027, 5916, 2851342194907332022ull},
    };

    for (const auto& c : cases)
    {
        TrellixAudioProcessor processor;
        if (c.seed != 0)
            setDistinctValues (processor, c.seed);

        auto element = juce::AudioProcessor::getXmlFromBinary (stateOf (processor).getData(), (int)stateOf (processor).getSize());
        ASSERT_NE (element, nullptr);
        const int count = element->getNumAttributes();
        ASSERT_EQ (element->getAttributeName (count - 2), "grid3_follow_song");
        ASSERT_EQ (element->getAttributeName (count - 1), "randomSeed");
        element->removeAttribute ("randomSeed");
        element->removeAttribute ("grid3_follow_song");

        juce::MemoryBlock chunk;
        juce::AudioProcessor::copyXmlToBinary (*element, chunk);
        EXPECT_EQ (chunk.getSize(), c.size) << "seed " << c.seed;
        EXPECT_EQ (fingerprint (chunk), c.hash) << "seed " << c.seed;
    }
}
} // namespace
