#pragma once

// What the panel tests share: a processor whose parameter tree the panels bind to, a
// listener that records what a panel reports to the editor, and a real desktop window
// (under Xvfb in CI) through which the tests send mouse events the way a user would.

#include "lookandfeel/RenderHelpers.h"
#include "panels/Trellix_GuiElement_Row1Unit.h"
#include "panels/Trellix_MidiSettingPanel.h"
#include "panels/Trellix_SeqRowSettingsPanel.h"
#include "panels/Trellix_free_ModePanel.h"
#include "plugin/TrellixAudioProcessor.h"
#include "support/MessagePump.h"
#include "support/PopupMenuClicks.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace trellix::test
{
// Stands in for the editor: records every button click and slider change it is told about.
class RecordingListener : public juce::Button::Listener, public juce::Slider::Listener
{
public:
    struct SliderChange
    {
        juce::String componentID;
        double value;
    };

    void buttonClicked (juce::Button* b) override { clicks.add (b->getComponentID()); }
    void sliderValueChanged (juce::Slider* s) override { sliderChanges.push_back ({s->getComponentID(), s->getValue()}); }

    juce::StringArray clicks;
    std::vector<SliderChange> sliderChanges;
};

// Listens to one parameter: the values it takes and the gestures the host is told about.
class ParameterRecorder : public juce::AudioProcessorParameter::Listener
{
public:
    explicit ParameterRecorder (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~ParameterRecorder() override { parameter.removeListener (this); }

    void parameterValueChanged (int, float newValue) override { values.push_back (newValue); }
    void parameterGestureChanged (int, bool starting) override { (starting ? gestureStarts : gestureEnds)++; }

    juce::AudioProcessorParameter& parameter;
    std::vector<float> values;
    int gestureStarts = 0;
    int gestureEnds = 0;
};

// A window on the desktop holding one component at (0, 0), with a mouse that presses, drags
// and lets go at points given in that component's coordinates. Events go through the
// window's peer exactly as the window system would send them; the pointer is moved there
// too, because hover checks read its real position.
class TestWindow
{
public:
    TestWindow (juce::Component& content, int width, int height)
    {
        window.setOpaque (true);
        window.setBounds (0, 0, width, height);
        window.addAndMakeVisible (content);
        content.setBounds (0, 0, width, height);
        window.addToDesktop (0);
        window.setVisible (true);
        if (auto* peer = window.getPeer())
            pumpUntil ([peer, width, height] { return peer->contains ({width / 2, height / 2}, true); }, 3000);
    }

    ~TestWindow()
    {
        moveTo ({-50.0f, -50.0f}); // leave, so nothing stays hovered
        window.removeAllChildren();
        window.removeFromDesktop();
    }

    bool isShowing() const { return window.getPeer() != nullptr && window.getPeer()->contains ({1, 1}, true); }

    // Points are in the coordinates of `c` (which must sit inside the window).
    void moveTo (juce::Point<float> p, const juce::Component* c = nullptr) { send (p, c, {}); }
    void press (juce::Point<float> p, const juce::Component* c = nullptr) { send (p, c, leftButton()); }
    void dragTo (juce::Point<float> p, const juce::Component* c = nullptr) { send (p, c, leftButton()); }
    void release (juce::Point<float> p, const juce::Component* c = nullptr) { send (p, c, {}); }

    void click (juce::Point<float> p, const juce::Component* c = nullptr)
    {
        moveTo (p, c);
        press (p, c);
        release (p, c);
    }

    // A press, several small moves and a release.
    void drag (juce::Point<float> from, juce::Point<float> to, const juce::Component* c = nullptr, int moves = 8)
    {
        moveTo (from, c);
        press (from, c);
        for (int i = 1; i <= moves; ++i)
            dragTo (from + (to - from) * ((float)i / (float)moves), c);
        release (to, c);
    }

    void doubleClick (juce::Point<float> p, const juce::Component* c = nullptr)
    {
        click (p, c);
        click (p, c);
    }

    juce::Component window;

private:
    static juce::ModifierKeys leftButton() { return juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier); }

    void send (juce::Point<float> p, const juce::Component* c, juce::ModifierKeys mods)
    {
        auto* peer = window.getPeer();
        if (peer == nullptr)
            return;
        const auto inWindow = c != nullptr ? window.getLocalPoint (c, p) : p;
        juce::Desktop::setMousePosition (window.localPointToGlobal (inWindow).roundToInt());
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, inWindow, mods, juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
    }
};

// A processor (for its parameter tree, knob range and current step), with the editor's
// default look-and-feel installed so every font resolves to the embedded faces.
class PanelTest : public LookAndFeelTest
{
protected:
    juce::AudioProcessorValueTreeState& tree() { return *processor.parameters; }
    juce::RangedAudioParameter& parameter (const juce::String& id) { return *processor.parameters->getParameter (id); }

    // The parameter's value in its own units.
    float valueOf (const juce::String& id)
    {
        auto& p = parameter (id);
        return p.convertFrom0to1 (p.getValue());
    }

    // A change made by the host (or any editing tool): it reaches the controls through
    // their attachments.
    void setFromHost (const juce::String& id, float value)
    {
        auto& p = parameter (id);
        p.setValueNotifyingHost (p.convertTo0to1 (value));
    }

    // Skips the test when no display can be opened (a plain run without Xvfb).
    static bool needsDisplay() { return juce::Desktop::getInstance().getDisplays().displays.isEmpty(); }

    TrellixAudioProcessor processor;
};

// The mode panel as the editor holds it, at the editor's default size: bound to the
// processor's parameters, telling a recording editor of its clicks, lighting the step
// `currentStep` names and opening on the page `settingsPage` names (0 the settings, 1 Midi).
class ModePanelFixture : public PanelTest
{
protected:
    static constexpr int panelWidth = 1126;
    static constexpr int panelHeight = 389;

    // With no page, no panel is made until the test calls makePanel().
    explicit ModePanelFixture (std::optional<int> openOnPage = 0)
    {
        if (openOnPage.has_value())
        {
            settingsPage = *openOnPage;
            makePanel();
        }
    }

    // A menu left open by a failed check must not outlive the panel.
    ~ModePanelFixture() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        pumpMessages (50);
    }

    std::unique_ptr<Trellix_free_ModePanel> newPanel()
    {
        return std::make_unique<Trellix_free_ModePanel> (tree(), &currentStep, &editor, &editor, &settingsPage, &processor.knobRangeSteps);
    }

    // A new panel in place of the one there was, laid out at the default size.
    Trellix_free_ModePanel& makePanel()
    {
        panel = newPanel();
        panel->setSize (panelWidth, panelHeight);
        return *panel;
    }

    Trellix_SeqRowSettingsPanel& settingsTab()
    {
        return dynamic_cast<Trellix_SeqRowSettingsPanel&> (*panel->getTabs().getTabContentComponent (0));
    }
    Trellix_MidiSettingPanel& midiTab() { return dynamic_cast<Trellix_MidiSettingPanel&> (*panel->getTabs().getTabContentComponent (1)); }

    std::atomic<int> currentStep{-1}, settingsPage{0};
    RecordingListener editor;
    std::unique_ptr<Trellix_free_ModePanel> panel;
};

