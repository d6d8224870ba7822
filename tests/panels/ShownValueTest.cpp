// What the menus, selectors and note displays show is what the engine plays, also for the
// fractional values a host may leave a parameter at.
#include "PanelTestSupport.h"

#include "engine/ParameterIds.h"
#include "panels/Trellix_GuiElement_KnobUnit.h"
#include "panels/Trellix_GuiElement_MultiButton.h"
#include "panels/Trellix_PanelMenu.h"
#include "panels/Trellix_PatternKeysSettingUnit.h"
#include "panels/Trellix_PatternSettingUnit.h"
#include "panels/Trellix_SeqDirPanel.h"
#include "panels/Trellix_SeqRowSettingPanelUnit.h"
#include "panels/Trellix_SwingSettingUnit.h"
#include "support/ProcessorDriver.h"

#include <set>

using namespace trellix::test;
namespace ids = trellix::ids;

namespace
{
std::set<int> pressedKeys (Trellix_SeqRowSettingPanelUnit& unit)
{
    std::set<int> keys;
    for (int note = 0; note < 12; ++note)
        if (unit.getKeyboardState().isNoteOn (1, note))
            keys.insert (note);
    return keys;
}

int litDirection (Trellix_SeqDirPanel& panel)
{
    int lit = -1;
    for (int i = 0; i < Trellix_SeqDirPanel::numDirections; ++i)
        if (panel.getButton (i).getToggleState())
            lit = lit < 0 ? i : -2;
    return lit;
}

// The cell of the octave selector drawn filled (0, 1 or 2), read off its picture: the
// selected cell is filled in light grey, the others are only outlined on the dark ground.
int filledOctaveCell (Trellix_GuiElement_MultiButton& selector)
{
    const auto image = renderOf (selector);
    const int w = selector.getWidth(), y = selector.getHeight() / 2;
    int filled = -1;
    for (int cell = 0; cell < 3; ++cell)
    {
        const int x = cell == 0 ? 4 : cell == 1 ? w / 2 : w - 5;
        if (image.getPixelAt (x, y).getBrightness() > 0.5f)
            filled = filled < 0 ? cell : -2;
    }
    return filled;
}
} // namespace

using ShownValueTest = PanelTest;

