#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <bitset>

// Which notes sound on which channel after the MIDI sent so far: a note-on starts one, its
// note-off (or a note-on at velocity 0) ends it, all-notes-off and all-sound-off end a
// channel. Whatever stops the audio asks it for the note-offs that end everything still
// sounding. No allocation: it may be fed on the audio thread.
class SoundingNotes
{
public:
    void add (const juce::MidiBuffer& midi) noexcept
    {
        for (const auto metadata : midi)
            add (metadata.data, metadata.numBytes);
    }

    void add (const juce::uint8* data, int numBytes) noexcept
    {
        if (numBytes < 2)
            return;
        const int status = data[0] & 0xf0, channel = data[0] & 0x0f;
        if (numBytes >= 3 && status == 0x90)
            notes[(size_t)channel].set (data[1] & 0x7f, data[2] > 0);
        else if (numBytes >= 3 && status == 0x80)
            notes[(size_t)channel].reset (data[1] & 0x7f);
        else if (numBytes >= 3 && status == 0xb0 && (data[1] == 123 || data[1] == 120))
            notes[(size_t)channel].reset();
    }

    bool any() const noexcept
    {
        for (const auto& channel : notes)
            if (channel.any())
                return true;
        return false;
    }

    // Calls end (bytes, 3) with the note-off of every sounding note, then forgets them all.
    template <typename Sender>
    void endAll (Sender&& end) noexcept
    {
        for (int channel = 0; channel < 16; ++channel)
            for (int note = 0; note < 128; ++note)
                if (notes[(size_t)channel].test ((size_t)note))
                {
                    const juce::uint8 noteOff[3] = {(juce::uint8)(0x80 | channel), (juce::uint8)note, 0};
                    end (noteOff, 3);
                }
        clear();
    }

    void clear() noexcept
    {
        for (auto& channel : notes)
            channel.reset();
    }

private:
    std::array<std::bitset<128>, 16> notes;
};
