#pragma once

// One block's incoming channel messages (note, controller, pitch bend, pressure, program),
// each at its sample, in the order the host delivered them. Fixed capacity: the audio
// thread never allocates; a block with more messages keeps the first ones.
class IncomingMidi
{
public:
    struct Event
    {
        int sample;
        unsigned char bytes[3];
        int size;
        bool offered; // not used by the keyboard: it may pass through to the output
    };

    static constexpr int capacity = 1024;

    // Only channel messages of their proper length are taken.
    static bool isChannelMessage (const unsigned char* data, int size) noexcept
    {
        if (size < 2 || size > 3 || data[0] < 0x80 || data[0] >= 0xf0)
            return false;
        const int type = data[0] & 0xf0;
        return size == (type == 0xc0 || type == 0xd0 ? 2 : 3);
    }

    void add (int sample, const unsigned char* data, int size) noexcept
    {
        if (count == capacity || !isChannelMessage (data, size))
            return;
        auto& e = events[count++];
        e.sample = sample;
        e.size = size;
        e.offered = false;
        for (int i = 0; i < 3; ++i)
            e.bytes[i] = i < size ? data[i] : 0;
    }

    void clear() noexcept { count = 0; }
    bool isEmpty() const noexcept { return count == 0; }
    int size() const noexcept { return count; }
    Event& operator[] (int i) noexcept { return events[i]; }
    const Event& operator[] (int i) const noexcept { return events[i]; }

private:
    int count = 0;
    Event events[capacity]{};
};
