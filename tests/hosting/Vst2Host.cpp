// The VST2 library through the fst interface headers: the handful of calls a host makes
// to open the plug-in, give it time and take its MIDI.
#include "HostedPlugin.h"

#include <pluginterfaces/vst2.x/aeffectx.h>

#include <cstring>
#include <dlfcn.h>

namespace trellix::hosting
{
namespace
{
// Declared ahead so the thread-local pointer below can name the type.
class Vst2Plugin;
// Set in open() just before the entry point runs. The callback falls back to it until effect->user
// is set; it is thread_local, so each thread keeps its own.
thread_local Vst2Plugin* currentPlugin = nullptr; // the host callback has no user pointer before open

// Owns the dlopen handle and the AEffect. open() must succeed before any other member is called,
// since they all dereference effect.
class Vst2Plugin : public HostedPlugin
{
public:
    // Turns processing off and closes the effect before dlclose, because the effect's code lives
    // in the library being unloaded.
    ~Vst2Plugin() override
    {
        if (effect != nullptr)
        {
            effect->dispatcher (effect, effMainsChanged, 0, 0, nullptr, 0.0f);
            effect->dispatcher (effect, effClose, 0, 0, nullptr, 0.0f);
        }
        if (library != nullptr)
            dlclose (library);
    }

    bool open (const std::string& path, std::string& error)
    {
        // RTLD_NOW resolves all symbols at load, so missing ones fail here rather than mid-run.
        // RTLD_LOCAL keeps the plug-in's symbols out of the global namespace.
        library = dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
        {
            error = dlerror();
            return false;
        }

        using EntryPoint = AEffect* (*)(audioMasterCallback);
        auto entry = reinterpret_cast<EntryPoint> (dlsym (library, "VSTPluginMain"));
        if (entry == nullptr)
        {
            error = "no VSTPluginMain";
            return false;
        }

        // Must precede the entry call, because the plug-in may call the host callback while
        // effect->user is still unset.
        currentPlugin = this;
        effect = entry (&hostCallback);
        if (effect == nullptr)
        {
            error = "VSTPluginMain returned nothing";
            return false;
        }
        effect->user = this;
        effect->dispatcher (effect, effOpen, 0, 0, nullptr, 0.0f);
        return true;
    }

    int numParameters() override { return effect->numParams; }

    std::string parameterName (int i) override
    {
        // The buffer is zeroed so the result is terminated even if the plug-in writes nothing.
        char name[256] = {};
        effect->dispatcher (effect, effGetParamName, i, 0, name, 0.0f);
        return name;
    }

    // Reads the current value, which equals the default only until setParameter changes it.
    float parameterDefault (int i) override { return effect->getParameter (effect, i); }
    void setParameter (int i, float v) override { effect->setParameter (effect, i, v); }

    std::string describeAudioPorts() override
    {
        // Plain counts, such as "in: 0 out: 2".
        return "in: " + std::to_string (effect->numInputs) + " out: " + std::to_string (effect->numOutputs);
    }

    void locate (int64_t songSample) override { samplePosition = songSample; }

