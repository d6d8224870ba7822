#include "standalone/StandaloneHost.h"

#include "plugin/PluginInfo.h"
#include "plugin/TrellixAudioProcessor.h"
#include "standalone/JackAudioDevice.h"
#include "standalone/MidiDeviceChoice.h"

#include <cmath>

namespace
{
std::unique_ptr<TrellixAudioProcessor> createStandaloneProcessor()
{
    // As the plug-in wrappers create it: the processor learns it runs as the Standalone.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    auto processor = std::make_unique<TrellixAudioProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    return processor;
}

juce::String describeRate (double rate)
{
    return juce::String (rate / 1000.0, rate == std::floor (rate / 1000.0) * 1000.0 ? 0 : 1) + " kHz";
}

class MidiOutputSink : public MidiDeviceSender::Sink
{
public:
    explicit MidiOutputSink (std::unique_ptr<juce::MidiOutput> output) : device (std::move (output)) {}
    void send (const juce::MidiMessage& message) override { device->sendMessageNow (message); }

private:
    std::unique_ptr<juce::MidiOutput> device;
};

constexpr int outputChannels = 2;
const juce::String separator (juce::CharPointer_UTF8 (" \xc2\xb7 "));
} // namespace

void StandaloneHost::addSystemDeviceTypes (juce::OwnedArray<juce::AudioIODeviceType>& types)
{
    types.add (new JackAudioDeviceType (trellix::pluginName));
#if JUCE_ALSA
    types.add (juce::AudioIODeviceType::createAudioIODeviceType_ALSA());
#endif
}

StandaloneHost::MidiOutputs StandaloneHost::systemMidiOutputs()
{
    return {[] { return juce::MidiOutput::getAvailableDevices(); },
            [] (const juce::String& identifier) -> std::unique_ptr<MidiDeviceSender::Sink>
            {
                if (auto output = juce::MidiOutput::openDevice (identifier))
                    return std::make_unique<MidiOutputSink> (std::move (output));
                return nullptr;
            }};
}

StandaloneHost::StandaloneHost (juce::PropertiesFile& settingsFile, DeviceTypes deviceTypes, MidiOutputs outputs,
                                StandaloneMidiInput::Devices inputs)
    : settings (settingsFile),
      midiOutputs (std::move (outputs)),
      processor (createStandaloneProcessor()),
      midiInput (settingsFile, std::move (inputs), midiInputQueue,
                 [this]
                 {
                     // The closed device sends nothing more: what it sent and was not played
                     // yet goes, and the keys it held are let go at the next block.
                     midiInputQueue.discardPending();
                     processor->getEngine().getKeyboard().requestPanic();
                 }),
      audioCallback (*processor, transport, voice, midiDevice, midiInputQueue),
      deviceManager (std::move (deviceTypes))
{
    processor->setPlayHead (&transport);
    processor->attachPreview (&voice);
    restoreState();
    openAudio();
    deviceManager.addAudioCallback (&audioCallback);
    startTimer (watchIntervalMs);
}

// Taking the callback away ends what sounds: its note-offs go to the device's MIDI port,
// which sends them before it closes, to the MIDI device and to the preview voice.
StandaloneHost::~StandaloneHost()
{
    stopTimer();
    deviceManager.removeAudioCallback (&audioCallback);
    deviceManager.closeAudioDevice();
    processor->attachPreview (nullptr);
    processor->setPlayHead (nullptr);
}

void StandaloneHost::restoreState()
{
    juce::MemoryBlock pattern;
    if (pattern.fromBase64Encoding (settings.getValue (patternKey)) && pattern.getSize() > 0)
        processor->setStateInformation (pattern.getData(), (int)pattern.getSize());

    transport.setTempo (settings.getDoubleValue (tempoKey, StandaloneTransport::defaultTempo));
    voice.setEnabled (settings.getBoolValue (previewOnKey, true));
    voice.setVolume ((float)settings.getDoubleValue (previewVolumeKey, PreviewVoice::defaultVolume));
    restoreMidiDevice();
    midiInput.restore();
}

void StandaloneHost::restoreMidiDevice()
{
    const trellix::SavedMidiDevice saved{settings.getValue (midiDeviceKey), settings.getValue (midiDeviceNameKey)};
    if (saved.identifier.isEmpty())
        return;

    const auto found = trellix::findSavedMidiDevice (saved, midiOutputs.list ? midiOutputs.list() : juce::Array<juce::MidiDeviceInfo>());
    if (found.isEmpty() || !openMidiDevice (found))
        missingMidiDevice = saved.name.isNotEmpty() ? saved.name : saved.identifier;
}

bool StandaloneHost::openMidiDevice (const juce::String& identifier)
{
    if (identifier.isEmpty())
    {
        midiDevice.useSink (nullptr);
        midiDeviceName.clear();
        return true;
    }

    auto sink = midiOutputs.open ? midiOutputs.open (identifier) : nullptr;
    if (sink == nullptr)
    {
        midiDevice.useSink (nullptr);
        midiDeviceName.clear();
        return false;
    }

    midiDevice.useSink (std::move (sink), identifier);
    midiDeviceName.clear();
    if (midiOutputs.list)
        for (const auto& device : midiOutputs.list())
            if (device.identifier == identifier)
                midiDeviceName = device.name;
    return true;
}

