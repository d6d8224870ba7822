#include "standalone/StandaloneHost.h"

#include "plugin/PluginInfo.h"
#include "plugin/TrellixAudioProcessor.h"
#include "standalone/JackAudioDevice.h"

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

StandaloneHost::StandaloneHost (juce::PropertiesFile& settingsFile, DeviceTypes deviceTypes)
    : settings (settingsFile),
      processor (createStandaloneProcessor()),
      audioCallback (*processor, transport, voice, midiDevice),
      deviceManager (std::move (deviceTypes))
{
    processor->setPlayHead (&transport);
    processor->attachPreview (&voice);
    restoreState();
    openAudio();
    deviceManager.addAudioCallback (&audioCallback);
}

StandaloneHost::~StandaloneHost()
{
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

    const auto midiIdentifier = settings.getValue (midiDeviceKey);
    if (midiIdentifier.isNotEmpty())
        midiDevice.openDevice (midiIdentifier);
}

void StandaloneHost::openAudio()
{
    auto& types = deviceManager.getAvailableDeviceTypes();
    for (auto* type : types)
        type->scanForDevices();

    auto firstDeviceOf = [] (juce::AudioIODeviceType* type)
    {
        const auto names = type->getDeviceNames (false);
        return names.isEmpty() ? juce::String() : names[juce::jmax (0, type->getDefaultDeviceIndex (false))];
    };

    // A running JACK server wins: the user has started it to connect programs.
    for (auto* type : types)
        if (type->getTypeName() == JackAudioDeviceType::typeName && firstDeviceOf (type).isNotEmpty())
            if (deviceManager.initialise (0, outputChannels, nullptr, false, firstDeviceOf (type)).isEmpty())
                return;

    // Then the device of the last run, if it is still there.
    if (auto saved = settings.getXmlValue (audioSetupKey))
        if (saved->getStringAttribute ("deviceType") != JackAudioDeviceType::typeName)
            if (deviceManager.initialise (0, outputChannels, saved.get(), false).isEmpty() && deviceManager.getCurrentAudioDevice() != nullptr)
                return;

    // Then the first device of any type.
    for (auto* type : types)
        if (const auto name = firstDeviceOf (type); name.isNotEmpty())
            if (deviceManager.initialise (0, outputChannels, nullptr, false, name).isEmpty() && deviceManager.getCurrentAudioDevice() != nullptr)
                return;
}

bool StandaloneHost::hasAudio()
{
    auto* device = deviceManager.getCurrentAudioDevice();
    return device != nullptr && device->isOpen();
}

juce::String StandaloneHost::describeAudio()
{
    auto* device = deviceManager.getCurrentAudioDevice();
    if (device == nullptr)
        return "No audio device";

    if (auto* jack = dynamic_cast<JackAudioDevice*> (device))
    {
        if (jack->hasLostServer())
            return "JACK server stopped";
        return "JACK" + separator + jack->getClientName() + separator + describeRate (jack->getCurrentSampleRate());
    }

    if (!device->isOpen())
        return "No audio device";

    return device->getTypeName() + separator + device->getName() + separator + describeRate (device->getCurrentSampleRate());
}

bool StandaloneHost::chooseMidiDevice (const juce::String& identifier)
{
    const bool opened = midiDevice.openDevice (identifier);
    settings.setValue (midiDeviceKey, opened ? identifier : juce::String());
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
    settings.setValue (midiDeviceKey, midiDevice.getDeviceIdentifier());

    if (auto audioSetup = deviceManager.createStateXml())
        settings.setValue (audioSetupKey, audioSetup.get());

    settings.saveIfNeeded();
}
