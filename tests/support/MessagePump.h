#pragma once

#include <functional>

namespace trellix::test
{
// Runs the message loop (timers, async updates) for about `milliseconds`.
void pumpMessages (int milliseconds);

// Runs the message loop until `condition` holds or `timeoutMs` passes; returns the condition.
bool pumpUntil (const std::function<bool()>& condition, int timeoutMs);
} // namespace trellix::test
