// The LV2 plug-in loaded as an LV2 host loads it (its library opened, an instance made with the
// features the framework's wrapper asks for, run every few milliseconds as a host's periods
// would): while nothing happens, the threads the plug-in brings sleep. The framework's plug-in
// message thread used to wake every millisecond to look for messages, a thousand wake-ups a
// second for the whole process; it now waits until a message comes. This program links no
// framework code of its own, so every thread besides the test's is the plug-in's.
// The second test holds the wrapper's report of the parameters the plug-in changed itself
// (patch:Set after a state is restored), which goes through the flags the wrapper scans.

#include <gtest/gtest.h>

#include <lv2/atom/atom.h>
#include <lv2/atom/forge.h>
#include <lv2/atom/util.h>
#include <lv2/patch/patch.h>
#include <lv2/state/state.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <chrono>
#include <cstdint>
#include <dirent.h>
#include <dlfcn.h>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
// How often every thread of this process but the calling one went to sleep (and so woke).
long wakeUpsOfOtherThreads()
{
    const auto self = std::to_string (gettid());
    long total = 0;
    auto* dir = opendir ("/proc/self/task");
    while (auto* entry = readdir (dir))
    {
        const std::string tid = entry->d_name;
        if (tid == "." || tid == ".." || tid == self)
            continue;
        std::ifstream status ("/proc/self/task/" + tid + "/status");
        for (std::string line; std::getline (status, line);)
            if (line.rfind ("voluntary_ctxt_switches:", 0) == 0)
                total += std::stol (line.substr (line.find (':') + 1));
    }
    closedir (dir);
    return total;
}

// The few host services the wrapper needs: URIDs, a bounded block length and its maximum.
struct Host
{
    std::map<std::string, LV2_URID> urids;
    LV2_URID_Map map{this, [] (LV2_URID_Map_Handle h, const char* uri) -> LV2_URID {
                         auto& ids = static_cast<Host*> (h)->urids;
                         return ids.emplace (uri, (LV2_URID)ids.size() + 1).first->second;
                     }};
    int32_t maxBlock = 512;
    std::vector<LV2_Options_Option> options{
        {LV2_OPTIONS_INSTANCE, 0, map.map (map.handle, LV2_BUF_SIZE__maxBlockLength), sizeof (int32_t),
         map.map (map.handle, LV2_ATOM__Int), &maxBlock},
        {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr}};
    LV2_Feature mapFeature{LV2_URID__map, &map};
    LV2_Feature boundedFeature{LV2_BUF_SIZE__boundedBlockLength, nullptr};
    LV2_Feature optionsFeature{LV2_OPTIONS__options, options.data()};
    const LV2_Feature* features[4]{&mapFeature, &boundedFeature, &optionsFeature, nullptr};
};
} // namespace

// The plug-in opened, one instance made, its ports connected and activated.
class Lv2Instance : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string bundle = TRELLIX_LV2_BUNDLE;
        library = dlopen ((bundle + "/libTrellix_free.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE (library, nullptr) << dlerror();
        const auto descriptorOf = reinterpret_cast<LV2_Descriptor_Function> (dlsym (library, "lv2_descriptor"));
        ASSERT_NE (descriptorOf, nullptr);
        plugin = descriptorOf (0);
        ASSERT_NE (plugin, nullptr);
        ASSERT_STREQ (plugin->URI, TRELLIX_LV2_URI);

        instance = plugin->instantiate (plugin, 48000.0, (bundle + "/").c_str(), host.features);
        ASSERT_NE (instance, nullptr);

        // The ports as the bundle's data lists them: MIDI in and out, latency, freewheeling, enabled.
        plugin->connect_port (instance, 0, inputStorage.data());
        plugin->connect_port (instance, 1, outputStorage.data());
        plugin->connect_port (instance, 2, &latency);
        plugin->connect_port (instance, 3, &freeWheeling);
        plugin->connect_port (instance, 4, &enabled);
        plugin->activate (instance);
        lv2_atom_forge_init (&forge, &host.map);
        clearInput();
    }

    void TearDown() override
    {
        // The last instance stops the message thread, which then has to wake to exit.
        if (instance != nullptr)
        {
            plugin->deactivate (instance);
            plugin->cleanup (instance);
        }
        if (library != nullptr)
            dlclose (library);
    }

    LV2_URID urid (const char* uri) { return host.map.map (host.map.handle, uri); }

    void clearInput()
    {
        lv2_atom_forge_set_buffer (&forge, reinterpret_cast<uint8_t*> (inputStorage.data()), inputStorage.size() * sizeof (uint64_t));
        lv2_atom_forge_sequence_head (&forge, &inputFrame, 0);
    }

    // One period: what the input holds goes in (and is cleared), the output is read after.
    void runOnce()
    {
        auto* output = reinterpret_cast<LV2_Atom_Sequence*> (outputStorage.data());
        output->atom = {(uint32_t)(outputStorage.size() * sizeof (uint64_t) - sizeof (LV2_Atom)), urid (LV2_ATOM__Chunk)};
        plugin->run (instance, 512);
        clearInput();
    }

    const LV2_Atom_Sequence& output() const { return *reinterpret_cast<const LV2_Atom_Sequence*> (outputStorage.data()); }

    Host host;
    void* library = nullptr;
    const LV2_Descriptor* plugin = nullptr;
    LV2_Handle instance = nullptr;
    std::vector<uint64_t> inputStorage = std::vector<uint64_t> (8192), outputStorage = std::vector<uint64_t> (8192);
    LV2_Atom_Forge forge{};
    LV2_Atom_Forge_Frame inputFrame{};
    float latency = 0.0f, freeWheeling = 0.0f, enabled = 1.0f;
};

