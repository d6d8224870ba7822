// The block loop driven by a byte stream: blocks of any length (empty ones too), parameter
// writes ("Follow Song" among them, so locates and loops also go through the steps placed
// by the song position), play head answers with jumps anywhere, with NaN, infinite and
// negative positions, tempi of 0 or absurd size, no answer or no play head at all, bypass, Panic and sample-rate changes
// (zero and NaN among them).
// Incoming MIDI too (notes, the sustain pedal, other channel messages and stray bytes) for
// the keyboard settings the parameter writes pick.
// Whatever the bytes, nothing crashes, every note-off ends a note that was started on the
// same channel (the halt's 128 note-offs apart), nothing but notes and all-notes-off goes
// out that did not come in, and after the keyboard is switched off, a stop and 100 stopped
// blocks nothing is held.
#include "FuzzHome.h"
#include "FuzzInput.h"

#include "plugin/TrellixAudioProcessor.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <map>
#include <utility>

namespace
{
constexpr int maxBlock = 4096;

TrellixAudioProcessor* processor = nullptr;
juce::AudioBuffer<float>* audio = nullptr;
juce::MidiBuffer* midi = nullptr;

class FuzzedPlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override { return answersNothing ? juce::Optional<PositionInfo>() : info; }

    PositionInfo info;
    bool answersNothing = false;
};

FuzzedPlayHead* playHead = nullptr;

// A double that is often one a host should never send.
double awkwardNumber (FuzzedDataProvider& in, double usualLow, double usualHigh)
{
    switch (in.ConsumeIntegralInRange (0, 9))
    {
        case 0:
            return std::numeric_limits<double>::quiet_NaN();
        case 1:
            return std::numeric_limits<double>::infinity();
        case 2:
            return -std::numeric_limits<double>::infinity();
        case 3:
            return 0.0;
        case 4:
            return -in.ConsumeFloatingPointInRange (0.0, 1.0e12);
        case 5:
            return in.ConsumeFloatingPointInRange (1.0e6, 1.0e300);
        case 6:
            return in.ConsumeFloatingPoint<double>();
        default:
            return in.ConsumeFloatingPointInRange (usualLow, usualHigh);
    }
}

// Notes sounding at the receiver, by channel and note number.
class Receiver
{
public:
    void clear() { sounding.clear(); }
    bool empty() const { return sounding.empty(); }

    void take (const juce::MidiBuffer& buffer, const juce::MidiBuffer& input)
    {
        // A step with velocity 0 sends a note-on with velocity byte 0 and, later, its own
        // note-off: here a note-on is any 0x9n message and a note-off only 0x8n.
        // The halt's note-offs: note i on channel 1 at sample i (those of notes that passed
        // through and still sound are left out).
        int channelOneNoteOffs = 0;
        for (const auto m : buffer)
            if (m.getMessage().isNoteOff (false) && m.getMessage().getChannel() == 1 && m.getMessage().getNoteNumber() == m.samplePosition)
                ++channelOneNoteOffs;

        for (const auto m : buffer)
        {
            const auto message = m.getMessage();
            const std::pair<int, int> key{message.getChannel(), message.getNoteNumber()};

            if (message.isNoteOn (true))
                ++sounding[key];
            else if (message.isNoteOff (false))
            {
                auto it = sounding.find (key);
                if (it != sounding.end())
                {
                    if (--it->second == 0)
                        sounding.erase (it);
                }
                else
                {
                    // The halt after a long stop: note i off on channel 1 at sample i.
                    const bool partOfHalt = channelOneNoteOffs >= 100 && key.first == 1 && m.samplePosition == key.second;
                    if (!partOfHalt)
                        for (const auto e : buffer)
                            std::fprintf (stderr, "  at %d: %s\n", e.samplePosition, e.getMessage().getDescription().toRawUTF8());
                    fuzzCheck (partOfHalt, "note-off without a note-on on its channel");
                }
            }
            else
                fuzzCheck (message.isAllNotesOff() || cameIn (m, input),
                           "a message other than note-on, note-off or all-notes-off that did not come in");
        }
    }

private:
    // Passed through: the very bytes arrived at the same sample.
    static bool cameIn (const juce::MidiMessageMetadata& m, const juce::MidiBuffer& input)
    {
        for (const auto e : input)
            if (e.samplePosition == m.samplePosition && e.numBytes == m.numBytes && std::memcmp (e.data, m.data, (size_t)m.numBytes) == 0)
                return true;
        return false;
    }

    std::map<std::pair<int, int>, int> sounding;
};

Receiver receiver;
juce::MidiBuffer* incoming = nullptr; // what arrives with the next block

void runBlock (int numSamples, bool bypassed)
{
    audio->setSize (2, numSamples, false, false, true);
    midi->clear();
    incoming->addEvent (juce::MidiMessage::noteOn (1, 64, 1.0f), 0);

    // Placed within the block, as a host delivers them.
    juce::MidiBuffer input;
    for (const auto e : *incoming)
        input.addEvent (e.data, e.numBytes, juce::jlimit (0, juce::jmax (0, numSamples - 1), e.samplePosition));
    incoming->clear();
    midi->addEvents (input, 0, -1, 0);

    if (bypassed)
        processor->processBlockBypassed (*audio, *midi);
    else
        processor->processBlock (*audio, *midi);

    receiver.take (*midi, input);
}

