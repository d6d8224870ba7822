/*
 * Plays a saved state offline and collects the processor's MIDI output at absolute sample
 * positions. It builds a separate processor, applies the state and the optional seed, chain and
 * slot overrides, then drives processBlock block by block. Before each block, OfflinePlayHead is
 * moved to that block's first sample, so the processor reads the position a host would report
 * there. The loop stops at lengthInSamples, and the play head is detached before it goes out of
 * scope.
 */
#include "export/OfflinePlayer.h"

#include "plugin/TrellixAudioProcessor.h"

#include <cmath>

namespace trellix
{
namespace
{
// A host's transport playing from the start of the timeline at one tempo, in 4/4.
class OfflinePlayHead final : public juce::AudioPlayHead
{
public:
    OfflinePlayHead (double bpmToUse, double rateToUse) : bpm (bpmToUse), rate (rateToUse)
    {
        info.setIsPlaying (true);
        info.setBpm (bpm);
        info.setTimeSignature (juce::AudioPlayHead::TimeSignature{4, 4});
    }

    // The block starting at `sample`: the position computed from the sample count, as hosts
    // do, rather than summed block by block.
    void moveTo (juce::int64 sample)
    {
        // For example, sample 48000 at 120 BPM and 48 kHz gives 48000 * 120 / 2,880,000 = 2.0
        // quarter notes.
        const double ppq = (double)sample * bpm / (60.0 * rate);
        info.setTimeInSamples (sample);
        info.setTimeInSeconds ((double)sample / rate);
        info.setPpqPosition (ppq);
        // In 4/4 a bar starts every 4 quarters, so ppq 6.0 gives a last bar start of 4.0 and a bar
        // count of 1.
        info.setPpqPositionOfLastBarStart (4.0 * std::floor (ppq / 4.0));
        info.setBarCount ((juce::int64)std::floor (ppq / 4.0));
    }

    juce::Optional<PositionInfo> getPosition() const override { return info; }

private:
    double bpm, rate;
    PositionInfo info;
};

// Room for every message of one block, reserved once.
constexpr int midiBytesPerBlock = 8192;
} // namespace

juce::int64 RenderSettings::lengthInSamples() const noexcept
{
    // For example, 4 bars at 120 BPM: 16 quarters of 0.5 s is 8 s, which is 384000 samples at 48
    // kHz.
    return (juce::int64)std::llround ((double)bars * 4.0 * 60.0 / bpm * sampleRate);
}

RenderedPattern renderPattern (const juce::XmlElement* state, const RenderSettings& settings)
{
    // The user's settings stay untouched: the processor keeps its own in memory.
    TrellixAudioProcessor processor (trellix::makeMemorySettingsStore());
    if (state != nullptr)
        processor.applyStateXml (*state);
    if (settings.seed.has_value())
        processor.getRandomSeed().set (*settings.seed);
    if (settings.chain.has_value())
    {
        auto* chain = processor.parameters->getParameter (trellix::ids::chain);
        // The chain setting is an index, converted to the parameter's normalised range before it
        // is set.
        chain->setValueNotifyingHost (chain->convertTo0to1 ((float)*settings.chain));
    }
    if (settings.patternSlot.has_value())
    {
        // The slot is switched first, and only then is the controller told to follow the playing
        // slot.
        processor.getEngine().getSlotSwitcher().selectNow (*settings.patternSlot);
        processor.getSlotController().followPlayingSlot();
    }

    OfflinePlayHead head (settings.bpm, settings.sampleRate);
    // The play head lives on this stack frame, so it is detached at the end before it is
    // destroyed.
    processor.setPlayHead (&head);
    processor.setRateAndBufferSizeDetails (settings.sampleRate, settings.blockSize);
    // Rate and block size are both set before the first processBlock call.
    processor.prepareToPlay (settings.sampleRate, settings.blockSize);

    juce::AudioBuffer<float> audio (2, settings.blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (midiBytesPerBlock);

    RenderedPattern pattern;
    pattern.presetName = processor.presetName.toString();

    const auto total = settings.lengthInSamples();
    for (juce::int64 start = 0; start < total; start += settings.blockSize)
    {
        // The last block may be short: 4 bars at 120 BPM and 44.1 kHz are 352800 samples, which is
        // 689 full blocks of 512 and a final block of 32.
        const int n = (int)juce::jmin<juce::int64> (settings.blockSize, total - start);
        head.moveTo (start);
        // Reallocation is avoided, so shrinking the buffer for the last block keeps its storage.
        audio.setSize (2, n, false, false, true);
        // Cleared so that each block's output holds only the messages of that block.
        midi.clear();
        processor.processBlock (audio, midi);

        for (const auto metadata : midi)
            pattern.events.push_back ({start + metadata.samplePosition, metadata.getMessage()});
    }

    processor.setPlayHead (nullptr);
    processor.releaseResources();
    return pattern;
}
} // namespace trellix
