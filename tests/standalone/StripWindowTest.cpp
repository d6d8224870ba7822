// The Standalone window on the (virtual) display, used with real mouse and keyboard events:
// Play starts the sequencer and the step lights move, the space bar toggles, Stop stops and
// clears, the tempo sets the step rate, the settings survive a restart, and without an audio
// device the window still opens and says so. A keyboard picked in the strip plays the
// sequencer, and the choice is remembered by the keyboard's name.
#include "StandaloneTestSupport.h"
#include "TestKeyboards.h"
#include "editor/TrellixAudioProcessorEditor.h"
#include "engine/ParameterIds.h"
#include "panels/Trellix_GuiElement_Row1Unit.h"
#include "panels/Trellix_Row1PanelMain.h"
#include "standalone/StandaloneWindow.h"
#include "support/MessagePump.h"
#include "support/PopupMenuClicks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace
{
using namespace trellix::test;

class StripWindow : public ::testing::Test
{
protected:
    void SetUp() override { settingsFile.deleteFile(); }
    void TearDown() override
    {
        closeWindow();
        settingsFile.deleteFile();
    }

    // `withDevice`: a test output that runs at the pace of real time; otherwise no device.
    void openWindow (bool withDevice = true)
    {
        settings = std::make_unique<juce::PropertiesFile> (settingsFile, juce::PropertiesFile::Options());
        device = nullptr;
        StandaloneHost::DeviceTypes types = [this] (juce::OwnedArray<juce::AudioIODeviceType>& list)
        { list.add (new TestAudioDeviceType (&device)); };
        window = std::make_unique<StandaloneWindow> (*settings, withDevice ? types : StandaloneHost::DeviceTypes ([] (auto&) {}),
                                                     keyboards.devices());
        window->setTopLeftPosition (20, 20);
        window->setVisible (true);
        ASSERT_NE (window->getPeer(), nullptr);
        // As a window manager does when the window opens.
        window->getPeer()->grabFocus();
        ASSERT_TRUE (pumpUntil ([this] { return window->getPeer()->isFocused(); }, 3000));
        // The focus events the display sends back come later; a text field opened before they
        // arrive would lose the keyboard to the window again.
        pumpMessages (400);
    }

    // As quitting does: the window goes, saving everything.
    void closeWindow()
    {
        window.reset();
        settings.reset();
    }

    template <typename Type = juce::Component> Type& find (const juce::String& id)
    {
        auto* found = findIn (window->getContent(), id);
        EXPECT_NE (found, nullptr) << id.toStdString();
        return *dynamic_cast<Type*> (found);
    }

    static juce::Component* findIn (juce::Component& root, const juce::String& id)
    {
        if (root.getComponentID() == id)
            return &root;
        for (auto* child : root.getChildren())
            if (auto* found = findIn (*child, id))
                return found;
        return nullptr;
    }

    juce::Point<float> centreOf (juce::Component& c) { return window->getLocalArea (&c, c.getLocalBounds()).toFloat().getCentre(); }

    void mouse (juce::Point<float> at, bool down)
    {
        window->getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at,
                                             down ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys(),
                                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                             juce::Time::currentTimeMillis());
    }

    void click (juce::Component& c)
    {
        const auto at = centreOf (c);
        mouse (at, false);
        mouse (at, true);
        pumpMessages (30);
        mouse (at, false);
        pumpMessages (30);
    }

    // Opens the menu with a click and clicks the item that reads `text`.
    void pick (juce::ComboBox& menu, const juce::String& text)
    {
        // The menu's window among those on the desktop (a tooltip may show too).
        juce::Component *popup = nullptr, *item = nullptr;
        const auto findItem = [&]
        {
            auto& desktop = juce::Desktop::getInstance();
            for (int i = 0; i < desktop.getNumComponents() && item == nullptr; ++i)
                if (auto* c = desktop.getComponent (i); c != window.get() && c->isShowing())
                    if ((item = popupItem (*c, text)) != nullptr)
                        popup = c;
            return item != nullptr;
        };
        // As with the tempo field, a late focus event from a display without a window manager
        // can close a menu that has just opened; the click is then made again.
        for (int attempt = 0; attempt < 3 && item == nullptr; ++attempt)
        {
            click (menu);
            pumpUntil (findItem, 1500);
        }
        ASSERT_NE (item, nullptr) << text;
        clickInPopup (*popup, *item);
        ASSERT_TRUE (pumpUntil ([&] { return !menu.isPopupActive(); }, 3000));
        pumpMessages (50);
    }

    void drag (juce::Component& c, juce::Point<float> by)
    {
        const auto from = centreOf (c);
        mouse (from, false);
        mouse (from, true);
        for (int i = 1; i <= 8; ++i)
            mouse (from + by * (float)i / 8.0f, true);
        mouse (from + by, false);
        pumpMessages (30);
    }

    // Clicks the tempo display and types into the text field that opens. On a display with
    // no window manager a late focus event can take the keyboard from a field that has just
    // opened; the click is then made again, as a user would.
    void typeTempo (const juce::String& text)
    {
        auto& tempo = find<TempoDisplay> ("transport_tempo");
        auto fieldHasKeyboard = [&] { return tempo.isBeingEdited() && tempo.getCurrentTextEditor()->hasKeyboardFocus (false); };
        for (int attempt = 0; attempt < 3 && !fieldHasKeyboard(); ++attempt)
        {
            click (tempo);
            pumpUntil (fieldHasKeyboard, 1000);
        }
        ASSERT_TRUE (fieldHasKeyboard());
        type (text);
    }

    void type (const juce::String& text)
    {
        for (auto c : text)
            window->getPeer()->handleKeyPress (c == '\n' ? juce::KeyPress::returnKey : (int)c, c == '\n' ? 0 : c);
        pumpMessages (30);
    }

    void pressSpace()
    {
        window->getPeer()->handleKeyPress (juce::KeyPress::spaceKey, ' ');
        pumpMessages (30);
    }

    std::set<int> litSteps()
    {
        std::set<int> lit;
        auto* editor = dynamic_cast<TrellixAudioProcessorEditor*> (window->getContent().getEditor());
        auto& row = editor->getMainPanel().getModePanel()->getRow1Panel().getRowUnit();
        for (int i = 0; i < Trellix_GuiElement_Row1Unit::numSteps; ++i)
            if (row.getColumn (i).getKnobUnit().getLed().getToggleState())
                lit.insert (i);
        return lit;
    }

    // Runs until `count` different steps have been lit, one at a time.
    bool stepsMove (int count = 3)
    {
        std::set<int> seen;
        return pumpUntil (
            [&]
            {
                const auto lit = litSteps();
                if (lit.size() == 1)
                    seen.insert (*lit.begin());
                return (int)seen.size() >= count;
            },
            10000);
    }

    juce::File settingsFile = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("standalone-test.settings");
    std::unique_ptr<juce::PropertiesFile> settings;
    TestAudioDevice* device = nullptr;
    TestKeyboards keyboards;
    std::unique_ptr<StandaloneWindow> window;
};

