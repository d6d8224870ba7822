// What one audio period costs per playing instance when a host runs many of the built
// plug-ins: the VST3 and LV2 bundles loaded through the framework's own hosting (as the
// hosting tests load them), the VST2 library through the fst interface headers. Every
// instance plays from the same transport (48 kHz, 512-sample periods, 120 BPM, rolling);
// one iteration runs one period through all of them.
//
// Counter `per_instance`: the CPU time of one period of one instance, everything between the
// host's call and its return included (the format's wrapper, the play head, parameter
// bookkeeping, the MIDI in and out, the plug-in's block). The plug-in's own block alone is
// measured by process_block_bench.
#include "hosting/JuceInstanceLoader.h"

#include <benchmark/benchmark.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <pluginterfaces/vst2.x/aeffectx.h>

#include <dlfcn.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr double hostRate = 48000.0;
constexpr int period = 512;
constexpr double hostTempo = 120.0;

// The host's transport, shared by every instance: rolling, advanced once per period.
struct Transport
{
    juce::int64 sample = 0;
    double ppq() const { return (double)sample / hostRate * hostTempo / 60.0; }
};

// One loaded instance, run by the host one period at a time.
class Instance
{
public:
    virtual ~Instance() = default;
    virtual void runPeriod() = 0;
};

class JuceHostedInstance : public Instance, private juce::AudioPlayHead
{
public:
    JuceHostedInstance (std::unique_ptr<juce::AudioPluginInstance> p, const Transport& t) : plugin (std::move (p)), transport (t)
    {
        plugin->setPlayHead (this);
        plugin->enableAllBuses();
        plugin->prepareToPlay (hostRate, period);
        audio.setSize (juce::jmax (2, plugin->getTotalNumOutputChannels()), period);
        midi.ensureSize (4096);
    }

    ~JuceHostedInstance() override { plugin->releaseResources(); }

    void runPeriod() override
    {
        midi.clear();
        plugin->processBlock (audio, midi);
    }

private:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (true);
        info.setBpm (hostTempo);
        info.setTimeSignature (TimeSignature{4, 4});
        info.setTimeInSamples (transport.sample);
        info.setTimeInSeconds ((double)transport.sample / hostRate);
        info.setPpqPosition (transport.ppq());
        info.setPpqPositionOfLastBarStart (std::floor (transport.ppq() / 4.0) * 4.0);
        return info;
    }

    std::unique_ptr<juce::AudioPluginInstance> plugin;
    const Transport& transport;
    juce::AudioBuffer<float> audio;
    juce::MidiBuffer midi;
};

// The VST2 library: the calls a host makes each period (time info on request, the MIDI
// the plug-in sends, processReplacing).
class Vst2Instance : public Instance
{
public:
    Vst2Instance (void* libraryHandle, const Transport& t) : library (libraryHandle), transport (t)
    {
        using EntryPoint = AEffect* (*)(audioMasterCallback);
        auto entry = reinterpret_cast<EntryPoint> (dlsym (library, "VSTPluginMain"));
        if (entry == nullptr)
            return;

        opening = this;
        effect = entry (&hostCallback);
        opening = nullptr;
        if (effect == nullptr)
            return;

        effect->user = this;
        effect->dispatcher (effect, effOpen, 0, 0, nullptr, 0.0f);
        effect->dispatcher (effect, effSetSampleRate, 0, 0, nullptr, (float)hostRate);
        effect->dispatcher (effect, effSetBlockSize, 0, period, nullptr, 0.0f);
        effect->dispatcher (effect, effMainsChanged, 0, 1, nullptr, 0.0f);
        effect->dispatcher (effect, effStartProcess, 0, 0, nullptr, 0.0f);

        outputs.assign ((size_t)juce::jmax (2, (int)effect->numOutputs), std::vector<float> ((size_t)period));
        inputs.assign ((size_t)juce::jmax (2, (int)effect->numInputs), std::vector<float> ((size_t)period));
        for (auto& o : outputs)
            outputPointers.push_back (o.data());
        for (auto& i : inputs)
            inputPointers.push_back (i.data());
    }