bool StandaloneHost::offersJack()
{
    for (auto* type : deviceManager.getAvailableDeviceTypes())
        if (type->getTypeName() == JackAudioDeviceType::typeName)
            return true;
    return false;
}

// The first device of the JACK type (jack) or of any other type that opens.
bool StandaloneHost::openFirstDevice (bool jack)
{
    for (auto* type : deviceManager.getAvailableDeviceTypes())
    {
        if ((type->getTypeName() == JackAudioDeviceType::typeName) != jack)
            continue;
        type->scanForDevices();
        const auto names = type->getDeviceNames (false);
        if (names.isEmpty())
            continue;
        const auto name = names[juce::jmax (0, type->getDefaultDeviceIndex (false))];
        if (deviceManager.initialise (0, outputChannels, nullptr, false, name).isEmpty() && hasAudio())
            return true;
    }
    return false;
}

void StandaloneHost::openAudio()
{
    auto& types = deviceManager.getAvailableDeviceTypes();
    for (auto* type : types)
        type->scanForDevices();

    // The device of the last run, if it is still there: the user's choice wins, also over a
    // JACK server that happens to run (PipeWire's JACK layer always does).
    const auto saved = settings.getXmlValue (audioSetupKey);
    if (saved != nullptr && deviceManager.initialise (0, outputChannels, saved.get(), false).isEmpty() && hasAudio())
        return;

    // With no choice saved, a running JACK server: the user has started it to connect
    // programs. A saved device that has gone is replaced by one of the same kind first.
    if (saved == nullptr)
    {
        if (openFirstDevice (true) || openFirstDevice (false))
            return;
    }
    else if (openFirstDevice (false) || openFirstDevice (true))
    {
        return;
    }
}

bool StandaloneHost::hasAudio()
{
    auto* device = deviceManager.getCurrentAudioDevice();
    return device != nullptr && device->isOpen();
}

juce::String StandaloneHost::describeAudio()
{
    juce::String text;
    auto* device = deviceManager.getCurrentAudioDevice();
    if (auto* jack = dynamic_cast<JackAudioDevice*> (device))
        text = jack->hasLostServer() ? "JACK server stopped"
                                     : "JACK" + separator + jack->getClientName() + separator + describeRate (jack->getCurrentSampleRate());
    else if (device == nullptr || !device->isOpen())
        text = "No audio device";
    else
        text = device->getTypeName() + separator + device->getName() + separator + describeRate (device->getCurrentSampleRate());

    if (jackRunsAgain)
        return "JACK is back: click to reconnect" + separator + text;
    if (jackLost)
        return "JACK server stopped" + separator + text;
    if (offersJack() && !JackAudioDeviceType::libraryIsAvailable())
        return text + separator + "JACK not installed";
    return text;
}

void StandaloneHost::timerCallback()
{
    if (auto* jack = dynamic_cast<JackAudioDevice*> (deviceManager.getCurrentAudioDevice()); jack != nullptr && jack->hasLostServer())
    {
        leaveLostJackServer();
        return;
    }

    if ((msUntilInputWatch -= watchIntervalMs) <= 0)
    {
        msUntilInputWatch = probeIntervalMs;
        midiInput.watch();
    }

    // Only while no server runs, and only until one does: each look is a short-lived client.
    if (jackLost && !jackRunsAgain && (msUntilProbe -= watchIntervalMs) <= 0)
    {
        msUntilProbe = probeIntervalMs;
        jackRunsAgain = JackAudioDeviceType::serverIsRunning();
    }
}

void StandaloneHost::leaveLostJackServer()
{
    // Stopping the device ends the notes on the MIDI device and the voice (the JACK port is
    // gone with its server); closing it closes the client, as JACK asks of its clients.
    deviceManager.closeAudioDevice();
    jackLost = true;
    jackRunsAgain = false;
    msUntilProbe = probeIntervalMs;
    openFirstDevice (false);
}

bool StandaloneHost::reconnectJack()
{
    if (!openFirstDevice (true))
        return false;
    jackLost = jackRunsAgain = false;
    return true;
}

bool StandaloneHost::chooseMidiDevice (const juce::String& identifier)
{
    const bool opened = openMidiDevice (identifier);
    missingMidiDevice.clear();
    settings.setValue (midiDeviceKey, opened ? identifier : juce::String());
    settings.setValue (midiDeviceNameKey, opened ? midiDeviceName : juce::String());
    return opened;
}

void StandaloneHost::saveState()
{
    juce::MemoryBlock pattern;
    processor->getStateInformation (pattern);
    settings.setValue (patternKey, pattern.toBase64Encoding());
    settings.setValue (tempoKey, transport.getTempo());
    settings.setValue (previewOnKey, voice.isEnabled());
    settings.setValue (previewVolumeKey, (double)voice.getVolume());
    // A saved device that is missing this run stays the choice for the next.
    if (missingMidiDevice.isEmpty())
    {
        settings.setValue (midiDeviceKey, midiDevice.getDeviceIdentifier());
        settings.setValue (midiDeviceNameKey, midiDeviceName);
    }

    // Only a device the user chose is saved; a stand-in for a lost JACK server is not.
    if (auto audioSetup = deviceManager.createStateXml(); audioSetup != nullptr && !jackLost)
        settings.setValue (audioSetupKey, audioSetup.get());

    settings.saveIfNeeded();
}