TEST_F (StripWindow, PlayMovesTheStepsTheSpaceBarTogglesAndStopClears)
{
    openWindow();
    auto& play = find<juce::TextButton> ("transport_play");
    auto& position = find<juce::Label> ("transport_position");
    pumpMessages (300);
    EXPECT_TRUE (litSteps().empty()) << "the program starts stopped";
    EXPECT_EQ (play.getButtonText(), "Play");

    click (play);
    EXPECT_TRUE (window->getHost().getTransport().isPlaying());
    EXPECT_EQ (play.getButtonText(), "Stop");
    EXPECT_TRUE (stepsMove());
    // Bar 2 or later (the display may pass "2.1" between two looks at it).
    EXPECT_TRUE (pumpUntil ([&] { return position.getText().upToFirstOccurrenceOf (".", false, false).getIntValue() >= 2; }, 10000))
        << "the bar and beat run on";

    pressSpace();
    EXPECT_FALSE (window->getHost().getTransport().isPlaying());
    EXPECT_TRUE (pumpUntil ([&] { return litSteps().empty(); }, 3000)) << "Stop clears the step light";
    EXPECT_EQ (position.getText(), "1.1");

    pressSpace();
    EXPECT_TRUE (window->getHost().getTransport().isPlaying());
    EXPECT_TRUE (stepsMove());

    click (play);
    EXPECT_FALSE (window->getHost().getTransport().isPlaying());
    EXPECT_TRUE (pumpUntil ([&] { return litSteps().empty(); }, 3000));
    EXPECT_EQ (play.getButtonText(), "Play");
}