// Back to the state after loading: default parameters, 44.1 kHz, stopped, nothing held.
void resetProcessor()
{
    receiver.clear();
    for (int i = 0; i < processor->parameterIndexList.size(); ++i)
        processor->setParameterByIndex (i, processor->getDefaultByIndex (i));

    // This thread counts as the message thread, whose changes are recorded for undo; with
    // no message loop to close its steps the history would grow from input to input.
    processor->undoManager->clearUndoHistory();
    processor->prepareToPlay (44100.0, maxBlock);
    processor->setPlayHead (playHead);
    playHead->answersNothing = false;
    playHead->info = {};
    playHead->info.setIsPlaying (false);
    incoming->clear();
    for (int i = 0; i < 2; ++i)
        runBlock (512, false);
    receiver.clear();
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    startFuzzingInTemporaryHome();
    processor = new TrellixAudioProcessor();
    playHead = new FuzzedPlayHead();
    audio = new juce::AudioBuffer<float> (2, maxBlock);
    midi = new juce::MidiBuffer();
    midi->ensureSize (16384);
    incoming = new juce::MidiBuffer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    resetProcessor();

    FuzzedDataProvider in (data, size);
    bool bypassed = false;
    double ppq = 0.0;

    for (int op = 0; op < 4000 && in.remaining_bytes() > 0; ++op)
    {
        switch (in.ConsumeIntegralInRange (0, 10))
        {
            case 0: // a parameter, from the window or the host
            {
                const int index = in.ConsumeIntegralInRange (0, processor->parameterIndexList.size() - 1);
                const float value = in.ConsumeBool() ? in.ConsumeProbability<float>() : (float)awkwardNumber (in, 0.0, 1.0);
                if (in.ConsumeBool())
                    processor->setParameterByIndex (index, value); // the window and the tools
                else
                    processor->getParameterByIndex (index)->setValueNotifyingHost (value); // as a host writes it
                break;
            }
            case 1: // the play head's next answers
            {
                auto& info = playHead->info;
                info.setIsPlaying (in.ConsumeBool());
                if (in.ConsumeBool())
                    ppq = awkwardNumber (in, -2.0, 1000.0);
                info.setPpqPosition (in.ConsumeIntegralInRange (0, 7) == 0 ? juce::Optional<double>() : juce::Optional<double> (ppq));
                info.setBpm (in.ConsumeIntegralInRange (0, 7) == 0 ? juce::Optional<double>()
                                                                   : juce::Optional<double> (awkwardNumber (in, 20.0, 400.0)));
                info.setTimeInSamples (in.ConsumeBool() ? juce::Optional<juce::int64>()
                                                        : juce::Optional<juce::int64> (in.ConsumeIntegral<juce::int64>()));
                playHead->answersNothing = in.ConsumeIntegralInRange (0, 15) == 0;
                break;
            }
            case 2:
                processor->setPlayHead (in.ConsumeIntegralInRange (0, 15) == 0 ? nullptr : playHead);
                break;
            case 3:
                bypassed = !bypassed;
                break;
            case 4:
                processor->getEngine().panicRequested = true;
                break;
            case 6: // incoming messages for the next block
            {
                for (int k = in.ConsumeIntegralInRange (1, 8); --k >= 0;)
                {
                    const int sample = in.ConsumeIntegralInRange (0, maxBlock - 1);
                    const auto channel = (std::uint8_t)in.ConsumeIntegralInRange (0, 15);
                    const auto note = (std::uint8_t)in.ConsumeIntegralInRange (30, 50);
                    std::uint8_t bytes[3] = {(std::uint8_t) (0x90 | channel), note, in.ConsumeIntegral<std::uint8_t>() };
                    switch (in.ConsumeIntegralInRange (0, 5))
                    {
                        case 0:
                            bytes[0] = (std::uint8_t) (0x80 | channel);
                            break;
                        case 1:
                            bytes[0] = (std::uint8_t) (0xb0 | channel);
                            bytes[1] = 64;
                            break;
                        case 2: // anything at all
                            for (auto& b : bytes)
                                b = in.ConsumeIntegral<std::uint8_t>();
                            break;
                        default:
                            break;
                    }
                    bytes[1] &= 0x7f;
                    bytes[2] &= 0x7f;
                    incoming->addEvent (bytes, 3, sample);
                }
                break;
            }
            case 5: // the host changes the rate, or gives none
            {
                const double rates[] = {0.0, std::numeric_limits<double>::quiet_NaN(), 22050.0, 44100.0, 48000.0, 96000.0, 192000.0};
                processor->prepareToPlay (rates[in.ConsumeIntegralInRange<size_t> (0, std::size (rates) - 1)], maxBlock);
                break;
            }
            default: // a block; while the transport plays, the position moves on with it
            {
                const int n = in.ConsumeIntegralInRange (0, 9) == 0 ? 0 : in.ConsumeIntegralInRange (1, maxBlock);
                runBlock (n, bypassed);
                if (std::isfinite (ppq) && std::abs (ppq) < 1.0e9)
                    ppq += n / 44100.0 * 2.0;
                playHead->info.setPpqPosition (ppq);
                break;
            }
        }
    }

    // The keys and Thru are switched off and the host stops: whatever happened, after 100
    // stopped blocks nothing sounds.
    for (const auto* id : {"grid3_key_mode", "grid3_midi_thru"})
        processor->parameters->getParameter (id)->setValueNotifyingHost (0.0f);
    processor->setPlayHead (playHead);
    playHead->answersNothing = false;
    playHead->info.setIsPlaying (false);
    for (int i = 0; i < 100; ++i)
        runBlock (512, false);

    fuzzCheck (receiver.empty(), "a note still sounds after 100 stopped blocks");
    fuzzCheck (processor->getEngine().getHeldNotes().isEmpty(), "the engine still holds a note after 100 stopped blocks");
    return 0;
}
