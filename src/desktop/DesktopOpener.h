#pragma once

#include <juce_core/juce_core.h>

namespace trellix
{
// Hands a folder or a web address to the desktop's opener (xdg-open, found on PATH), which
// shows it in the file browser or the web browser. The text reaches the opener as its one
// argument: no shell ever reads it, so quotes, "$(...)", backticks or new lines in a
// folder's name are only characters. The opener runs detached, in a session of its own, and
// is never waited for. Returns false when the opener cannot be found or started.
bool openWithDesktopOpener (const juce::String& folderOrAddress);
} // namespace trellix
