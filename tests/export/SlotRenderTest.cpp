// What the export writes with pattern slots: the chain when one is on, or one slot, as the
// plug-in plays it in a host; trellix-render's --pattern and --chain choose them.
#include "ExportTestSupport.h"

#include "engine/SlotContents.h"
#include "export/MidiExport.h"

namespace
{
using namespace trellix::test;
namespace ids = trellix::ids;
using trellix::SlotContents;

juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return bytes;
}

// Slots A..D each a beat of four steps a semitone apart, chained A-D.
juce::XmlElement chainedState()
{
    TrellixAudioProcessor p;
    setParameter (p, ids::chain, 2.0f);
    for (int slot = 0; slot < 4; ++slot)
    {
        p.getEngine().getPatternSlots().set (slot, SlotContents::sizeValue, 2.0f);
        for (int step = 0; step < ids::numSteps; ++step)
            p.getEngine().getPatternSlots().set (slot, SlotContents::stepValue (step, ids::kindNote), ((float)slot + 0.5f) / 12.0f);
    }
    p.getSlotController().followPlayingSlot();
    return p.buildStateXml();
}

std::vector<int> slotsPlayed (const std::vector<trellix::RenderedEvent>& events)
{
    std::vector<int> notes;
    for (const auto& e : events)
        if (e.message.isNoteOn())
            notes.push_back (e.message.getNoteNumber());
    const int first = notes.empty() ? 0 : notes.front();
    for (auto& n : notes)
        n -= first;
    return notes;
}

TEST (SlotRender, TheChainIsWrittenAsItPlaysInAHost)
{
    const auto state = chainedState();
    trellix::RenderSettings settings;
    settings.bars = 2;
    const auto rendered = trellix::renderPattern (&state, settings);

    std::vector<int> expected;
    for (int beat = 0; beat < 8; ++beat)
        for (int step = 0; step < 4; ++step)
            expected.push_back (beat % 4);
    EXPECT_EQ (slotsPlayed (rendered.events), expected);

    // The same notes at the same ticks as the processor sends in a host.
    const auto file = trellix::renderPatternMidiFile (&state, settings);
    ScratchDir dir;
    const auto written = dir.file ("chain.mid");
    written.replaceWithData (file.getData(), file.getSize());
    EXPECT_EQ (parseMidiFile (written).notes, captureNotes (state, settings));
}

TEST (SlotRender, PatternAndChainOptionsChooseWhatIsWritten)
{
    ScratchDir dir;
    const auto state = chainedState();
    const auto preset = dir.file ("chained.qvpreset");
    ASSERT_TRUE (preset.replaceWithText (state.toString()));

    trellix::RenderSettings onlyC;
    onlyC.patternSlot = 2;
    onlyC.chain = 0;
    const auto rendered = trellix::renderPattern (&state, onlyC);
    ASSERT_FALSE (rendered.events.empty());
    for (const int slot : slotsPlayed (rendered.events))
        EXPECT_EQ (slot, 0) << "a slot other than C played";

    const auto out = dir.file ("c.mid");
    const auto run = runRenderer ({"--preset", preset.getFullPathName(), "--pattern", "c", "--chain", "off", "--out", out.getFullPathName()});
    ASSERT_EQ (run.status, 0) << run.output;
    EXPECT_EQ (bytesOf (out), trellix::renderPatternMidiFile (&state, onlyC));

    // C's notes are a whole tone above A's: the slot really is C.
    trellix::RenderSettings fromA;
    fromA.chain = 0;
    const auto a = trellix::renderPattern (&state, fromA);
    ASSERT_FALSE (a.events.empty());
    const auto firstOn = [] (const trellix::RenderedPattern& r)
    {
        for (const auto& e : r.events)
            if (e.message.isNoteOn())
                return e.message.getNoteNumber();
        return -1;
    };
    EXPECT_EQ (firstOn (rendered) - firstOn (a), 2);
}
} // namespace
