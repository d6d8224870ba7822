// The built VST3 and LV2 binaries with their editor opened, resized and closed the way a host
// does it, while another thread plays the transport through them: nothing may crash and
// the MIDI they send must be exactly what they send with no editor open.
#include "JuceInstanceLoader.h"
#include "support/MessagePump.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
using trellix::test::pumpMessages;

std::unique_ptr<juce::AudioPluginInstance> loadPlugin (const juce::String& formatName, const juce::String& path)
{
    std::string error;
    auto instance = trellix::hosting::loadJuceInstance (formatName.toStdString(), path.toStdString(), error);
    EXPECT_NE (instance, nullptr) << error;
    return instance;
}

struct Event
{
    juce::int64 time;
    std::vector<juce::uint8> bytes;
    bool operator== (const Event& o) const { return time == o.time && bytes == o.bytes; }
};

class PlayingHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override { return info; }
    PositionInfo info;
};

// Plays `numBlocks` blocks of 512 samples at 120 BPM from the start of the song and returns
// every MIDI event with its absolute sample time. `pauseMs` spreads the blocks over time.
std::vector<Event> play (juce::AudioPluginInstance& plugin, int numBlocks, int pauseMs)
{
    constexpr int blockSize = 512;
    PlayingHead head;
    plugin.setPlayHead (&head);
    juce::AudioBuffer<float> audio (juce::jmax (2, plugin.getTotalNumOutputChannels()), blockSize);
    juce::MidiBuffer midi;
    std::vector<Event> events;

    for (int b = 0; b < numBlocks; ++b)
    {
        const juce::int64 position = (juce::int64)b * blockSize;
        head.info.setIsPlaying (true);
        head.info.setBpm (120.0);
        head.info.setTimeInSamples (position);
        head.info.setTimeInSeconds ((double)position / 44100.0);
        head.info.setPpqPosition ((double)position / 22050.0);
        head.info.setTimeSignature (juce::AudioPlayHead::TimeSignature{4, 4});

        audio.clear();
        midi.clear();
        plugin.processBlock (audio, midi);
        for (const auto m : midi)
            events.push_back ({position + m.samplePosition, std::vector<juce::uint8> (m.data, m.data + m.numBytes)});

        if (pauseMs > 0)
            std::this_thread::sleep_for (std::chrono::milliseconds (pauseMs));
    }
    plugin.setPlayHead (nullptr);
    return events;
}

void prepare (juce::AudioPluginInstance& plugin)
{
    plugin.enableAllBuses();
    plugin.prepareToPlay (44100.0, 512);
}

// Every window embedding (the framework's XEmbedComponent) inside `c`.
void collectEmbeddings (juce::Component& c, std::vector<juce::XEmbedComponent*>& found)
{
    if (auto* embedding = dynamic_cast<juce::XEmbedComponent*> (&c))
        found.push_back (embedding);
    for (auto* child : c.getChildren())
        collectEmbeddings (*child, found);
}

// Runs the message loop until everything queued so far has run.
void drainMessageQueue()
{
    auto done = std::make_shared<std::atomic<bool>> (false);
    juce::MessageManager::callAsync ([done] { *done = true; });
    EXPECT_TRUE (trellix::test::pumpUntil ([done] { return done->load(); }, 30000)) << "the message queue did not drain";
}

// Opens the plug-in's editor in a window of its own, as a host embeds it.
struct HostWindow
{
    explicit HostWindow (juce::AudioPluginInstance& p) : plugin (p)
    {
        editor = plugin.createEditorIfNeeded();
        if (editor == nullptr)
            return;
        editor->setTopLeftPosition (30, 30);
        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        editor->setVisible (true);
        pumpMessages (100);
    }