TEST_F (StripWindow, TempoIsTypedDraggedSteppedOrTappedAndSetsTheStepRate)
{
    openWindow();
    auto& tempo = find<TempoDisplay> ("transport_tempo");
    auto& transport = window->getHost().getTransport();
    EXPECT_EQ (transport.getTempo(), 120.0);

    typeTempo ("240\n");
    EXPECT_EQ (transport.getTempo(), 240.0);

    // 1/16 steps at 240 BPM and 48 kHz: a note every 3000 samples.
    click (find<juce::TextButton> ("transport_play"));
    ASSERT_TRUE (pumpUntil ([&] { return device != nullptr && device->noteOns().size() >= 6; }, 10000));
    const auto ons = device->noteOns();
    for (size_t i = 1; i < ons.size(); ++i)
        EXPECT_NEAR ((double)(ons[i].time - ons[i - 1].time), 3000.0, 12.0);

    // A beat per minute every 3 pixels, from where the drag began.
    drag (tempo, {0.0f, 60.0f});
    EXPECT_EQ (transport.getTempo(), 220.0) << "dragging down slows down";
    drag (tempo, {0.0f, -30.0f});
    const double dragged = transport.getTempo();
    EXPECT_EQ (dragged, 230.0);
    click (find<juce::TextButton> ("transport_tempo_up"));
    EXPECT_EQ (transport.getTempo(), dragged + 1.0);
    click (find<juce::TextButton> ("transport_tempo_down"));
    click (find<juce::TextButton> ("transport_tempo_down"));
    EXPECT_EQ (transport.getTempo(), dragged - 1.0);

    // Three taps about 450 ms apart. The button reads the clock when the button goes up, so
    // each tap's time lies between the clock read just before and just after that event;
    // the tempo is the average interval's, whatever the machine's pace made the intervals.
    auto& tap = find<juce::TextButton> ("transport_tap");
    const auto at = centreOf (tap);
    std::vector<double> before, after;
    for (int i = 0; i < 3; ++i)
    {
        if (i > 0)
            pumpUntil ([&] { return juce::Time::getMillisecondCounterHiRes() - after.back() >= 450.0; }, 2000);
        mouse (at, false);
        mouse (at, true);
        pumpMessages (30);
        before.push_back (juce::Time::getMillisecondCounterHiRes());
        mouse (at, false);
        after.push_back (juce::Time::getMillisecondCounterHiRes());
    }
    const double slowest = std::round (60000.0 / ((after.back() - before.front()) / 2.0));
    const double fastest = std::round (60000.0 / ((before.back() - after.front()) / 2.0));
    ASSERT_FALSE (dragged - 1.0 >= slowest && dragged - 1.0 <= fastest) << "the tempo before tapping is another";
    EXPECT_GE (transport.getTempo(), slowest);
    EXPECT_LE (transport.getTempo(), fastest);
}

TEST_F (StripWindow, TempoSoundAndPatternSurviveARestart)
{
    openWindow();
    typeTempo ("97\n");
    click (find ("preview_on"));
    EXPECT_FALSE (window->getHost().getVoice().isEnabled());
    auto& volume = find<juce::Slider> ("preview_volume");
    click (find ("preview_on"));
    EXPECT_TRUE (volume.isEnabled());
    drag (volume, {-1000.0f, 0.0f});
    const float quiet = window->getHost().getVoice().getVolume();
    EXPECT_LT (quiet, 0.2f);
    click (find ("preview_on"));
    const int velocity = trellix::ids::stepParameterIndex (5, trellix::ids::kindVelo);
    window->getHost().getProcessor().setParameterByIndex (velocity, 0.25f);
    closeWindow();

    openWindow();
    auto& host = window->getHost();
    EXPECT_EQ (host.getTransport().getTempo(), 97.0);
    EXPECT_FALSE (host.getTransport().isPlaying()) << "starts stopped";
    EXPECT_FALSE (host.getVoice().isEnabled());
    EXPECT_NEAR (host.getVoice().getVolume(), quiet, 1e-6);
    EXPECT_NEAR (host.getProcessor().getValueByIndex (velocity), 0.25f, 1e-6);
    // And the strip shows them.
    EXPECT_EQ (find<TempoDisplay> ("transport_tempo").getText(), "97");
    EXPECT_FALSE (find<juce::Button> ("preview_on").getToggleState());
}

TEST_F (StripWindow, WithoutAnAudioDeviceItOpensAndSaysSo)
{
    openWindow (false);
    auto& status = find<juce::Label> ("audio_status");
    EXPECT_TRUE (pumpUntil ([&] { return status.getText() == "No audio device"; }, 2000)) << status.getText();
    click (find ("transport_play"));
    pumpMessages (300);
    EXPECT_EQ (window->getHost().getAudioCallback().getSamplesProcessed(), 0);
    EXPECT_TRUE (litSteps().empty()) << "nothing plays";
}

