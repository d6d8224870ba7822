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

namespace
{
// The tempo as microseconds per quarter note, which the file states in three bytes: a host's
// tempo outside what they can hold (below about 3.6 BPM, or absurdly fast) is held at the
// nearest they can.
juce::MidiMessage tempoEvent (double bpm)
{
    constexpr double largest = 0xffffff;
    const double microseconds = bpm > 0.0 ? 60.0e6 / bpm : largest;
    return juce::MidiMessage::tempoMetaEvent ((int)juce::jlimit (1.0, largest, std::round (microseconds)));
}

// 4/4 with a metronome click every quarter note (24 MIDI clocks) and 8 thirty-second notes
// to the quarter, as every sequencer reads it. (The framework's own helper writes 1 and 96.)
juce::MidiMessage fourFourEvent()
{
    const juce::uint8 bytes[] = {0xff, 0x58, 0x04, 4, 2, 24, 8};
    return juce::MidiMessage (bytes, (int)sizeof (bytes));
}
} // namespace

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
    track.addEvent (tempoEvent (settings.bpm), 0.0);
    track.addEvent (fourFourEvent(), 0.0);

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