// The engine truncates: a host's 1.6 on the speed plays 1/16, 0.6 on the root plays C.
TEST_F (ShownValueTest, MenusAndSelectorsShowTheSettingThatPlaysForFractionalHostValues)
{
    Trellix_PanelMenu speed ("Speed", Trellix_PanelMenu::speed, tree());
    Trellix_PanelMenu stepSize ("Step Size", Trellix_PanelMenu::stepSize, tree());
    Trellix_PanelMenu startStep ("Start Step", Trellix_PanelMenu::startStep, tree());
    Trellix_SeqRowSettingPanelUnit settings (tree(), 0);
    settings.setSize (440, 110);
    Trellix_SeqDirPanel direction (tree(), 1);
    direction.setSize (200, 30);
    Trellix_GuiElement_MultiButton octave (3, tree());
    octave.setSize (48, 18);
    Trellix_SwingSettingUnit swing (tree());
    auto& swingGrid = swing.getGridMenu();
    Trellix_PatternSettingUnit pattern (tree());
    Trellix_PatternKeysSettingUnit patternKeys (tree());

    auto& engine = processor.getEngine();
    auto& order = engine.getStepOrder();
    auto& switcher = engine.getSlotSwitcher();

    struct Case
    {
        const char* id;
        float hostValue;
        std::function<bool()> showsWhatPlays;
    };
    // Each case changes what is shown, so a display that does not follow cannot pass.
    const Case cases[] = {
        {ids::seqSpeed, 2.99f, [&] { return speed.getMenu().getText() == "1/8" && engine.getSpeed() == 2; }},
        {ids::seqSpeed, 1.6f, [&] { return speed.getMenu().getText() == "1/16" && engine.getSpeed() == 1; }},
        {ids::seqStepSize, 13.6f, [&] { return stepSize.getMenu().getText() == "15 Step" && order.getSize() == 15; }},
        {ids::seqStartStep, 2.7f, [&] { return startStep.getMenu().getText() == "3" && order.getStart() == 2; }},
        {ids::scale, 1.6f, [&] { return settings.getScaleMenu().getText() == "Major" && engine.getNoteRowData().getScale() == 1; }},
        {ids::root, 9.7f, [&] { return settings.getRootMenu().getText() == "A" && pressedKeys (settings) == std::set<int>{1, 2, 4, 6, 8, 9, 11}; }},
        // Root 0.6 plays C: the keyboard lights C major, not C# major.
        {ids::root, 0.6f, [&] { return settings.getRootMenu().getText() == "C" && pressedKeys (settings) == std::set<int>{0, 2, 4, 5, 7, 9, 11}; }},
        // The top of the scale range plays the last table.
        {ids::scale, 22.0f, [&] { return settings.getScaleMenu().getText() == "Octatonic h-w" && engine.getNoteRowData().getScale() == 21; }},
        {ids::seqDirection, 1.6f, [&] { return litDirection (direction) == 1 && order.getDirection() == 1; }},
        {ids::seqDirection, 0.6f, [&] { return litDirection (direction) == 0 && order.getDirection() == 0; }},
        {ids::seqDirection, 4.5f, [&] { return litDirection (direction) == 4 && order.getDirection() == 4; }},
        {"grid3_row1_step3oct", 0.6f, [&] { return filledOctaveCell (octave) == 0; }},
        {"grid3_row1_step3oct", 2.5f, [&] { return filledOctaveCell (octave) == 2; }},
        {"grid3_row1_step3oct", 1.6f, [&] { return filledOctaveCell (octave) == 1; }},
        {ids::swingTimeSig, 1.6f, [&] { return swingGrid.getText() == "1/8" && engine.getSwingGrid() == 1; }},
        {ids::swingTimeSig, 2.7f, [&] { return swingGrid.getText() == "1/16" && engine.getSwingGrid() == 2; }},
        {ids::switchAt, 0.7f, [&] { return pattern.getSwitchAtMenu().getText() == "Next Step" && switcher.getSwitchAt() == 0; }},
        {ids::chain, 1.6f, [&] { return pattern.getChainMenu().getText() == "A-B" && switcher.getChain() == 1; }},
        {ids::patternKeys, 61.6f, [&] { return patternKeys.getDisplay().getText() == "C5" && engine.getPatternKeyNote() == 60; }},
        {ids::patternKeys, 0.7f, [&] { return patternKeys.getDisplay().getText() == "Off" && engine.getPatternKeyNote() == -1; }},
    };

    for (const auto& c : cases)
    {
        setFromHost (c.id, c.hostValue);
        EXPECT_TRUE (pumpUntil (c.showsWhatPlays, 1500)) << c.id << " at " << c.hostValue;
        // Showing a value writes nothing back.
        EXPECT_FLOAT_EQ (valueOf (c.id), c.hostValue) << c.id;
    }
}

// The note display names the note the step sends, whatever moves: each change below moves
// one of the inputs of the note (several by fractional host values), and one tick of the
// display's 100 ms timer brings the name in line with what the engine then sends.
TEST_F (ShownValueTest, NoteDisplayNamesTheNoteTheEngineSends)
{
    Trellix_GuiElement_KnobUnit unit (1, tree(), &processor.knobRangeSteps);
    unit.setSize (60, 135);
    ProcessorDriver driver (processor);
    double ppq = 0.0;

    // The note-on of step 1, played from a fresh start of the transport.
    auto sentNote = [&]
    {
        driver.stop (2, 512);
        driver.messages.clear();
        driver.play (512, 512, ppq);
        const auto ons = driver.noteOns();
        return ons.empty() ? -1 : ons.front().message.getNoteNumber();
    };
    auto shownNote = [&]
    {
        unit.timerCallback();
        unit.handleUpdateNowIfNeeded();
        return unit.getNoteDisplay().getText();
    };

    // Each change with the note it leaves step 1 sending, worked out by hand from the knob,
    // octave, range, global octave, transpose, root and scale tables.
    struct Change
    {
        juce::String id;
        float value;
        int note;
    };
    const Change changes[] = {
        {"grid3_row1_step1note", 0.5f, 42},       // half way over one octave: F#
        {ids::scale, 2.0f, 41},                   // C natural minor: F
        {ids::root, 0.6f, 41},                    // still C
        {ids::scale, 1.6f, 41},                   // major
        {ids::knobRange, 2.7f, 53},               // three octaves
        {"grid3_row1_step1oct", 1.5f, 60},        // six semitones up
        {ids::globalOctave, 2.9f, 60},            // still no shift
        {ids::globalOctave, 4.0f, 84},            // two octaves up
        {ids::transpose, 13.5f, 85},              // one semitone up
        {"grid3_row1_step1note", 0.93f, 99},      // the knob
        {ids::root, 7.0f, 106},                   // G
        {ids::scale, 22.0f, 107},                 // the last table
        {ids::globalOctave, 0.0f, 59},            // two octaves down
        {ids::transpose, 0.0f, 46},               // an octave down
        {"grid3_row1_step1oct", 0.0f, 28},        // and another
        {"grid3_row1_step1note", 0.0f, 0},        // the bottom: clamped at 0
        {"grid3_row1_step1note", 1.0f, 31},       // and everything up
        {ids::transpose, 24.0f, 55},
        {ids::globalOctave, 4.0f, 103},
        {"grid3_row1_step1oct", 3.0f, 127},       // to the top: clamped at 127
    };

    for (const auto& c : changes)
    {
        setFromHost (c.id, c.value);
        EXPECT_EQ (sentNote(), c.note) << c.id << " = " << c.value;
        EXPECT_EQ (shownNote(), juce::String (c.note)) << c.id << " = " << c.value;
    }
}

