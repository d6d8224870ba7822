#pragma once

#include "standalone/JackLibrary.h"
#include "support/SpawnedProgram.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace trellix::test
{
// A JACK server with the dummy driver (no sound card needed) under a name of its own, for
// the lifetime of the object. JACK_DEFAULT_SERVER points every JACK client of this process
// (and of the programs it starts) at it, and JACK_NO_START_SERVER keeps libjack from
// starting another. The server is stopped by its process id, never by name.
class JackServer
{
public:
    // maxPorts: the most ports the server takes, counting its own four (0: its default).
    // synchronous: each cycle waits for every client (jackd -S), so a client the loaded
    // machine starves late is not left out of the cycle: every client sees every frame.
    explicit JackServer (int sampleRate = 48000, int period = 256, int startTimeoutMs = 20000, int maxPorts = 0, bool synchronous = false)
    {
        static std::atomic<int> counter{0};
        name = "trellix-test-" + std::to_string (getpid()) + "-" + std::to_string (counter++);
        setenv ("JACK_DEFAULT_SERVER", name.c_str(), 1);
        setenv ("JACK_NO_START_SERVER", "1", 1);

        std::vector<std::string> args{"jackd", "--no-realtime", "--name", name};
        if (maxPorts > 0)
            args.insert (args.end(), {"--port-max", std::to_string (maxPorts)});
        if (synchronous)
            args.push_back ("--sync");
        args.insert (args.end(), {"-d", "dummy", "--rate", std::to_string (sampleRate), "--period", std::to_string (period)});
        jackd = std::make_unique<SpawnedProgram> (args, "/dev/null");
        if (!jackd->started())
            return;

        // Generous: a loaded machine may take seconds to bring the server up.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (startTimeoutMs);
        while (std::chrono::steady_clock::now() < end && jackd->isRunning())
        {
            if (answers())
            {
                running = true;
                return;
            }
            std::this_thread::sleep_for (std::chrono::milliseconds (50));
        }
    }

    // (SIGTERM: a server killed outright keeps its entry in JACK's table of servers on this
    // machine, and after eight such no server starts any more.)
    ~JackServer() { jackd->endWith (SIGTERM, 5000); }

    bool isRunning() const { return running; }

    // Ends the server under its clients, as a user stopping it or a session ending does.
    void stopNow()
    {
        jackd->endWith (SIGTERM, 60000);
        running = false;
    }
    const std::string& getName() const { return name; }

    JackServer (const JackServer&) = delete;
    JackServer& operator= (const JackServer&) = delete;

private:
    // libjack as the program loads it, which keeps it quiet while the server is starting.
    static bool answers()
    {
        const auto& jack = trellix::jack::library();
        int status = 0;
        if (auto* client = jack.loaded ? jack.client_open ("trellix-test-probe", trellix::jack::noStartServer, &status) : nullptr)
        {
            jack.client_close (client);
            return true;
        }
        return false;
    }

    std::string name;
    std::unique_ptr<SpawnedProgram> jackd;
    bool running = false;
};
} // namespace trellix::test
