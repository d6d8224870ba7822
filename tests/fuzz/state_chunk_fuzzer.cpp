// Host state chunks: whatever the bytes, setStateInformation must not crash, every
// parameter stays a normalised value, and the state read back after restoring an answer is
// the same answer, byte for byte.
#include "FuzzHome.h"
#include "FuzzInput.h"

#include "plugin/TrellixAudioProcessor.h"
#include "state/StateText.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace
{
// One processor for the whole run (building one per input would cost most of the time),
// put back into its first state before every input.
TrellixAudioProcessor* processor = nullptr;
std::vector<float>* firstValues = nullptr;

void putBackFirstState()
{
    // Every slot at the default pattern and A shown, as in a fresh processor.
    auto& engine = processor->getEngine();
    for (int slot = 0; slot < trellix::numPatternSlots; ++slot)
        engine.getPatternSlots().setPattern (slot, trellix::SlotContents::defaults());
    engine.setShownSlot (0);
    engine.getSlotSwitcher().selectNow (0);

    for (int i = 0; i < processor->parameterIndexList.size(); ++i)
        processor->setParameterByIndex (i, (*firstValues)[(size_t)i]);
    processor->presetName = "Preset";
    processor->undoManager->clearUndoHistory();

    // Attribute names are pooled for the whole run; the made-up names of earlier inputs
    // would make every later look-up slower.
    juce::StringPool::getGlobalPool().garbageCollect();
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    startFuzzingInTemporaryHome();
    processor = new TrellixAudioProcessor();
    firstValues = new std::vector<float>();
    for (int i = 0; i < processor->parameterIndexList.size(); ++i)
        firstValues->push_back (processor->getValueByIndex (i));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size > (std::size_t)std::numeric_limits<int>::max())
        return 0;

    putBackFirstState();

    // As a host chunk, then the same bytes as the text of a preset file.
    processor->setStateInformation (data, (int)size);

    if (auto element = trellix::parseOuterElement (data, size))
        processor->applyStateXml (*element);

    checkParametersNormalised (*processor);

    juce::MemoryBlock first, second;
    processor->getStateInformation (first);
    processor->setStateInformation (first.getData(), (int)first.getSize());
    processor->getStateInformation (second);
    fuzzCheck (first == second, "second state answer differs from the first");

    return 0;
}
