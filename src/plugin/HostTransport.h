#pragma once

#include "engine/Meter.h"

#include <juce_audio_processors/juce_audio_processors.h>

// Turns whatever the host's play head reports into one transport reading per block:
// playing or not, the position in quarter notes, a usable tempo and the time signature
// with the start of a bar.
//
// Hosts report less than one would hope. Some LV2 hosts send a position only when the
// transport changes (the play head then answers nothing in between), others send sample
// time and tempo every block but no beat position. So:
//  - no play head at all: stopped;
//  - a play head that answers nothing: if the transport was last seen playing, it goes
//    on from where the previous block ended; otherwise stopped;
//  - no beat position but a sample time: the position is derived from time and tempo;
//  - no tempo, or a tempo outside 1..1000 BPM (zero, negative, not finite): the last
//    valid tempo;
//  - a position that is not finite or more than a billion quarter notes away: not given;
//  - no time signature, or one with a part outside 1..256: the last one taken (4/4 at
//    first); no last bar start: bars from position 0, except that a play head answering
//    nothing goes on with the bars it last gave.
//
// Some hosts round the beat position to their tick grid (1/1920 of a beat is common),
// which would put the beat realignment up to a few samples off. While the host's sample
// position carries on exactly where the previous block ended and the tempo holds, the
// position is therefore counted on from the samples played; the host's beat position is
// taken over only when it is further from the counted one than tick rounding explains,
// or when the sample position jumps (locate, loop, pre-roll), or the tempo changes.
class HostTransport
{
public:
    struct Reading
    {
        bool playing = false;
        double ppq = 0.0;
        float tempo = 120.0f;
        trellix::Meter meter;
    };

    // `numSamples` is the length of this block, used to predict where the next begins.
    Reading update (const juce::AudioPlayHead* playHead, int numSamples, double sampleRate) noexcept;

    // The largest difference between the host's beat position and the counted one that
    // is put down to the host rounding to its tick grid.
    static constexpr double roundingTolerance = 1.0 / 960.0;

private:
    void readPosition (const juce::AudioPlayHead::PositionInfo&, double sampleRate, Reading&, trellix::Meter&) noexcept;
    bool carriesOn (const Reading&, double sampleRate) const noexcept;
    double beatsPerSample (float tempo, double sampleRate) noexcept;

    float lastTempo = 120.0f;
    trellix::Meter lastMeter;
    bool lastPlaying = false;
    double nextPpq = 0.0; // where the next block starts if the transport keeps playing

    // The host's sample position where the next block starts, if the host reported one.
    bool hasNextSample = false;
    juce::int64 nextSample = 0;
    double lastSampleRate = 0.0;

    float cachedTempo = 0.0f;
    double cachedSampleRate = 0.0, cachedBeatsPerSample = 0.0;
};