// A host automating from its own thread the way hosts do: at the start of every audio block
// (512 samples at 48 kHz, about 10 ms) it writes a burst of values, until it is stopped.
// Writing without pause would flood the message loop with updates faster than any host
// does, and under the thread sanitizer the loop would never catch up.
class AutomatingHost
{
public:
    using Burst = std::function<void (juce::Random&)>;

    AutomatingHost (int seed, Burst burst)
        : writeBurst (std::move (burst)), thread ([this, seed] { run (seed); })
    {
    }

    ~AutomatingHost() { stop(); }

    void stop()
    {
        running = false;
        if (thread.joinable())
            thread.join();
    }

    // A burst writing `writes` parameters of `processor` picked by `pickIndex`, each to a
    // whole step where the parameter has steps (as a host's automation lane does) and to
    // any value where it has none.
    static Burst writing (TrellixAudioProcessor& processor, int writes, std::function<int (juce::Random&)> pickIndex)
    {
        return [&processor, writes, pickIndex] (juce::Random& random)
        {
            for (int i = 0; i < writes; ++i)
            {
                auto* p = processor.getParameterByIndex (pickIndex (random));
                const int steps = p->getNumSteps();
                if (steps <= 1 || steps > 128)
                {
                    p->setValueNotifyingHost (random.nextFloat());
                    continue;
                }
                // Step k as k / (steps - 1), nudged up where single precision brings it back a
                // hair under k: such a value plays (and shows) as the step below, which is not
                // what the tests of this host are about.
                const int k = random.nextInt (steps);
                float normalised = (float)k / (float)(steps - 1);
                while (normalised < 1.0f && p->convertFrom0to1 (normalised) < (float)k)
                    normalised = std::nextafter (normalised, 2.0f);
                p->setValueNotifyingHost (normalised);
            }
        };
    }

private:
    void run (int seed)
    {
        juce::Random random (seed);
        const auto blockDuration = std::chrono::microseconds (512 * 1000000 / 48000);
        auto next = std::chrono::steady_clock::now();
        while (running)
        {
            writeBurst (random);
            next += blockDuration;
            std::this_thread::sleep_until (next);
        }
    }

    Burst writeBurst;
    std::atomic<bool> running{true};
    std::thread thread;
};

// A part of the editor shown while a host automates it from its own thread, three times
// over: once the host stops, `differing` (what the controls show unlike the parameters)
// comes back empty; then the part goes while another host is still writing. `make` builds
// the part afresh, `destroy` deletes it; `settleMs` lets its timers fire while the host writes.
struct ShownWhileTheHostWrites
{
    std::function<juce::Component&()> make;
    std::function<void()> destroy;
    int width, height, settleMs;
    std::function<int (juce::Random&)> pickIndex;
    std::function<juce::StringArray()> differing;
};

