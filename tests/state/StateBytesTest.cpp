#include "StateTestSupport.h"

#include "engine/ParameterIds.h"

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

// The chunk as the first release wrote it: the same element without the parameters added
// since, in the framework's container.
juce::MemoryBlock withoutNewerParameters (const juce::MemoryBlock& chunk)
{
    auto xml = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int)chunk.getSize());
    juce::MemoryBlock older;
    if (xml == nullptr)
        return older;

    TrellixAudioProcessor names;
    for (int i = trellix::ids::numOriginalParameters; i < trellix::ids::numParameters; ++i)
        xml->removeAttribute (names.parameterIndexList[i]);
    xml->removeAttribute ("randomSeed");
    juce::AudioProcessor::copyXmlToBinary (*xml, older);
    return older;
}

// Fingerprints of chunks saved by an earlier build: how parameters are presented to hosts
// may change, but the bytes a host stores for the same values must not. Parameters and
// settings added later (the keyboard settings, "Follow Song", the random seed) only add their
// attributes after the older ones: without them, the chunk is the first release's byte for byte.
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

        const auto chunk = withoutNewerParameters (stateOf (processor));
        EXPECT_EQ (chunk.getSize(), c.size) << "seed " << c.seed;
        EXPECT_EQ (fingerprint (chunk), c.hash) << "seed " << c.seed;
    }
}

// The chunk with the keyboard settings, as saved before "Follow Song", the random seed and
// the pattern slots' settings: those add their attributes at the end and nothing else.
TEST (StateBytes, ChunkWithTheKeyboardSettingsMatchesTheOneSavedBefore)
{
    struct Case
    {
        juce::int64 seed;
        size_t size;
        juce::uint64 hash;
    };
    const Case cases[] = {
        {0, 4103, 312284546010148769ull},
        {11, 6122, 14472183048958469426ull},
        {2027, 6126, 8354931916572934472ull},
    };

    for (const auto& c : cases)
    {
        TrellixAudioProcessor processor;
        if (c.seed != 0)
            setDistinctValues (processor, c.seed);

        auto element = juce::AudioProcessor::getXmlFromBinary (stateOf (processor).getData(), (int)stateOf (processor).getSize());
        ASSERT_NE (element, nullptr);
        const int count = element->getNumAttributes();
        const char* const added[] = {"grid3_follow_song", "grid3_pattern", "grid3_pattern_switch_at", "grid3_pattern_chain",
                                     "grid3_pattern_keys", "randomSeed"};
        for (int i = 0; i < 6; ++i)
            ASSERT_EQ (element->getAttributeName (count - 6 + i), added[i]);
        for (const auto* name : added)
            element->removeAttribute (name);

        juce::MemoryBlock chunk;
        juce::AudioProcessor::copyXmlToBinary (*element, chunk);
        EXPECT_EQ (chunk.getSize(), c.size) << "seed " << c.seed;
        EXPECT_EQ (fingerprint (chunk), c.hash) << "seed " << c.seed;
    }
}
} // namespace
