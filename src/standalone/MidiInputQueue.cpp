#include "standalone/MidiInputQueue.h"

#include <cmath>

void MidiInputQueue::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    // Stamped here, in the program's own clock, which is what the audio callback reads.
    add (message.getRawData(), message.getRawDataSize(), juce::Time::getMillisecondCounterHiRes());
}

void MidiInputQueue::add (const juce::uint8* data, int numBytes, double arrivalMs) noexcept
{
    const auto w = written.load (std::memory_order_relaxed);
    if (numBytes <= 0 || numBytes > 3 || !taking.load() || w - taken.load (std::memory_order_acquire) >= (juce::uint64)capacity)
    {
        dropped.fetch_add (1, std::memory_order_relaxed);
        return;
    }

    auto& slot = ring[(size_t)(w % capacity)];
    std::copy (data, data + numBytes, slot.bytes);
    slot.size = numBytes;
    slot.arrivalMs = arrivalMs;
    written.store (w + 1, std::memory_order_release);
}

void MidiInputQueue::takeInto (juce::MidiBuffer& period, double periodStartMs, int numSamples, double sampleRate) noexcept
{
    const auto w = written.load (std::memory_order_acquire);
    auto t = std::max (taken.load (std::memory_order_relaxed), firstToTake.load (std::memory_order_acquire));
    if (numSamples <= 0 || sampleRate <= 0.0)
    {
        taken.store (w, std::memory_order_release);
        return;
    }

    for (; t < w; ++t)
    {
        const auto& m = ring[(size_t)(t % capacity)];
        // A message from before the last period (the callback was late) goes at the start.
        const auto ago = (long long)std::llround ((periodStartMs - m.arrivalMs) * sampleRate / 1000.0);
        const int sample = (int)juce::jlimit (0LL, (long long)numSamples - 1, (long long)numSamples - ago);
        period.addEvent (m.bytes, m.size, sample);
    }
    taken.store (t, std::memory_order_release);
}

void MidiInputQueue::discardPending() noexcept
{
    const auto w = written.load (std::memory_order_acquire);
    const auto from = std::max (taken.load (std::memory_order_acquire), firstToTake.exchange (w, std::memory_order_acq_rel));
    if (w > from)
        dropped.fetch_add ((juce::int64)(w - from), std::memory_order_relaxed);
}

// No period runs: this thread is the only reader, and frees the ring for the writer at once.
void MidiInputQueue::dropWaiting() noexcept
{
    const auto w = written.load (std::memory_order_acquire);
    const auto from = std::max (taken.load (std::memory_order_relaxed), firstToTake.load (std::memory_order_acquire));
    if (w > from)
        dropped.fetch_add ((juce::int64)(w - from), std::memory_order_relaxed);
    firstToTake.store (w, std::memory_order_release);
    taken.store (w, std::memory_order_release);
}

void MidiInputQueue::stopTaking() noexcept
{
    taking.store (false);
    dropWaiting();
}

// A message the device's thread was adding as the audio stopped may have landed since: it
// goes too.
void MidiInputQueue::startTaking() noexcept
{
    dropWaiting();
    taking.store (true);
}
