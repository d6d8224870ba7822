#pragma once

#include "export/OfflinePlayer.h"
#include "support/ProcessorDriver.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <vector>

namespace trellix::test
{
// One note of a MIDI file or of a capture, in ticks of 960 per quarter note.
struct TickNote
{
    juce::int64 on = 0, off = 0;
    int channel = 0, number = 0, velocity = 0;

    bool operator== (const TickNote& o) const
    {
        return on == o.on && off == o.off && channel == o.channel && number == o.number && velocity == o.velocity;
    }
};

inline std::ostream& operator<< (std::ostream& out, const TickNote& n)
{
    return out << "{ch " << n.channel << " note " << n.number << " vel " << n.velocity << " ticks " << n.on << ".." << n.off << "}";
}

// What a MIDI file holds, as the framework's reader sees it.
struct ParsedMidiFile
{
    bool readOk = false;
    int ticksPerQuarter = 0, numTracks = 0;
    double tempoBpm = 0.0;
    int numerator = 0, denominator = 0;
    juce::int64 endTick = -1; // the end-of-track event
    std::vector<TickNote> notes; // by note-on tick
};

inline ParsedMidiFile parseMidiFile (const juce::File& file)
{
    ParsedMidiFile parsed;
    juce::FileInputStream in (file);
    juce::MidiFile midi;
    if (!in.openedOk() || !midi.readFrom (in))
        return parsed;

    parsed.readOk = true;
    parsed.ticksPerQuarter = midi.getTimeFormat();
    parsed.numTracks = midi.getNumTracks();
    if (parsed.numTracks < 1)
        return parsed;

    juce::MidiMessageSequence track (*midi.getTrack (0));
    track.updateMatchedPairs();
    for (int i = 0; i < track.getNumEvents(); ++i)
    {
        const auto& m = track.getEventPointer (i)->message;
        const auto tick = (juce::int64)m.getTimeStamp();
        if (m.isTempoMetaEvent())
            parsed.tempoBpm = 60.0 / m.getTempoSecondsPerQuarterNote();
        else if (m.isTimeSignatureMetaEvent())
            m.getTimeSignatureInfo (parsed.numerator, parsed.denominator);
        else if (m.isEndOfTrackMetaEvent())
            parsed.endTick = tick;
        else if (m.isNoteOn())
        {
            const auto* off = track.getEventPointer (i)->noteOffObject;
            parsed.notes.push_back ({tick, off != nullptr ? (juce::int64)off->message.getTimeStamp() : -1, m.getChannel(),
                                     m.getNoteNumber(), m.getVelocity()});
        }
    }
    return parsed;
}

// The notes a processor playing `state` sends over the bars, captured block by block as a
// host plays it (the tests' own driver and play head), in ticks: each event at the tick
// nearest its sample; a note still sounding at the end ends there; a note starting on the
// end is left out; a note shorter than half a tick lasts one tick.
inline std::vector<TickNote> captureNotes (const juce::XmlElement& state, const RenderSettings& settings)
{
    TrellixAudioProcessor processor;
    processor.applyStateXml (state);
    if (settings.seed.has_value())
        processor.getRandomSeed().set (*settings.seed);

    ProcessorDriver driver (processor, settings.sampleRate, settings.blockSize);
    const auto total = (juce::int64)std::llround (settings.bars * 4 * 60.0 / settings.bpm * settings.sampleRate);
    double ppq = 0.0;
    driver.play (total, settings.blockSize, ppq, settings.bpm);

    const auto tick = [&] (juce::int64 sample) { return (juce::int64)std::llround ((double)sample * 960.0 * settings.bpm / 60.0 / settings.sampleRate); };
    const juce::int64 endTick = settings.bars * 4 * 960;

    std::vector<TickNote> notes;
    const auto& messages = driver.messages;
    for (size_t i = 0; i < messages.size(); ++i)
    {
        const auto& on = messages[i];
        if (!on.message.isNoteOn() || on.time >= total || tick (on.time) >= endTick)
            continue;

        juce::int64 offTick = endTick;
        for (size_t j = i + 1; j < messages.size(); ++j)
        {
            const auto& m = messages[j].message;
            if (m.isNoteOff() && m.getChannel() == on.message.getChannel() && m.getNoteNumber() == on.message.getNoteNumber())
            {
                offTick = std::min (endTick, tick (messages[j].time));
                break;
            }
        }
        const auto onTick = tick (on.time);
        notes.push_back ({onTick, std::max (offTick, onTick + 1), on.message.getChannel(), on.message.getNoteNumber(), on.message.getVelocity()});
    }
    return notes;
}

// Tells the processor a host tempo, as a host's block does.
inline void hostPlaysAt (TrellixAudioProcessor& processor, double bpm)
{
    ScriptedPlayHead head;
    head.info.setIsPlaying (false);
    head.info.setBpm (bpm);
    processor.setPlayHead (&head);
    processor.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer midi;
    processor.processBlock (audio, midi);
    processor.setPlayHead (nullptr);
}

// A fresh folder, removed at the end of the test.
struct ScratchDir
{
    ScratchDir() : folder (juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("trellix-export", ""))
    {
        folder.createDirectory();
    }
    ~ScratchDir() { folder.deleteRecursively(); }

    juce::File file (const juce::String& name) const { return folder.getChildFile (name); }
    juce::StringArray names() const
    {
        juce::StringArray result;
        for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, false, "*"))
            result.add (f.getFileName());
        for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, false, ".*"))
            result.addIfNotAlreadyThere (f.getFileName());
        return result;
    }

    juce::File folder;
};

// The built trellix-render, run to its end.
struct ToolRun
{
    int status = -1;
    juce::String output;
};

// `program` runs the renderer by another way (a shell that limits it first, say).
inline ToolRun runRenderer (const juce::StringArray& arguments, int streams = juce::ChildProcess::wantStdErr,
                            const char* program = TRELLIX_RENDER_PATH)
{
    juce::StringArray command{program};
    command.addArray (arguments);
    ToolRun run;
    juce::ChildProcess process;
    if (!process.start (command, streams))
        return run;
    run.output = process.readAllProcessOutput();
    if (process.waitForProcessToFinish (60000))
        run.status = (int)process.getExitCode();
    return run;
}
} // namespace trellix::test
