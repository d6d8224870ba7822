/*
 * Starts a program with posix_spawnp, joins its standard input and output to pipes the object
 * owns, writes text to it and reads its output one line at a time. The constructor builds the
 * pipes and the spawn's file actions. readLine keeps any partial line buffered between calls. The
 * destructor closes the write end, asks the child to stop with SIGTERM, waits about five seconds,
 * then sends SIGKILL and reaps it. Copying is deleted because the object alone owns the
 * descriptors and the process id.
 */
#pragma once

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Passed to posix_spawnp so the child gets this process's current environment, including anything
// set with setenv before the object is made.
extern char** environ;

namespace trellix::test
{
// A program started with a pipe to its standard input and one from its standard output
// (standard error goes to /dev/null). It is stopped by its process id when the object goes.
class ChildProcess
{
public:
    explicit ChildProcess (const std::vector<std::string>& arguments)
    {
        int in[2], out[2];
        // On a failed pipe the process id stays -1, so started() reports false.
        if (pipe (in) != 0)
            return;
        if (pipe (out) != 0)
        {
            close (in[0]);
            close (in[1]);
            return;
        }

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init (&actions);
        posix_spawn_file_actions_adddup2 (&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2 (&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen (&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        // The child drops the parent's pipe ends; if it kept in[1], its standard input would never
        // reach end of file.
        posix_spawn_file_actions_addclose (&actions, in[1]);
        posix_spawn_file_actions_addclose (&actions, out[0]);

        std::vector<char*> argv;
        for (const auto& a : arguments)
            argv.push_back (const_cast<char*> (a.c_str()));
        argv.push_back (nullptr);

        // The p variant searches PATH for argv[0], so a bare program name such as "stdbuf" is
        // enough.
        if (posix_spawnp (&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy (&actions);

        // The parent closes the child's ends so that read on fromChild returns 0 once the child
        // has exited.
        close (in[0]);
        close (out[1]);
        toChild = in[1];
        fromChild = out[0];
    }

    ~ChildProcess()
    {
        if (toChild >= 0)
            close (toChild);
        if (pid > 0)
        {
            kill (pid, SIGTERM);
            // Up to 100 checks 50 ms apart, about five seconds, stopping early once waitpid reaps
            // the child.
            for (int i = 0; i < 100 && waitpid (pid, nullptr, WNOHANG) != pid; ++i)
                std::this_thread::sleep_for (std::chrono::milliseconds (50));
            // Signal 0 only tests whether the process still exists.
            if (kill (pid, 0) == 0)
            {
                kill (pid, SIGKILL);
                waitpid (pid, nullptr, 0);
            }
        }
        if (fromChild >= 0)
            close (fromChild);
    }

    bool started() const { return pid > 0; }

    void write (const std::string& text) { [[maybe_unused]] auto written = ::write (toChild, text.data(), text.size()); }

    // The next line of output, waiting at most until `deadline`; false when none came.
    bool readLine (std::string& line, std::chrono::steady_clock::time_point deadline)
    {
        for (;;)
        {
            // Lines already buffered are handed out before polling, so one read that brought
            // several lines serves several calls.
            const auto end = buffered.find ('\n');
            if (end != std::string::npos)
            {
                line = buffered.substr (0, end);
                buffered.erase (0, end + 1);
                return true;
            }

            // With the deadline 1500 ms away, poll waits at most 1500 ms.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds> (deadline - std::chrono::steady_clock::now()).count();
            if (left <= 0)
                return false;

            pollfd p{fromChild, POLLIN, 0};
            if (poll (&p, 1, (int)left) <= 0)
                return false;

            char chunk[4096];
            const auto n = read (fromChild, chunk, sizeof (chunk));
            // Zero means the child closed its output; a trailing piece without a newline stays in
            // the buffer and is not returned.
            if (n <= 0)
                return false;
            buffered.append (chunk, (size_t)n);
        }
    }

    ChildProcess (const ChildProcess&) = delete;
    ChildProcess& operator= (const ChildProcess&) = delete;

private:
    pid_t pid = -1;
    int toChild = -1, fromChild = -1;
    std::string buffered;
};
} // namespace trellix::test