TEST_F (StripWindow, ShowsTheDeviceInUse)
{
    openWindow();
    auto& status = find<juce::Label> ("audio_status");
    EXPECT_TRUE (pumpUntil ([&] { return status.getText().startsWith ("Test"); }, 2000)) << status.getText();
    EXPECT_TRUE (status.getText().contains ("48 kHz")) << status.getText();
}
// With the transport stopped and Key Mode on Trigger, a key on the keyboard picked in the
// strip runs the pattern, and letting it go stops it.
TEST_F (StripWindow, AKeyboardPickedInTheStripPlaysWithTheTransportStopped)
{
    keyboards.plug ("Keys A", "20:0");
    keyboards.plug ("Keys B", "24:0");
    openWindow();
    auto* mode = window->getHost().getProcessor().parameters->getParameter (trellix::ids::keyMode);
    mode->setValue (mode->convertTo0to1 (2.0f));

    auto& menu = find<juce::ComboBox> ("midi_input");
    EXPECT_EQ (menu.getText(), "No MIDI input");
    EXPECT_TRUE (keyboards.opened().isEmpty());
    pick (menu, "Keys B");
    EXPECT_EQ (keyboards.openDevice(), "24:0");
    EXPECT_EQ (menu.getText(), "Keys B");

    ASSERT_TRUE (keyboards.play (juce::MidiMessage::noteOn (1, 60, (juce::uint8)100)));
    EXPECT_TRUE (stepsMove()) << "the key did not start the pattern";
    EXPECT_FALSE (window->getHost().getTransport().isPlaying());
    EXPECT_GE (device->noteOns().size(), 3u);

    keyboards.play (juce::MidiMessage::noteOff (1, 60));
    EXPECT_TRUE (pumpUntil ([&] { return litSteps().empty(); }, 3000)) << "letting the key go stops the pattern";
    const auto played = device->noteOns().size();
    pumpMessages (400); // more than a step at 120 BPM
    EXPECT_EQ (device->noteOns().size(), played);
}

// The keyboard is found again by its name, whatever number the system gives it; one that is
// missing is named as such and opens by itself when it is plugged in, and one unplugged while
// in use is let go.
TEST_F (StripWindow, TheKeyboardIsRememberedByNameAndFollowedWhenUnpluggedOrBack)
{
    keyboards.plug ("Keys B", "24:0");
    openWindow();
    pick (find<juce::ComboBox> ("midi_input"), "Keys B");
    ASSERT_EQ (keyboards.openDevice(), "24:0");
    closeWindow();

    // Replugged: another device has its number now.
    keyboards.unplugAll();
    keyboards.plug ("Keys A", "24:0");
    keyboards.plug ("Keys B", "28:0");
    openWindow();
    EXPECT_EQ (keyboards.openDevice(), "28:0");
    EXPECT_EQ (find<juce::ComboBox> ("midi_input").getText(), "Keys B");
    closeWindow();

    // Missing at the start: named, nothing opened; plugged in, it opens by itself.
    keyboards.unplugAll();
    keyboards.plug ("Keys A", "24:0");
    openWindow();
    auto& menu = find<juce::ComboBox> ("midi_input");
    EXPECT_TRUE (keyboards.openDevice().isEmpty());
    EXPECT_TRUE (pumpUntil ([&] { return menu.getText() == "Keys B (not found)"; }, 2000)) << menu.getText();
    keyboards.plug ("Keys B", "32:0");
    EXPECT_TRUE (pumpUntil ([&] { return keyboards.openDevice() == "32:0" && menu.getText() == "Keys B"; }, 6000)) << menu.getText();

    // Unplugged while in use.
    keyboards.unplugAll();
    EXPECT_TRUE (pumpUntil ([&] { return keyboards.openDevice().isEmpty() && menu.getText() == "Keys B (not found)"; }, 6000)) << menu.getText();

    // No input chosen: nothing opens at the next start.
    pick (menu, "No MIDI input");
    EXPECT_EQ (menu.getText(), "No MIDI input");
    closeWindow();
    keyboards.plug ("Keys B", "32:0");
    const int openedBefore = keyboards.opened().size();
    openWindow();
    EXPECT_EQ (keyboards.opened().size(), openedBefore);
    EXPECT_EQ (find<juce::ComboBox> ("midi_input").getText(), "No MIDI input");
}
} // namespace
