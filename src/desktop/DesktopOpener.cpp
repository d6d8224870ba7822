#include "desktop/DesktopOpener.h"

#if JUCE_LINUX || JUCE_BSD
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace trellix
{
namespace
{
// The file `program` names: itself when it holds a '/', else the first executable file of
// that name in a PATH folder; juce::File() when there is none.
juce::File findProgram (const juce::String& program)
{
    auto isRunnable = [] (const juce::File& f) { return f.existsAsFile() && ::access (f.getFullPathName().toRawUTF8(), X_OK) == 0; };

    if (program.isEmpty())
        return {};

    if (program.containsChar ('/'))
        return juce::File::isAbsolutePath (program) && isRunnable (juce::File (program)) ? juce::File (program) : juce::File();

    const auto* path = std::getenv ("PATH");
    for (const auto& folder : juce::StringArray::fromTokens (path != nullptr ? path : "", ":", ""))
        if (juce::File::isAbsolutePath (folder))
            if (const auto candidate = juce::File (folder).getChildFile (program); isRunnable (candidate))
                return candidate;

    return {};
}
} // namespace

bool openWithDesktopOpener (const juce::String& folderOrAddress)
{
    const auto opener = findProgram ("xdg-open");

    if (folderOrAddress.isEmpty() || opener == juce::File())
        return false;

    // Everything the children need is made before fork(): after it, in a process that may
    // run many threads (a host), only async-signal-safe calls are allowed.
    std::string executable = opener.getFullPathName().toStdString();
    std::string name = "xdg-open";
    std::string argument = folderOrAddress.toStdString();
    char* const argv[] = {name.data(), argument.data(), nullptr};
    const int nullDevice = ::open ("/dev/null", O_RDONLY | O_CLOEXEC);
    const int highestDescriptor = (int)juce::jlimit (64L, 65536L, ::sysconf (_SC_OPEN_MAX));
    sigset_t noSignalsBlocked;
    ::sigemptyset (&noSignalsBlocked);

    const auto child = ::fork();

    if (child == 0)
    {
        // The first child starts a session and the opener in a second child, then ends at
        // once: the opener is adopted by init, leaves no zombie in the host and outlives the
        // host when it quits.
        ::setsid();

        if (::fork() != 0)
            ::_exit (0);

        if (nullDevice >= 0)
            ::dup2 (nullDevice, STDIN_FILENO);

        // The host's own files and sockets stay with the host (kernels before 5.9 lack
        // close_range), and its blocked signals are not passed on.
        if (::close_range (STDERR_FILENO + 1, ~0u, 0) != 0)
            for (int fd = STDERR_FILENO + 1; fd < highestDescriptor; ++fd)
                ::close (fd);

        ::sigprocmask (SIG_SETMASK, &noSignalsBlocked, nullptr);
        ::execve (executable.c_str(), argv, environ);
        ::_exit (127);
    }

    if (nullDevice >= 0)
        ::close (nullDevice);

    if (child < 0)
        return false;

    int status = 0;
    while (::waitpid (child, &status, 0) < 0)
        if (errno != EINTR)
            return errno == ECHILD; // a host that reaps its children itself

    return WIFEXITED (status) && WEXITSTATUS (status) == 0;
}
} // namespace trellix

#else

namespace trellix
{
// Elsewhere the framework's opener calls the system directly, without a shell.
bool openWithDesktopOpener (const juce::String& folderOrAddress)
{
    return juce::Process::openDocument (folderOrAddress, {});
}
} // namespace trellix

#endif