TEST_F (Lv2Instance, ThePluginsThreadsSleepWhileNothingHappens)
{
    const auto runFor = [&] (std::chrono::milliseconds time) {
        const auto end = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < end)
        {
            runOnce();
            std::this_thread::sleep_for (std::chrono::microseconds (10667)); // a 512-sample period
        }
    };

    runFor (std::chrono::milliseconds (500)); // past the start, whose timers run more often
    const auto before = wakeUpsOfOtherThreads();
    runFor (std::chrono::seconds (2));
    const auto wakeUpsPerSecond = (wakeUpsOfOtherThreads() - before) / 2;

    // The framework's timer thread looks at its timers at least ten times a second, and the
    // parameter tree's timer brings it and the message thread a few more (about 50 in all); a
    // thread that polls every millisecond makes about a thousand.
    EXPECT_LT (wakeUpsPerSecond, 200) << "the plug-in's threads wake " << wakeUpsPerSecond << " times a second";
}

TEST_F (Lv2Instance, AParameterARestoredStateChangesIsReportedToTheHost)
{
    const auto note = urid (TRELLIX_LV2_URI ":grid3_row1_step1note");
    const auto* state = static_cast<const LV2_State_Interface*> (plugin->extension_data (LV2_STATE__interface));
    ASSERT_NE (state, nullptr);

    // The defaults saved, then the host moves the parameter (which the wrapper does not echo).
    runOnce();
    std::map<LV2_URID, std::pair<std::string, LV2_URID>> saved;
    const auto store = [] (LV2_State_Handle h, uint32_t key, const void* value, size_t size, uint32_t type, uint32_t) {
        (*static_cast<decltype (saved)*> (h))[key] = {std::string (static_cast<const char*> (value), size), type};
        return LV2_STATE_SUCCESS;
    };
    ASSERT_EQ (state->save (instance, store, &saved, LV2_STATE_IS_POD, nullptr), LV2_STATE_SUCCESS);

    lv2_atom_forge_frame_time (&forge, 0);
    LV2_Atom_Forge_Frame object;
    lv2_atom_forge_object (&forge, &object, 0, urid (LV2_PATCH__Set));
    lv2_atom_forge_key (&forge, urid (LV2_PATCH__property));
    lv2_atom_forge_urid (&forge, note);
    lv2_atom_forge_key (&forge, urid (LV2_PATCH__value));
    lv2_atom_forge_float (&forge, 0.75f);
    lv2_atom_forge_pop (&forge, &object);
    runOnce();

    // The saved defaults restored: the parameter goes back to 0, and the next period says so.
    const auto retrieve = [] (LV2_State_Handle h, uint32_t key, size_t* size, uint32_t* type, uint32_t* flags) -> const void* {
        const auto& values = *static_cast<const decltype (saved)*> (h);
        const auto found = values.find (key);
        if (found == values.end())
            return nullptr;
        *size = found->second.first.size();
        *type = found->second.second;
        *flags = LV2_STATE_IS_POD;
        return found->second.first.data();
    };
    ASSERT_EQ (state->restore (instance, retrieve, &saved, 0, nullptr), LV2_STATE_SUCCESS);
    runOnce();

    std::vector<float> reported;
    LV2_ATOM_SEQUENCE_FOREACH (&output(), event)
    {
        const auto* body = reinterpret_cast<const LV2_Atom_Object*> (&event->body);
        if (event->body.type != urid (LV2_ATOM__Object) || body->body.otype != urid (LV2_PATCH__Set))
            continue;
        const LV2_Atom* property = nullptr;
        const LV2_Atom* value = nullptr;
        lv2_atom_object_get (body, urid (LV2_PATCH__property), &property, urid (LV2_PATCH__value), &value, 0);
        if (property != nullptr && value != nullptr && reinterpret_cast<const LV2_Atom_URID*> (property)->body == note)
            reported.push_back (reinterpret_cast<const LV2_Atom_Float*> (value)->body);
    }
    EXPECT_EQ (reported, std::vector<float> {0.0f});
}
