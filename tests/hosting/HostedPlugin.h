#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace trellix::hosting
{
struct MidiEvent
{
    int64_t time; // samples since the first block
    std::vector<uint8_t> bytes;

    bool isNoteOn() const { return bytes.size() == 3 && (bytes[0] & 0xf0) == 0x90 && bytes[2] > 0; }
    bool isNoteOff() const { return bytes.size() == 3 && ((bytes[0] & 0xf0) == 0x80 || ((bytes[0] & 0xf0) == 0x90 && bytes[2] == 0)); }
    int channel() const { return (bytes[0] & 0x0f) + 1; }
};

// A built plug-in binary loaded the way a host loads it.
class HostedPlugin
{
public:
    virtual ~HostedPlugin() = default;

    virtual int numParameters() = 0;
    virtual std::string parameterName (int index) = 0;
    virtual float parameterDefault (int index) = 0; // normalised
    virtual void setParameter (int index, float normalised) = 0;

    // The audio channels the plug-in announces, as the host's scan sees them: VST2 gives
    // plain counts; VST3 and LV2 give buses, described here as "in: <sets> out: <sets>".
    virtual std::string describeAudioPorts() = 0;

    // Runs `numBlocks` blocks of `blockSize` samples at 44.1 kHz and 120 BPM, playing from
    // quarter note 0 while `playing`, feeding a note-on and a controller in every block
    // as incoming MIDI. Returns what the plug-in sent.
    virtual std::vector<MidiEvent> run (int numBlocks, int blockSize, bool playing) = 0;

    // Moves the host's play position: the next playing block starts at this sample of the
    // song (a locate, or the jump back at a loop's end).
    virtual void locate (int64_t songSample) = 0;
};

std::unique_ptr<HostedPlugin> loadWithJuce (const std::string& formatName, const std::string& path, std::string& error);
std::unique_ptr<HostedPlugin> loadVst2 (const std::string& path, std::string& error);
} // namespace trellix::hosting
