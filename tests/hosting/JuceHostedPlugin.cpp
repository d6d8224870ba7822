// VST3 and LV2 bundles through JUCE's own plug-in hosting.
#include "HostedPlugin.h"
#include "JuceInstanceLoader.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace trellix::hosting
{
namespace
{
// Play head that reports whatever run() last wrote into info, wrapped in a filled Optional. The
// plug-in reads it from inside processBlock, so each block's fields must be set before that call.
class TransportHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override { return info; }
    PositionInfo info;
};

// Adapts a JUCE plug-in instance to HostedPlugin, keeping its own transport and sample counters
// between calls to run().
class JucePlugin : public HostedPlugin
{
public:
    // The play head is attached once here, so every later processBlock sees the transport that
    // run() fills in.
    explicit JucePlugin (std::unique_ptr<juce::AudioPluginInstance> p) : instance (std::move (p)) { instance->setPlayHead (&head); }

    int numParameters() override { return instance->getParameters().size(); }
    std::string parameterName (int i) override { return instance->getParameters()[i]->getName (100).toStdString(); }
    float parameterDefault (int i) override { return instance->getParameters()[i]->getDefaultValue(); }

    // The begin/end gesture pair brackets the change the way host automation does. The value is
    // normalised to 0..1.
    void setParameter (int i, float v) override
    {
        auto* p = instance->getParameters()[i];
        p->beginChangeGesture();
        p->setValueNotifyingHost (v);
        p->endChangeGesture();
    }

    // Lists every bus's layout description after "in:" and then after " out:". For example, with
    // no input buses the text starts "in: out:" followed by the output layouts.
    std::string describeAudioPorts() override
    {
        std::string text;
        for (const bool isInput : {true, false})
        {
            text += isInput ? "in:" : " out:";
            for (int bus = 0; bus < instance->getBusCount (isInput); ++bus)
                text += " " + instance->getChannelLayoutOfBus (isInput, bus).getDescription().toStdString();
        }
        return text;
    }

    // Only the song position moves; elapsed is untouched, so event times stay continuous across a
    // locate.
    void locate (int64_t songSample) override { samplePosition = songSample; }

    std::vector<MidiEvent> run (int numBlocks, int blockSize, bool playing) override
    {
        // Preparation happens only on the first run(), with that call's block size. Buses are
        // enabled first so the channel count read below is the enabled one.
        if (!prepared)
        {
            instance->enableAllBuses();
            instance->prepareToPlay (44100.0, blockSize);
            prepared = true;
        }

        std::vector<MidiEvent> events;
        // At least two channels even when the plug-in announces fewer outputs. The buffer is
        // reused for every block and cleared before each.
        juce::AudioBuffer<float> audio (juce::jmax (2, instance->getTotalNumOutputChannels()), blockSize);
        juce::MidiBuffer midi;

        for (int b = 0; b < numBlocks; ++b)
        {
            head.info.setIsPlaying (playing);
            head.info.setBpm (120.0);
            // A stopped block reports sample time and ppq 0, while the seconds still follow
            // samplePosition.
            head.info.setTimeInSamples (playing ? samplePosition : 0);
            head.info.setTimeInSeconds ((double)samplePosition / 44100.0);
            // 22050 samples per quarter note is 44100 samples/s times 0.5 s per beat at 120 BPM;
            // samplePosition 44100 gives ppq 2.0.
            head.info.setPpqPosition (playing ? (double)samplePosition / 22050.0 : 0.0);
            head.info.setTimeSignature (juce::AudioPlayHead::TimeSignature{4, 4});

            audio.clear();
            // The MidiBuffer is both input and output. It is cleared so only this block's input
            // goes in, and after processBlock it holds what the plug-in left there.
            midi.clear();
            // The same two inputs every block, all on channel 1: note 64 at full velocity at
            // offset 1, and controller 7 set to 99 at offset 2.
            midi.addEvent (juce::MidiMessage::noteOn (1, 64, 1.0f), 1);
            midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 99), 2);
            instance->processBlock (audio, midi);

            // Offsets become absolute by adding the samples of all earlier blocks. For example,
            // offset 10 in the third 512-sample block gives 1034.
            for (const auto m : midi)
                events.push_back ({elapsed + m.samplePosition, std::vector<uint8_t> (m.data, m.data + m.numBytes)});

            // elapsed counts every block, but samplePosition advances only while playing.
            elapsed += blockSize;
            if (playing)
                samplePosition += blockSize;
        }
        return events;
    }

private:
    std::unique_ptr<juce::AudioPluginInstance> instance;
    TransportHead head;
    bool prepared = false;
    int64_t elapsed = 0, samplePosition = 0;
};
} // namespace

// Only the first format whose name matches is searched. Whatever happens there, success or an
// error, ends the function.
std::unique_ptr<juce::AudioPluginInstance> loadJuceInstance (const std::string& formatName, const std::string& path, std::string& error)
{
    juce::AudioPluginFormatManager formats;
    formats.addDefaultFormats();

    for (auto* format : formats.getFormats())
    {
        // The name must equal JUCE's format name exactly, such as "VST3" or "LV2".
        if (format->getName() != juce::String (formatName))
            continue;

        // LV2 plug-ins are known by URI: search the bundle's folder, then ask for ours.
        juce::String fileOrIdentifier (path);
        if (formatName == "LV2")
        {
            const auto folder = juce::File (path).getParentDirectory();
            // Searches only the bundle's parent folder; the LV2 lookup below then goes by the URI
            // instead of the path.
            format->searchPathsForPlugins (juce::FileSearchPath (folder.getFullPathName()), false, false);
            fileOrIdentifier = TRELLIX_LV2_URI;
        }

        juce::OwnedArray<juce::PluginDescription> found;
        format->findAllTypesForFile (found, fileOrIdentifier);

        for (auto* description : found)
        {
            // LV2 scanning also lists plug-ins installed elsewhere: pick ours.
            if (formatName == "LV2" && description->fileOrIdentifier != TRELLIX_LV2_URI)
                continue;

            juce::String message;
            // The instance is created at 44.1 kHz and 512 samples; run() prepares it again with
            // its own block size.
            auto instance = format->createInstanceFromDescription (*description, 44100.0, 512, message);
            if (instance == nullptr)
            {
                // The first description that passes the filter decides the result; a failed
                // creation is not retried with the remaining descriptions.
                error = message.toStdString();
                return nullptr;
            }
            return instance;
        }
        // Reached when the scan found nothing, or, for LV2, nothing with the plug-in's URI.
        error = "no plug-in found in " + path;
        return nullptr;
    }
    error = "format not available: " + formatName;
    return nullptr;
}

std::unique_ptr<HostedPlugin> loadWithJuce (const std::string& formatName, const std::string& path, std::string& error)
{
    auto instance = loadJuceInstance (formatName, path, error);
    // On failure, error has already been filled in by loadJuceInstance.
    return instance != nullptr ? std::make_unique<JucePlugin> (std::move (instance)) : nullptr;
}

} // namespace trellix::hosting