    std::vector<MidiEvent> run (int numBlocks, int blockSize, bool playing) override
    {
        // On the first call: sample rate, block size (passed in the value argument), mains on,
        // then start processing, in that order. Later calls keep the first block size.
        if (!started)
        {
            effect->dispatcher (effect, effSetSampleRate, 0, 0, nullptr, 44100.0f);
            effect->dispatcher (effect, effSetBlockSize, 0, blockSize, nullptr, 0.0f);
            effect->dispatcher (effect, effMainsChanged, 0, 1, nullptr, 0.0f);
            effect->dispatcher (effect, effStartProcess, 0, 0, nullptr, 0.0f);
            started = true;
        }

        // At least two channels on each side. The buffers are reused for all blocks and are not
        // cleared; the plug-in replaces the outputs.
        std::vector<std::vector<float>> outputs ((size_t)std::max (2, (int)effect->numOutputs), std::vector<float> ((size_t)blockSize));
        std::vector<std::vector<float>> inputs ((size_t)std::max (2, (int)effect->numInputs), std::vector<float> ((size_t)blockSize));
        std::vector<float*> outPtrs, inPtrs;
        for (auto& o : outputs)
            outPtrs.push_back (o.data());
        for (auto& i : inputs)
            inPtrs.push_back (i.data());

        // received holds only this call's output.
        received.clear();
        for (int b = 0; b < numBlocks; ++b)
        {
            // timeInfo is rebuilt for each block, and the plug-in fetches it through
            // audioMasterGetTime during processReplacing. Unlike the JUCE host, position and ppq
            // follow samplePosition even when stopped; only the playing flag changes.
            std::memset (&timeInfo, 0, sizeof (timeInfo));
            timeInfo.sampleRate = 44100.0;
            timeInfo.samplePos = (double)samplePosition;
            timeInfo.tempo = 120.0;
            timeInfo.ppqPos = (double)samplePosition / 22050.0;
            timeInfo.timeSigNumerator = 4;
            timeInfo.timeSigDenominator = 4;
            timeInfo.flags = kVstPpqPosValid | kVstTempoValid | (playing ? kVstTransportPlaying : 0);

            // Incoming events are sent before the process call of the same block.
            sendIncomingMidi();
            // Set before processing so MIDI the plug-in sends back during processReplacing gets
            // the absolute time blockStart + deltaFrames.
            blockStart = elapsed;
            effect->processReplacing (effect, inPtrs.data(), outPtrs.data(), blockSize);

            elapsed += blockSize;
            if (playing)
                samplePosition += blockSize;
        }
        return received;
    }

private:
    // One note-on per block, channel 1, key 64, velocity 127, at offset 1.
    void sendIncomingMidi()
    {
        std::memset (&incoming, 0, sizeof (incoming));
        incoming.type = kVstMidiType;
        incoming.byteSize = sizeof (incoming);
        incoming.deltaFrames = 1;
        incoming.midiData[0] = 0x90;
        incoming.midiData[1] = 64;
        incoming.midiData[2] = 127;

        // The list's storage and the event it points to are both members, so they remain valid
        // after this call returns.
        auto* list = reinterpret_cast<VstEvents*> (eventListStorage);
        list->numEvents = 1;
        list->events[0] = reinterpret_cast<VstEvent*> (&incoming);
        effect->dispatcher (effect, effProcessEvents, 0, 0, list, 0.0f);
    }

    // Answers only the version, time and event-output opcodes; every other opcode gets 0.
    static t_fstPtrInt hostCallback (AEffect* fx, int opcode, int, t_fstPtrInt, void* const ptr, float)
    {
        // Uses effect->user once open() has set it, and otherwise the thread's currentPlugin.
        auto* self = fx != nullptr && fx->user != nullptr ? static_cast<Vst2Plugin*> (fx->user) : currentPlugin;

        switch (opcode)
        {
            case audioMasterVersion:
                return 2400;
            case audioMasterGetTime:
                // The address of this plug-in's timeInfo, returned as an integer, or 0 when no
                // plug-in is known.
                return self != nullptr ? reinterpret_cast<t_fstPtrInt> (&self->timeInfo) : 0;
            case audioMasterProcessEvents:
                if (self != nullptr && ptr != nullptr)
                {
                    auto* events = static_cast<VstEvents*> (ptr);
                    for (int i = 0; i < events->numEvents; ++i)
                    {
                        if (events->events[i]->type != kVstMidiType)
                            continue;
                        auto* midi = reinterpret_cast<VstMidiEvent*> (events->events[i]);
                        // Program change (0xC0) and channel pressure (0xD0) carry one data byte,
                        // so 2 bytes are kept; any other status, such as 0x90, keeps 3.
                        const int size = (midi->midiData[0] & 0xf0) == 0xc0 || (midi->midiData[0] & 0xf0) == 0xd0 ? 2 : 3;
                        self->received.push_back (
                            {self->blockStart + midi->deltaFrames, std::vector<uint8_t> (midi->midiData, midi->midiData + size)});
                    }
                }
                // Returns 1 even when no plug-in was found or no event was MIDI.
                return 1;
            default:
                return 0;
        }
    }

    void* library = nullptr;
    AEffect* effect = nullptr;
    bool started = false;
    VstTimeInfo timeInfo{};
    VstMidiEvent incoming{};
    // Room for VstEvents plus two more event pointers, aligned so the cast in sendIncomingMidi is
    // correctly aligned.
    alignas (VstEvents) unsigned char eventListStorage[sizeof (VstEvents) + 2 * sizeof (VstEvent*)]{};
    std::vector<MidiEvent> received;
    // elapsed counts all processed samples, samplePosition is the song position, and blockStart is
    // the elapsed value of the block being processed.
    int64_t elapsed = 0, samplePosition = 0, blockStart = 0;
};
} // namespace

// When open() fails, the plug-in object is destroyed, and its destructor closes whatever was
// opened.
std::unique_ptr<HostedPlugin> loadVst2 (const std::string& path, std::string& error)
{
    auto plugin = std::make_unique<Vst2Plugin>();
    if (!plugin->open (path, error))
        return nullptr;
    return plugin;
}
} // namespace trellix::hosting
