#pragma once

// Points HOME at a fresh temporary folder (removed at exit) before JUCE starts, so that the
// settings file the plug-in reads and writes is never the user's, and starts JUCE's message
// manager on this thread.
void startFuzzingInTemporaryHome();