// A key held on a keyboard (Key Mode "Transpose") shifts the notes that play: the step's
// note display names the note the engine sends with the key held, and the scale keyboard
// lights the scale the notes play in (moved by a chromatic key; a key counted in the scale's
// degrees keeps the scale). Letting the key go brings both back.
TEST_F (ShownValueTest, NoteDisplayAndScaleKeyboardFollowTheKeyHeld)
{
    const auto* key = &processor.getEngine().getNoteRowData().getKeyInEffect();
    Trellix_GuiElement_KnobUnit unit (1, tree(), &processor.knobRangeSteps);
    unit.setSize (60, 135);
    unit.attachKeyInEffect (key);
    Trellix_SeqRowSettingPanelUnit settings (tree(), 0);
    settings.setSize (400, 200);
    settings.attachKeyInEffect (key);

    ProcessorDriver driver (processor);
    driver.head.info.setBpm (120.0);
    auto shown = [&]
    {
        unit.timerCallback();
        unit.handleUpdateNowIfNeeded();
        settings.timerCallback();
        settings.handleUpdateNowIfNeeded();
        return unit.getNoteDisplay().getText().getIntValue();
    };
    // One block from the transport's start with `message` at its first sample, which is
    // where step 1 begins: the note-on step 1 sends.
    auto playFromStartWith = [&] (const juce::MidiMessage& message)
    {
        driver.head.info.setIsPlaying (false);
        driver.runBlock (512);
        driver.head.info.setIsPlaying (true);
        driver.head.info.setPpqPosition (0.0);
        driver.messages.clear();
        juce::MidiBuffer incoming;
        incoming.addEvent (message, 0);
        driver.runBlock (512, &incoming);
        const auto ons = driver.noteOns();
        return ons.empty() ? -1 : ons.front().message.getNoteNumber();
    };

    setFromHost ("grid3_row1_step1note", 0.5f);
    setFromHost (ids::scale, 1.0f); // C major: step 1 plays F (41)
    setFromHost (ids::keyMode, 1.0f);
    const std::set<int> cMajor{0, 2, 4, 5, 7, 9, 11};

    const struct
    {
        const char* name;
        float interval;
        int key, reference, note;
        std::set<int> lit;
    } cases[] = {
        {"D over C, chromatic: two semitones up", 0.0f, 62, 60, 43, {2, 4, 6, 7, 9, 11, 1}},
        {"G below C, chromatic: five semitones down", 0.0f, 55, 60, 36, {7, 9, 11, 0, 2, 4, 6}},
        {"E over C, in scale: two degrees up", 1.0f, 64, 60, 45, cMajor},
        {"C over A, in scale: two degrees up", 1.0f, 72, 69, 45, cMajor},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        setFromHost (ids::keyTranspose, c.interval);
        setFromHost (ids::keyReference, (float)c.reference);
        EXPECT_EQ (shown(), 41);

        const int sent = playFromStartWith (juce::MidiMessage::noteOn (1, c.key, (juce::uint8)100));
        EXPECT_EQ (sent, c.note);
        EXPECT_EQ (shown(), sent);
        EXPECT_EQ (pressedKeys (settings), c.lit);

        EXPECT_EQ (playFromStartWith (juce::MidiMessage::noteOff (1, c.key)), 41);
        EXPECT_EQ (shown(), 41);
        EXPECT_EQ (pressedKeys (settings), cMajor);
    }
}
