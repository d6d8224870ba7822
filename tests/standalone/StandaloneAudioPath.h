#pragma once

#include "StandaloneTestSupport.h"
#include "standalone/MidiDeviceSender.h"
#include "standalone/MidiInputQueue.h"
#include "standalone/PreviewVoice.h"
#include "standalone/StandaloneAudioCallback.h"
#include "standalone/StandaloneTransport.h"

#include <memory>

namespace trellix::test
{
// The Standalone program's audio path wired as the program wires it: a processor created as
// the program creates it plays against the program's transport and into the preview voice,
// and the program's audio callback runs it with the MIDI device sender and the keyboard's
// input queue, on a TestAudioDevice whose periods the test runs one at a time
// (device.runPeriod()). The device is opened here and started by the test (device.start
// (&callback)), so that whatever the test sets up first is in place when the audio starts.
struct StandaloneAudioPath
{
    explicit StandaloneAudioPath (int periodSize = 480, std::shared_ptr<MidiLog> midiLog = nullptr)
        : device (48000.0, periodSize, false, std::move (midiLog))
    {
        processor->setPlayHead (&transport);
        processor->attachPreview (&voice);
        device.open ({}, 3, 48000.0, periodSize);
    }

    ~StandaloneAudioPath()
    {
        processor->attachPreview (nullptr);
        device.close();
    }

    StandaloneAudioPath (const StandaloneAudioPath&) = delete;
    StandaloneAudioPath& operator= (const StandaloneAudioPath&) = delete;

    std::unique_ptr<TrellixAudioProcessor> processor = makeStandaloneProcessor();
    StandaloneTransport transport;
    PreviewVoice voice;
    MidiDeviceSender midiDevice;
    MidiInputQueue keyboard;
    StandaloneAudioCallback callback{*processor, transport, voice, midiDevice, keyboard};
    TestAudioDevice device;
};
} // namespace trellix::test