    ~Vst2Instance() override
    {
        if (effect == nullptr)
            return;
        effect->dispatcher (effect, effStopProcess, 0, 0, nullptr, 0.0f);
        effect->dispatcher (effect, effMainsChanged, 0, 0, nullptr, 0.0f);
        effect->dispatcher (effect, effClose, 0, 0, nullptr, 0.0f);
    }

    bool opened() const { return effect != nullptr; }

    void runPeriod() override
    {
        std::memset (&timeInfo, 0, sizeof (timeInfo));
        timeInfo.sampleRate = hostRate;
        timeInfo.samplePos = (double)transport.sample;
        timeInfo.tempo = hostTempo;
        timeInfo.ppqPos = transport.ppq();
        timeInfo.timeSigNumerator = 4;
        timeInfo.timeSigDenominator = 4;
        timeInfo.flags = kVstPpqPosValid | kVstTempoValid | kVstTimeSigValid | kVstTransportPlaying;
        effect->processReplacing (effect, inputPointers.data(), outputPointers.data(), period);
    }

private:
    static t_fstPtrInt hostCallback (AEffect* fx, int opcode, int, t_fstPtrInt, void*, float)
    {
        auto* self = fx != nullptr && fx->user != nullptr ? static_cast<Vst2Instance*> (fx->user) : opening;
        switch (opcode)
        {
            case audioMasterVersion:
                return 2400;
            case audioMasterGetTime:
                return self != nullptr ? reinterpret_cast<t_fstPtrInt> (&self->timeInfo) : 0;
            case audioMasterProcessEvents:
                return 1; // the MIDI the plug-in sends: taken and dropped, as a host forwards it
            default:
                return 0;
        }
    }

    static inline Vst2Instance* opening = nullptr; // the callback has no user pointer before open

    void* library;
    const Transport& transport;
    AEffect* effect = nullptr;
    VstTimeInfo timeInfo{};
    std::vector<std::vector<float>> outputs, inputs;
    std::vector<float*> outputPointers, inputPointers;
};

enum Format
{
    vst3,
    lv2,
    vst2
};

const char* formatName (int format)
{
    return format == vst3 ? "VST3" : format == lv2 ? "LV2" : "VST2";
}

// Arguments: the format, and how many instances play at once.
void BM_HostedPeriod (benchmark::State& state)
{
    const auto format = (int)state.range (0);
    const auto count = (int)state.range (1);
    state.SetLabel (formatName (format));

    Transport transport;
    void* vst2Library = nullptr;
    std::vector<std::unique_ptr<Instance>> instances;

    for (int i = 0; i < count; ++i)
    {
        if (format == vst2)
        {
            if (vst2Library == nullptr && (vst2Library = dlopen (TRELLIX_VST2_LIBRARY, RTLD_NOW | RTLD_LOCAL)) == nullptr)
            {
                state.SkipWithError (dlerror());
                return;
            }
            auto instance = std::make_unique<Vst2Instance> (vst2Library, transport);
            if (!instance->opened())
            {
                state.SkipWithError ("the VST2 library gave no plug-in");
                return;
            }
            instances.push_back (std::move (instance));
            continue;
        }

        std::string error;
        auto plugin = trellix::hosting::loadJuceInstance (formatName (format), format == vst3 ? TRELLIX_VST3_BUNDLE : TRELLIX_LV2_BUNDLE, error);
        if (plugin == nullptr)
        {
            state.SkipWithError (error.c_str());
            return;
        }
        instances.push_back (std::make_unique<JuceHostedInstance> (std::move (plugin), transport));
    }

    for (auto _ : state)
    {
        for (auto& instance : instances)
            instance->runPeriod();
        transport.sample += period;
    }

    state.counters["per_instance"] = benchmark::Counter ((double)count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);

    instances.clear();
    if (vst2Library != nullptr)
        dlclose (vst2Library);
}
} // namespace

BENCHMARK (BM_HostedPeriod)
    ->ArgNames ({"format", "instances"})
    ->ArgsProduct ({{vst3, lv2, vst2}, {1, 64}})
    ->Unit (benchmark::kMicrosecond);
