#pragma once

#include "standalone/JackLibrary.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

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

        const std::string rate = std::to_string (sampleRate), frames = std::to_string (period), ports = std::to_string (maxPorts);
        std::vector<const char*> args{"jackd", "--no-realtime", "--name", name.c_str()};
        if (maxPorts > 0)
            args.insert (args.end(), {"--port-max", ports.c_str()});
        if (synchronous)
            args.push_back ("--sync");
        args.insert (args.end(), {"-d", "dummy", "--rate", rate.c_str(), "--period", frames.c_str(), nullptr});

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init (&actions);
        posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen (&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawnp (&pid, "jackd", &actions, nullptr, const_cast<char**> (args.data()), environ);
        posix_spawn_file_actions_destroy (&actions);
        if (spawned != 0)
        {
            pid = -1;
            return;
        }

        // Generous: a loaded machine may take seconds to bring the server up.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (startTimeoutMs);
        while (std::chrono::steady_clock::now() < end && !exited())
        {
            if (answers())
            {
                running = true;
                return;
            }
            std::this_thread::sleep_for (std::chrono::milliseconds (50));
        }
    }

    ~JackServer()
    {
        if (pid <= 0)
            return;
        if (!exited())
        {
            kill (pid, SIGTERM);
            for (int i = 0; i < 100 && !exited(); ++i)
                std::this_thread::sleep_for (std::chrono::milliseconds (50));
            if (!exited())
            {
                kill (pid, SIGKILL);
                waitpid (pid, nullptr, 0);
            }
        }
    }

    bool isRunning() const { return running; }

    // Ends the server under its clients, as a user stopping it or a session ending does.
    // (SIGTERM: a server killed outright keeps its entry in JACK's table of servers on this
    // machine, and after eight such no server starts any more.)
    void stopNow()
    {
        if (pid > 0 && !exited())
        {
            kill (pid, SIGTERM);
            waitpid (pid, nullptr, 0);
            reaped = true;
        }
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

    bool exited()
    {
        if (reaped)
            return true;
        reaped = waitpid (pid, nullptr, WNOHANG) == pid;
        return reaped;
    }

    std::string name;
    pid_t pid = -1;
    bool running = false, reaped = false;
};
} // namespace trellix::test
