// The tempo and time signature at the head of every written file, read back byte for byte as
// another program reads them.
#include "ExportTestSupport.h"

#include "export/PatternMidiFile.h"

namespace
{
using namespace trellix::test;

// The first meta event of this type in the file's first track, without its type and length.
std::vector<int> metaEvent (const juce::MemoryBlock& bytes, int type)
{
    juce::MemoryInputStream in (bytes, false);
    juce::MidiFile file;
    if (!file.readFrom (in) || file.getNumTracks() < 1)
        return {};
    const auto& track = *file.getTrack (0);
    for (int i = 0; i < track.getNumEvents(); ++i)
    {
        const auto& m = track.getEventPointer (i)->message;
        if (m.isMetaEvent() && m.getMetaEventType() == type)
        {
            const auto* data = m.getMetaEventData();
            return std::vector<int> (data, data + m.getMetaEventLength());
        }
    }
    return {};
}

TEST (MidiFileMeta, TempoIsHeldToWhatThreeBytesCanState)
{
    struct Case
    {
        double bpm;
        int microsecondsPerQuarter;
    };
    // A host may report any tempo; below about 3.58 BPM the quarter note is longer than the
    // largest value the file can hold.
    const Case cases[] = {
        {120.0, 500000}, {20.0, 3000000}, {96.5, 621762}, {3.6, 16666667}, {3.0, 0xffffff}, {1.0, 0xffffff}, {0.25, 0xffffff},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.bpm);
        trellix::RenderSettings settings;
        settings.bpm = c.bpm;
        const auto tempo = metaEvent (trellix::writePatternMidiFile ({}, settings), 0x51);
        ASSERT_EQ (tempo.size(), 3u);
        EXPECT_EQ ((tempo[0] << 16) | (tempo[1] << 8) | tempo[2], c.microsecondsPerQuarter);
    }
}

TEST (MidiFileMeta, FourFourClicksEveryQuarterWithEightThirtySecondsToTheQuarter)
{
    const auto signature = metaEvent (trellix::writePatternMidiFile ({}, trellix::RenderSettings()), 0x58);
    EXPECT_EQ (signature, (std::vector<int>{4, 2, 24, 8}));
}
} // namespace
