// The LV2 plug-in loaded as an LV2 host loads it (its library opened, an instance made with the
// features the framework's wrapper asks for, run every few milliseconds as a host's periods
// would): while nothing happens, the threads the plug-in brings sleep. The framework's plug-in
// message thread used to wake every millisecond to look for messages, a thousand wake-ups a
// second for the whole process; it now waits until a message comes. This program links no
// framework code of its own, so every thread besides the test's is the plug-in's.

#include <gtest/gtest.h>

#include <lv2/atom/atom.h>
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

TEST (Lv2ThreadsTest, ThePluginsThreadsSleepWhileNothingHappens)
{
    const std::string bundle = TRELLIX_LV2_BUNDLE;
    void* library = dlopen ((bundle + "/libTrellix_free.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE (library, nullptr) << dlerror();
    const auto descriptorOf = reinterpret_cast<LV2_Descriptor_Function> (dlsym (library, "lv2_descriptor"));
    ASSERT_NE (descriptorOf, nullptr);
    const LV2_Descriptor* plugin = descriptorOf (0);
    ASSERT_NE (plugin, nullptr);
    ASSERT_STREQ (plugin->URI, TRELLIX_LV2_URI);

    Host host;
    LV2_Handle instance = plugin->instantiate (plugin, 48000.0, (bundle + "/").c_str(), host.features);
    ASSERT_NE (instance, nullptr);

    // The ports as the bundle's data lists them: MIDI in and out, latency, freewheeling, enabled.
    LV2_Atom_Sequence input{{sizeof (LV2_Atom_Sequence_Body), host.map.map (host.map.handle, LV2_ATOM__Sequence)}, {0, 0}};
    std::vector<uint64_t> outputStorage (8192);
    auto* output = reinterpret_cast<LV2_Atom_Sequence*> (outputStorage.data());
    float latency = 0.0f, freeWheeling = 0.0f, enabled = 1.0f;
    plugin->connect_port (instance, 0, &input);
    plugin->connect_port (instance, 1, output);
    plugin->connect_port (instance, 2, &latency);
    plugin->connect_port (instance, 3, &freeWheeling);
    plugin->connect_port (instance, 4, &enabled);
    plugin->activate (instance);

    const auto runFor = [&] (std::chrono::milliseconds time) {
        const auto end = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < end)
        {
            output->atom = {(uint32_t)(outputStorage.size() * sizeof (uint64_t) - sizeof (LV2_Atom)),
                            host.map.map (host.map.handle, LV2_ATOM__Chunk)};
            plugin->run (instance, 512);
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

    // The last instance stops the message thread, which then has to wake to exit.
    plugin->deactivate (instance);
    plugin->cleanup (instance);
    dlclose (library);
}
