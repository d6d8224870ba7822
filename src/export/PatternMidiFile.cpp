#include "export/PatternMidiFile.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace trellix
{
namespace
{
struct TimedMessage
{
    juce::int64 tick;
    juce::MidiMessage message;
};

bool isNoteStart (const juce::MidiMessage& m)
{
    return m.isNoteOn (false);
}

bool isNoteEnd (const juce::MidiMessage& m)
{
    return m.isNoteOff (true);
}
} // namespace

juce::int64 tickForSample (juce::int64 sample, const RenderSettings& settings) noexcept
{
    const double ticksPerSample = midiFileTicksPerQuarter * settings.bpm / (60.0 * settings.sampleRate);
    return (juce::int64)std::llround ((double)sample * ticksPerSample);
}

juce::MidiFile makePatternMidiFile (const RenderedPattern& pattern, const RenderSettings& settings)
{
    const juce::int64 endTick = (juce::int64)settings.bars * 4 * midiFileTicksPerQuarter;

    // Sounding notes by (channel, note number): the tick they started on.
    std::map<std::pair<int, int>, juce::int64> sounding;
    std::vector<TimedMessage> notes;

    for (const auto& event : pattern.events)
    {
        const auto& m = event.message;
        if (!isNoteStart (m) && !isNoteEnd (m))
            continue;

        const auto key = std::make_pair (m.getChannel(), m.getNoteNumber());
        const auto tick = tickForSample (event.sample, settings);

        if (isNoteStart (m))
        {
            if (tick >= endTick || sounding.count (key) != 0)
                continue;
            sounding[key] = tick;
            notes.push_back ({tick, m});
        }
        else if (const auto found = sounding.find (key); found != sounding.end())
        {
            notes.push_back ({juce::jlimit (found->second + 1, endTick, tick), juce::MidiMessage::noteOff (key.first, key.second)});
            sounding.erase (found);
        }
    }

    for (const auto& [key, startTick] : sounding)
        notes.push_back ({endTick, juce::MidiMessage::noteOff (key.first, key.second)});

    std::stable_sort (notes.begin(), notes.end(),
                      [] (const TimedMessage& a, const TimedMessage& b)
                      {
                          if (a.tick != b.tick)
                              return a.tick < b.tick;
                          return isNoteEnd (a.message) && !isNoteEnd (b.message);
                      });

    juce::MidiMessageSequence track;
    const auto name = pattern.presetName.isNotEmpty() ? pattern.presetName : juce::String ("Trellix_free");
    track.addEvent (juce::MidiMessage::textMetaEvent (3, name), 0.0);
    track.addEvent (juce::MidiMessage::tempoMetaEvent (juce::roundToInt (60.0e6 / settings.bpm)), 0.0);
    track.addEvent (juce::MidiMessage::timeSignatureMetaEvent (4, 4), 0.0);

    // The sequence takes a message's own time stamp (plus an offset): set it to the tick.
    for (auto note : notes)
    {
        note.message.setTimeStamp ((double)note.tick);
        track.addEvent (note.message);
    }

    auto end = juce::MidiMessage::endOfTrack();
    end.setTimeStamp ((double)endTick);
    track.addEvent (end);

    juce::MidiFile file;
    file.setTicksPerQuarterNote (midiFileTicksPerQuarter);
    file.addTrack (track);
    return file;
}

juce::MemoryBlock writePatternMidiFile (const RenderedPattern& pattern, const RenderSettings& settings)
{
    juce::MemoryOutputStream out;
    makePatternMidiFile (pattern, settings).writeTo (out, 0);
    return out.getMemoryBlock();
}
} // namespace trellix
