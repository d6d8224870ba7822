// A window that accepts dropped files, in a process of its own, as a DAW's track would be:
//     export_drop_target X Y WIDTH HEIGHT RESULT_FILE
// Shows itself at X, Y, then (once painted, so on the screen) writes "ready" into RESULT_FILE, and "entered" on its
// own line once a file drag has entered it; after the first drop it writes "dropped" and the dropped paths, one a
// line, and quits. Quits by itself after 60 s.
//
// A process of its own because a drag grabs the pointer: the pointer events over another
// window of the dragging process would go to that window, not to the drag.
#include <juce_gui_basics/juce_gui_basics.h>

namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
class DropTarget final : public juce::Component, public juce::FileDragAndDropTarget
{
public:
    bool isInterestedInFileDrag (const juce::StringArray&) override { return true; }
    void fileDragEnter (const juce::StringArray&, int, int) override { entered = true; }
    void filesDropped (const juce::StringArray& files, int, int) override { dropped = files; }
    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colours::darkslategrey);
        painted = true;
    }

    juce::StringArray dropped;
    bool painted = false; // only a window on the screen is painted
    bool entered = false;
};
} // namespace

int main (int argc, char** argv)
{
    if (argc != 6)
        return 2;

    juce::ScopedJuceInitialiser_GUI gui;
    const juce::File result (juce::String::fromUTF8 (argv[5]));

    DropTarget window;
    window.setBounds (std::atoi (argv[1]), std::atoi (argv[2]), std::atoi (argv[3]), std::atoi (argv[4]));
    window.addToDesktop (0);
    window.setVisible (true);

    const auto start = juce::Time::getMillisecondCounter();
    const auto elapsed = [start] { return juce::Time::getMillisecondCounter() - start; };
    bool ready = false, toldEntered = false;

    while (window.dropped.isEmpty() && elapsed() < 60000)
    {
        if (!juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (2);

        if (!ready && window.painted)
        {
            result.replaceWithText ("ready\n");
            ready = true;
        }
        if (ready && window.entered && !toldEntered)
        {
            result.replaceWithText ("ready\nentered\n");
            toldEntered = true;
        }
    }

    if (window.dropped.isEmpty())
        return 1;

    result.replaceWithText ("dropped\n" + window.dropped.joinIntoString ("\n") + "\n");
    return 0;
}