    ~HostWindow()
    {
        if (editor == nullptr)
            return;
        // The window embedding reacts to each change of the plug-in window's geometry (the
        // echo of a resize) with a call queued to itself, holding a plain pointer. Detach the
        // plug-in window first, as the framework's own editor does first thing when it is
        // deleted, so that nothing new is queued, and let what is queued run while the
        // embedding still exists.
        std::vector<juce::XEmbedComponent*> embeddings;
        collectEmbeddings (*editor, embeddings);
        for (auto* embedding : embeddings)
            embedding->removeClient();
        drainMessageQueue();

        plugin.editorBeingDeleted (editor);
        delete editor;
        pumpMessages (30);
    }

    void resizeTo (int w, int h)
    {
        editor->setSize (w, h);
        pumpMessages (120);
    }

    juce::AudioPluginInstance& plugin;
    juce::AudioProcessorEditor* editor = nullptr;
};

class EditorHosting : public ::testing::TestWithParam<const char*>
{
protected:
    juce::String format() const { return GetParam(); }
    juce::String path() const { return format() == "VST3" ? TRELLIX_VST3_BUNDLE : TRELLIX_LV2_BUNDLE; }
};

TEST_P (EditorHosting, OpeningResizingAndClosingTheEditorWhilePlayingLeavesTheMidiUnchanged)
{
    constexpr int numBlocks = 1500; // about 17 s of song

    auto quiet = loadPlugin (format(), path());
    ASSERT_NE (quiet, nullptr);
    prepare (*quiet);
    const auto expected = play (*quiet, numBlocks, 0);
    ASSERT_GT (expected.size(), 50u);

    auto plugin = loadPlugin (format(), path());
    ASSERT_NE (plugin, nullptr);
    prepare (*plugin);

    std::vector<Event> heard;
    std::atomic<bool> finished{false};
    std::thread audioThread (
        [&]
        {
            heard = play (*plugin, numBlocks, 1);
            finished = true;
        });

    for (int round = 0; round < 10; ++round)
    {
        HostWindow window (*plugin);
        ASSERT_NE (window.editor, nullptr) << "round " << round;
        for (auto [w, h] : {std::pair{500, 192}, {1126, 432}, {2252, 864}})
        {
            window.resizeTo (w, h);
            // VST3 hosts ask the plug-in to check each size: its limits and 1252:480 ratio
            // round the smallest one to 501 x 192.
            if (format() == "VST3")
            {
                EXPECT_EQ (window.editor->getWidth(), w == 500 ? 501 : w) << "round " << round;
                EXPECT_EQ (window.editor->getHeight(), h) << "round " << round;
            }
        }
    }

    while (!finished)
        pumpMessages (20);
    audioThread.join();

    ASSERT_EQ (heard.size(), expected.size());
    EXPECT_TRUE (heard == expected);
}

TEST_P (EditorHosting, TwoInstancesWithEditorsOpenCloseInEitherOrder)
{
    for (bool firstClosesFirst : {true, false})
    {
        auto a = loadPlugin (format(), path());
        auto b = loadPlugin (format(), path());
        ASSERT_TRUE (a != nullptr && b != nullptr);

        auto windowA = std::make_unique<HostWindow> (*a);
        auto windowB = std::make_unique<HostWindow> (*b);
        ASSERT_TRUE (windowA->editor != nullptr && windowB->editor != nullptr);
        windowA->resizeTo (800, 307);
        windowB->resizeTo (1400, 537);

        (firstClosesFirst ? windowA : windowB).reset();
        auto& survivor = firstClosesFirst ? *windowB : *windowA;
        survivor.resizeTo (1126, 432);
        auto snapshot = survivor.editor->createComponentSnapshot (survivor.editor->getLocalBounds());
        EXPECT_TRUE (snapshot.isValid());
        (firstClosesFirst ? windowB : windowA).reset();
    }
}

INSTANTIATE_TEST_SUITE_P (Formats, EditorHosting, ::testing::Values ("VST3", "LV2"),
                          [] (const auto& info) { return std::string (info.param); });
} // namespace
