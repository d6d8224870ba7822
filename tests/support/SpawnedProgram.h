#pragma once

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace trellix::test
{
// A program the test starts as a shell would (found on the PATH unless the name is a path;
// no signal blocked, Ctrl+C and SIGTERM at their defaults, whatever this process's threads
// block or ignore) and ends by its own process id, never by name. Its output goes where the
// test's goes, or to a file (its errors then to /dev/null). Whatever still runs when the
// object goes is ended with Ctrl+C, and killed if it does not quit.
class SpawnedProgram
{
public:
    explicit SpawnedProgram (std::vector<std::string> args, std::optional<std::string> outputPath = std::nullopt)
    {
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back (a.data());
        argv.push_back (nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init (&actions);
        if (outputPath.has_value())
        {
            posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, outputPath->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            posix_spawn_file_actions_addopen (&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        }
        posix_spawnattr_t attributes;
        posix_spawnattr_init (&attributes);
        sigset_t none, defaults;
        sigemptyset (&none);
        sigemptyset (&defaults);
        sigaddset (&defaults, SIGINT);
        sigaddset (&defaults, SIGTERM);
        posix_spawnattr_setsigmask (&attributes, &none);
        posix_spawnattr_setsigdefault (&attributes, &defaults);
        posix_spawnattr_setflags (&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        if (posix_spawnp (&pid, argv[0], &actions, &attributes, argv.data(), environ) != 0)
            pid = -1;
        posix_spawnattr_destroy (&attributes);
        posix_spawn_file_actions_destroy (&actions);
    }

    ~SpawnedProgram()
    {
        if (isRunning())
            endWith (SIGINT, 5000);
    }

    bool started() const { return pid > 0; }

    // Whether it still runs (reaping it once it has ended).
    bool isRunning()
    {
        if (pid <= 0 || status.has_value())
            return false;
        int s = 0;
        if (waitpid (pid, &s, WNOHANG) == pid)
            status = s;
        return !status.has_value();
    }

    // Waits up to `milliseconds` for it to end: its wait status (see WIFEXITED), or none
    // while it still runs.
    std::optional<int> waitForExit (int milliseconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (milliseconds);
        while (isRunning() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for (std::chrono::milliseconds (20));
        isRunning();
        return status;
    }

    // Sends `signal` and waits up to `milliseconds` for the program to end; kills it if it
    // has not. Whether it ended of its own within the time, and its wait status in `exitStatus`.
    bool endWith (int signal, int milliseconds, int* exitStatus = nullptr)
    {
        bool quit = true;
        if (isRunning())
        {
            kill (pid, signal);
            if (!waitForExit (milliseconds).has_value())
            {
                quit = false;
                kill (pid, SIGKILL);
                int s = 0;
                waitpid (pid, &s, 0);
                status = s;
            }
        }
        if (exitStatus != nullptr)
            *exitStatus = status.value_or (-1);
        return quit;
    }

    // A short-lived command run to its end: whether it exited with status 0.
    static bool runsSuccessfully (std::vector<std::string> args, int milliseconds = 20000)
    {
        SpawnedProgram program (std::move (args), "/dev/null");
        const auto s = program.waitForExit (milliseconds);
        return s.has_value() && WIFEXITED (*s) && WEXITSTATUS (*s) == 0;
    }

    SpawnedProgram (const SpawnedProgram&) = delete;
    SpawnedProgram& operator= (const SpawnedProgram&) = delete;

private:
    pid_t pid = -1;
    std::optional<int> status;
};

// A wait status as a test message says it: "exit status 0", "ended by signal 9".
inline std::string describeWaitStatus (int status)
{
    if (WIFEXITED (status))
        return "exit status " + std::to_string (WEXITSTATUS (status));
    if (WIFSIGNALED (status))
        return "ended by signal " + std::to_string (WTERMSIG (status));
    return "status " + std::to_string (status);
}
} // namespace trellix::test