inline void showThenDeleteWhileTheHostWrites (TrellixAudioProcessor& processor, const ShownWhileTheHostWrites& part)
{
    for (int round = 0; round < 3; ++round)
    {
        auto& shown = part.make();
        std::unique_ptr<TestWindow> window;
        if (!juce::Desktop::getInstance().getDisplays().displays.isEmpty()) // a display to show it on
            window = std::make_unique<TestWindow> (shown, part.width, part.height);

        {
            AutomatingHost host (round, AutomatingHost::writing (processor, 8, part.pickIndex));
            pumpMessages (part.settleMs);
        }
        EXPECT_TRUE (pumpUntil ([&] { return part.differing().isEmpty(); }, 5000))
            << "round " << round << ": " << part.differing().joinIntoString ("; ");

        AutomatingHost stillWriting (100 + round, AutomatingHost::writing (processor, 8, part.pickIndex));
        pumpMessages (50);
        window.reset();
        part.destroy();
        pumpMessages (30);
    }
}

// What each step's controls show that differs from the step's parameters: the note knob's
// and the octave selector's positions, the number boxes' texts and the tie and mute
// switches. Empty when the row shows exactly what the parameters hold.
inline juce::StringArray stepControlsDifferingFromParameters (Trellix_GuiElement_Row1Unit& row, TrellixAudioProcessor& processor)
{
    juce::StringArray differences;
    auto valueOf = [&processor] (int step, const char* kind)
    {
        auto& p = *processor.parameters->getParameter ("grid3_row1_step" + juce::String (step) + kind);
        return p.convertFrom0to1 (p.getValue());
    };
    auto expectNear = [&differences] (int step, const char* what, double shown, double value)
    {
        if (std::abs (shown - value) > 1.0e-4)
            differences.add ("step " + juce::String (step) + " " + what + " shows " + juce::String (shown) + " for " + juce::String (value));
    };
    auto expectText = [&differences] (int step, const char* what, const juce::String& shown, const juce::String& expected)
    {
        if (shown != expected)
            differences.add ("step " + juce::String (step) + " " + what + " shows " + shown + " instead of " + expected);
    };

    for (int step = 1; step <= Trellix_GuiElement_Row1Unit::numSteps; ++step)
    {
        auto& column = row.getColumn (step - 1);
        auto& behave = column.getBehaveUnit();
        expectNear (step, "note knob", column.getKnobUnit().getKnob().getValue(), valueOf (step, "note"));
        expectNear (step, "octave", behave.getOctaveSelector().getSlider().getValue(), valueOf (step, "oct"));
        const std::pair<int, const char*> boxes[] = {
            {GuiElement_NumbBox::velocity, "velo"}, {GuiElement_NumbBox::gate, "gate"}, {GuiElement_NumbBox::probability, "prob"}};
        for (const auto& [kind, word] : boxes)
            expectText (step, word, behave.getNumbBox (kind).getLabel().getText(), GuiElement_NumbBox::textFor (kind, valueOf (step, word)));
        expectText (step, "tie", behave.getTieButton().getToggleState() ? "on" : "off", valueOf (step, "tie") >= 0.5f ? "on" : "off");
        expectText (step, "mute", behave.getMuteButton().getToggleState() ? "on" : "off", valueOf (step, "mute") >= 0.5f ? "on" : "off");
    }
    return differences;
}

// The first child (at any depth) of `parent` with this component ID.
// Every parameter's value, in index order: what an action must leave alone.
inline std::vector<float> allParameterValues (TrellixAudioProcessor& p)
{
    std::vector<float> values;
    for (int i = 0; i < p.parameterIndexList.size(); ++i)
        values.push_back (p.getValueByIndex (i));
    return values;
}

inline juce::Component* findByID (juce::Component& parent, const juce::String& id)
{
    for (auto* child : parent.getChildren())
    {
        if (child->getComponentID() == id)
            return child;
        if (auto* found = findByID (*child, id))
            return found;
    }
    return nullptr;
}

// The title the accessibility layer reports for a component that is on screen.
inline juce::String accessibleTitle (juce::Component& c)
{
    auto* handler = c.getAccessibilityHandler();
    return handler != nullptr ? handler->getTitle() : juce::String ("<not accessible>");
}

// Paints a component with its children into an opaque image of its size.
inline juce::Image renderOf (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g (image);
    c.paintEntireComponent (g, true);
    return image;
}
} // namespace trellix::test

namespace juce
{
// Rectangles in test messages as "x y width height".
inline void PrintTo (const Rectangle<int>& r, std::ostream* os)
{
    *os << r.toString();
}
} // namespace juce

#define TRELLIX_SKIP_WITHOUT_DISPLAY()                                                                                                     \
    if (needsDisplay())                                                                                                                    \
    GTEST_SKIP() << "needs a display (run under xvfb-run)"
