#include "support/MessagePump.h"

#include <juce_events/juce_events.h>

namespace juce
{
// JUCE's Linux message loop step; declared here as JUCE's own code does.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace trellix::test
{
bool pumpUntil (const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + timeoutMs;

    while (juce::Time::getMillisecondCounterHiRes() < end)
    {
        if (condition && condition())
            return true;

        if (!juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    }

    return condition && condition();
}

void pumpMessages (int milliseconds)
{
    pumpUntil (nullptr, milliseconds);
}
} // namespace trellix::test
