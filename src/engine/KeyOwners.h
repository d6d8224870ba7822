#pragma once

// Who took each key's note-on, so that the key's note-off goes to the same place: a key the
// keyboard holds releases the keyboard's key, a Pattern Keys key releases nothing, a note
// that passed through ends that note. A key held across a change of what the keys do is
// forgotten: its note-off ends nothing. One entry per MIDI note; the audio thread never
// allocates.
class KeyOwners
{
public:
    enum class Owner : unsigned char
    {
        none,       // no note-on seen (or its note-off came already)
        keyboard,   // a key of the keyboard: it transposes or triggers
        patternKey, // one of the eight keys that select the slots
        passed,     // a note the keyboard did not use: it may have passed through
        forgotten   // held across a change: its note-off is ignored
    };

    void take (int note, Owner owner) noexcept { owners[note & 0x7f] = owner; }

    // The key's note-off: who took its note-on; the key is free again.
    Owner release (int note) noexcept
    {
        const auto owner = owners[note & 0x7f];
        owners[note & 0x7f] = Owner::none;
        return owner;
    }

    // The keys held as the keyboard's or as Pattern Keys are forgotten; passed notes keep
    // their owner unless `passedToo`.
    void forget (bool passedToo) noexcept
    {
        for (auto& owner : owners)
            if (owner == Owner::keyboard || owner == Owner::patternKey || (passedToo && owner == Owner::passed))
                owner = Owner::forgotten;
    }

    Owner owner (int note) const noexcept { return owners[note & 0x7f]; }

private:
    Owner owners[128]{};
};
