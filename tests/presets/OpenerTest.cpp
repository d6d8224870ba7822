// "Open Preset Folder" and the three web links start the desktop's opener (xdg-open) with the
// folder or address as its one argument: no shell ever reads a folder's name.
#include "PresetTestSupport.h"

#include "desktop/SystemDesktopLauncher.h"
#include "support/MessagePump.h"

#include <cerrno>
#include <cstdlib>
#include <sys/prctl.h>
#include <sys/wait.h>

using namespace trellix::test;

namespace
{
using Handler = PluginMenu;

// A recording "xdg-open" first on PATH while it lives. Every call leaves one file holding its
// arguments, each ended by a zero byte; a shell command hidden in a folder's name would
// show as an extra file ("ran-...") in the working folder, which the test also owns.
class RecordingOpener
{
public:
    RecordingOpener() : previousPath (std::getenv ("PATH") != nullptr ? std::getenv ("PATH") : "")
    {
        for (auto* f : {&bin, &calls, &workingFolder})
            f->createDirectory();

        const auto script = bin.getChildFile ("xdg-open");
        script.replaceWithText ("#!/bin/sh\n"
                                "t=$(mktemp)\n"
                                "printf '%s\\0' \"$@\" > \"$t\"\n"
                                "mv \"$t\" '" +
                                    calls.getFullPathName() + "/'\n",
                                false, false, "\n");
        script.setExecutePermission (true);

        ::prctl (PR_SET_CHILD_SUBREAPER, 1);
        setenv ("PATH", (bin.getFullPathName() + ":" + previousPath).toRawUTF8(), 1);
        previousWorkingFolder.setAsCurrentWorkingDirectory();
        workingFolder.setAsCurrentWorkingDirectory();
    }

    ~RecordingOpener()
    {
        ::prctl (PR_SET_CHILD_SUBREAPER, 0);
        setenv ("PATH", previousPath.toRawUTF8(), 1);
        previousWorkingFolder.setAsCurrentWorkingDirectory();
    }

    // The arguments of each call, once every opener started so far has ended (or the wait
    // ran out). The opener is started in a grandchild that the system would hand to init;
    // while the recorder lives this process takes them in instead (a subreaper), so it can
    // wait for the last of them, however late a call too many would write its file.
    std::vector<juce::StringArray> waitForCalls() const
    {
        pumpUntil (
            []
            {
                pid_t ended = 0;
                while ((ended = ::waitpid (-1, nullptr, WNOHANG)) > 0)
                {
                }
                return ended < 0 && errno == ECHILD; // no child left, running or ended
            },
            10000);

        std::vector<juce::StringArray> result;
        for (const auto& file : calls.findChildFiles (juce::File::findFiles, false))
        {
            juce::MemoryBlock bytes;
            file.loadFileAsData (bytes);
            juce::StringArray arguments;
            const auto* text = static_cast<const char*> (bytes.getData());
            for (size_t start = 0, i = 0; i < bytes.getSize(); ++i)
                if (text[i] == '\0')
                {
                    arguments.add (juce::String::fromUTF8 (text + start, (int)(i - start)));
                    start = i + 1;
                }
            result.push_back (arguments);
        }
        return result;
    }

    // Whatever a shell command hidden in a name would have created.
    juce::StringArray strayFiles() const
    {
        juce::StringArray names;
        for (const auto& f : workingFolder.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
            names.add (f.getFileName());
        return names;
    }

private:
    ScratchFolder scratch;
    juce::File bin = scratch.get().getChildFile ("bin"), calls = scratch.get().getChildFile ("calls"),
               workingFolder = scratch.get().getChildFile ("cwd");
    juce::File previousWorkingFolder = juce::File::getCurrentWorkingDirectory();
    juce::String previousPath;
};

class OpenerTest : public HandlerFixture
{
protected:
    OpenerTest() { handler = std::make_unique<Handler> (processor, editor, std::make_unique<SystemDesktopLauncher>()); }
};

TEST_F (OpenerTest, PresetFolderReachesTheOpenerAsOneArgumentAndNothingRuns)
{
    const juce::String names[] = {
        "presets $(touch ran-1)",
        "presets `touch ran-2`",
        "it's \"quoted\" \"; touch ran-3; \"",
        "single ' quote '; touch ran-4; '",
        "two words\nand a newline; touch ran-5",
    };

    for (const auto& name : names)
    {
        RecordingOpener opener;
        ScratchFolder scratch;
        const auto folder = scratch.get().getChildFile (name);
        ASSERT_TRUE (folder.createDirectory()) << name;
        processor.presetLocation.setValue (folder.getFullPathName());

        handler->handleMenuResult (Handler::openPresetFolderId);

        const auto calls = opener.waitForCalls();
        EXPECT_EQ (calls.size(), 1u) << name;
        for (const auto& arguments : calls)
            EXPECT_EQ (arguments.joinIntoString ("|"), folder.getFullPathName()) << name;
        EXPECT_TRUE (opener.strayFiles().isEmpty()) << name << ": " << opener.strayFiles().joinIntoString (", ");
    }
}

TEST_F (OpenerTest, WebLinksReachTheOpenerAsOneArgument)
{
    RecordingOpener opener;

    for (auto id : {Handler::visitSiteId, Handler::manualPageId, Handler::bugReportId})
        handler->handleMenuResult (id);

    juce::StringArray opened;
    for (const auto& arguments : opener.waitForCalls())
        opened.add (arguments.joinIntoString ("|"));
    opened.sort (false);
    EXPECT_EQ (opened.joinIntoString (" "),
               "https://quorvane.example/ https://quorvane.example/contact https://quorvane.example/manuals/trellix-free");
}
} // namespace
