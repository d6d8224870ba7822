// Where the controls of the row control panel, the set-all panel, the settings page and the
// MIDI page sit in the mode panel of an editor at its default size, 1126 x 432 (the mode
// panel is 1126 x 389 there). Each rectangle is in its parent's coordinates. At every size
// the layout holds together: children inside their parents, no overlaps, rows lined up.
#include "PanelTestSupport.h"

#include "panels/Trellix_GuiElement_Row1Unit.h"
#include "panels/Trellix_MidiSettingPanel.h"
#include "panels/Trellix_PanelMenu.h"
#include "panels/Trellix_Row1PanelMain.h"
#include "panels/Trellix_RowControlPanel.h"
#include "panels/Trellix_SeqDirPanel.h"
#include "panels/Trellix_SeqRowSettingPanelUnit.h"
#include "panels/Trellix_SeqRowSettingsPanel.h"
#include "panels/Trellix_SetAllVeloGateProbPanel.h"
#include "panels/Trellix_free_ModePanel.h"

using namespace trellix::test;

namespace
{
struct Placed
{
    const char* what;
    juce::Component* component;
    juce::Rectangle<int> expected;
};

void expectPlaced (std::initializer_list<Placed> table)
{
    for (const auto& p : table)
    {
        if (p.component == nullptr)
        {
            ADD_FAILURE() << p.what << " not found";
            continue;
        }
        EXPECT_EQ (p.component->getBounds(), p.expected) << p.what;
    }
}

// Controls laid over others on purpose: the slider under each selector's buttons, which
// takes the drags, and the number boxes' drag knobs, larger than the box they drive.
bool isOverlayByDesign (juce::Component& c)
{
    for (const char* id : {"multiButtonSlider", "setalltarget", "ctrlknob", "setallknob"})
        if (c.getComponentID() == id || c.getName() == id)
            return true;
    return false;
}

// What breaks the layout below `parent`, at any depth: a visible child reaching outside its
// parent, or two visible siblings overlapping. Proportional positions are rounded to whole
// pixels, so neighbours may share one pixel; anything more is a fault. The framework's own
// tab bar is left to the framework.
juce::StringArray layoutFaults (juce::Component& parent, const juce::String& path = "mode panel")
{
    juce::StringArray faults;
    const auto nameOf = [] (juce::Component& c)
    {
        auto name = c.getComponentID().isNotEmpty() ? c.getComponentID() : c.getName();
        if (auto* label = dynamic_cast<juce::Label*> (&c))
            name << " \"" << label->getText() << "\"";
        return name.isNotEmpty() ? name : juce::String (typeid (c).name());
    };

    std::vector<juce::Component*> shown;
    for (auto* child : parent.getChildren())
        if (child->isVisible() && !child->getBounds().isEmpty() && !isOverlayByDesign (*child)
            && dynamic_cast<juce::TabbedButtonBar*> (child) == nullptr)
            shown.push_back (child);

    for (size_t i = 0; i < shown.size(); ++i)
    {
        auto& child = *shown[i];
        const auto here = path + " / " + nameOf (child);
        if (!parent.getLocalBounds().expanded (1).contains (child.getBounds()))
            faults.add (here + " " + child.getBounds().toString() + " outside " + parent.getLocalBounds().toString());
        for (size_t j = i + 1; j < shown.size(); ++j)
            if (child.getBounds().reduced (1).intersects (shown[j]->getBounds().reduced (1)))
                faults.add (here + " " + child.getBounds().toString() + " overlaps " + nameOf (*shown[j]) + " " +
                            shown[j]->getBounds().toString());
        faults.addArray (layoutFaults (child, here));
    }
    return faults;
}

// The child label of `parent` showing `text` (other children may come and go).
juce::Component* labelShowing (juce::Component& parent, const juce::String& text)
{
    for (auto* child : parent.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child); label != nullptr && label->getText() == text)
            return label;
    return nullptr;
}
} // namespace

class LayoutTest : public ModePanelFixture
{
protected:
    juce::Component& page (int index) { return *panel->getTabs().getTabContentComponent (index); }
};

TEST_F (LayoutTest, RowControlPanelAndSetAllPanel)
{
    auto& row1 = panel->getRow1Panel();
    ASSERT_EQ (row1.getBounds(), juce::Rectangle<int> (5, 2, 1116, 250));

    auto& controls = row1.getRowControlPanel();
    auto& direction = controls.getDirectionSelector();
    auto& setAll = row1.getSetAllPanel();
    expectPlaced ({
        {"row control panel", &controls, {3, 32, 204, 125}},
        {"direction selector", &direction, {6, 1, 192, 28}},
        {"direction slider", &direction.getSlider(), {0, 0, 192, 28}},
        {"speed menu", &controls.getMenu (Trellix_PanelMenu::speed), {8, 41, 188, 19}},
        {"step size menu", &controls.getMenu (Trellix_PanelMenu::stepSize), {8, 70, 188, 19}},
        {"start step menu", &controls.getMenu (Trellix_PanelMenu::startStep), {8, 99, 188, 19}},
        {"speed combo box", &controls.getMenu (Trellix_PanelMenu::speed).getMenu(), {94, 0, 94, 19}},
        {"set-all panel", &setAll, {18, 221, 177, 21}},
        {"set-all target selector", &setAll.getTargetSelector(), {0, 0, 110, 21}},
        {"set-all number box", &setAll.getNumberBox(), {115, 0, 62, 21}},
    });

    // Six direction buttons over the selector's inner area: 31 pixels each, the last one
    // taking what is left.
    for (int i = 0; i < Trellix_SeqDirPanel::numDirections; ++i)
        EXPECT_EQ (direction.getButton (i).getBounds(), juce::Rectangle<int> (1 + 31 * i, 1, i < 5 ? 31 : 35, 26)) << "button " << i;
}

TEST_F (LayoutTest, SettingsUnit)
{
    // The tabbed area (tab bar 23 pixels deep) places the pages inside its outline.
    ASSERT_EQ (panel->getTabs().getBounds(), juce::Rectangle<int> (5, 253, 1116, 126));
    ASSERT_EQ (page (0).getBounds(), juce::Rectangle<int> (1, 1, 1114, 102));

    auto& unit = dynamic_cast<Trellix_SeqRowSettingsPanel&> (page (0)).getRow1Unit();
    expectPlaced ({
        {"settings unit", &unit, {1, 1, 444, 100}},
        {"caption", labelShowing (unit, "SEQ1"), {4, 3, 41, 23}},
        {"knob range knob", &unit.getKnobRangeKnob(), {62, 18, 49, 49}},
        {"global octave knob", &unit.getGoctKnob(), {135, 18, 49, 49}},
        {"transpose knob", &unit.getTransposeKnob(), {208, 18, 49, 49}},
        {"knob range label", labelShowing (unit, "Knob Range"), {55, 67, 62, 24}},
        {"global octave label", labelShowing (unit, "Goct"), {128, 67, 62, 24}},
        {"transpose label", labelShowing (unit, "TP"), {201, 67, 62, 24}},
        {"keyboard", &unit.getKeyboard(), {289, 26, 141, 38}},
        {"root / scale label", labelShowing (unit, "Root / Scale"), {289, 0, 141, 26}},
        {"root menu", &unit.getRootMenu(), {290, 69, 41, 21}},
        {"scale menu", &unit.getScaleMenu(), {335, 69, 94, 21}},
    });
}

TEST_F (LayoutTest, MidiPage)
{
    panel->getTabs().setCurrentTabIndex (1);
    ASSERT_EQ (page (1).getBounds(), juce::Rectangle<int> (1, 1, 1114, 102));

    auto& midi = dynamic_cast<Trellix_MidiSettingPanel&> (page (1));
    expectPlaced ({
        {"caption", labelShowing (midi, "Midi"), {9, 4, 50, 24}},
        {"channel knob", &midi.getChannelKnob(), {78, 7, 59, 59}},
        {"Out CH label", labelShowing (midi, "Out CH"), {78, 68, 59, 20}},
    });
}

// The pattern slots' settings in the free room of both pages: "Switch At" and "Chain" right
// of the song settings, "Pattern Keys" right of the keyboard settings.
TEST_F (LayoutTest, PatternSettings)
{
    auto& pattern = dynamic_cast<Trellix_SeqRowSettingsPanel&> (page (0)).getPatternUnit();
    expectPlaced ({
        {"pattern unit", &pattern, {809, 1, 302, 100}},
        {"Switch At label", labelShowing (pattern, "Switch At"), {0, 30, 107, 24}},
        {"Switch At menu", &pattern.getSwitchAtMenu(), {0, 69, 107, 21}},
        {"Chain label", labelShowing (pattern, "Chain"), {131, 30, 62, 24}},
        {"Chain menu", &pattern.getChainMenu(), {131, 69, 62, 21}},
    });

    panel->getTabs().setCurrentTabIndex (1);
    auto& keys = dynamic_cast<Trellix_MidiSettingPanel&> (page (1)).getPatternKeysUnit();
    expectPlaced ({
        {"pattern keys unit", &keys, {780, 0, 100, 102}},
        {"Pattern Keys label", labelShowing (keys, "Pattern Keys"), {0, 10, 100, 24}},
        {"Pattern Keys knob", &keys.getKnob(), {0, 34, 59, 59}},
        {"Pattern Keys display", &keys.getDisplay(), {64, 40, 36, 22}},
    });
}

// At the smallest, the default and a large editor size (0.4, 1 and 2 times the default mode
// panel): on both pages every control lies inside its parent and none overlaps another, and
// the controls that form a row or a column stay lined up.
TEST_F (LayoutTest, HoldsTogetherAtEverySize)
{
    for (const auto& [w, h] : {std::pair{450, 155}, {1126, 389}, {2252, 778}})
    {
        SCOPED_TRACE (juce::String (w) + " x " + juce::String (h));
        panel->setSize (w, h);
        for (int tab : {0, 1})
        {
            panel->getTabs().setCurrentTabIndex (tab);
            const auto faults = layoutFaults (*panel);
            EXPECT_TRUE (faults.isEmpty()) << "page " << tab << ":\n" << faults.joinIntoString ("\n");
        }

        // Lined up: each group shares one edge and one size.
        const auto sameRow = [] (std::initializer_list<juce::Component*> row)
        {
            for (auto* c : row)
            {
                EXPECT_EQ (c->getY(), (*row.begin())->getY()) << c->getName();
                EXPECT_EQ (c->getHeight(), (*row.begin())->getHeight()) << c->getName();
            }
        };
        const auto sameColumn = [] (std::initializer_list<juce::Component*> column)
        {
            for (auto* c : column)
            {
                EXPECT_EQ (c->getX(), (*column.begin())->getX()) << c->getName();
                EXPECT_EQ (c->getWidth(), (*column.begin())->getWidth()) << c->getName();
            }
        };

        auto& controls = panel->getRow1Panel().getRowControlPanel();
        auto& direction = controls.getDirectionSelector();
        std::vector<juce::Component*> buttons;
        for (int i = 0; i < Trellix_SeqDirPanel::numDirections; ++i)
            buttons.push_back (&direction.getButton (i));
        for (auto* b : buttons)
        {
            EXPECT_EQ (b->getY(), buttons[0]->getY());
            EXPECT_EQ (b->getHeight(), buttons[0]->getHeight());
        }
        auto& row = panel->getRow1Panel().getRowUnit();
        for (int i = 1; i < Trellix_GuiElement_Row1Unit::numSteps; ++i)
        {
            EXPECT_EQ (row.getColumn (i).getY(), row.getColumn (0).getY()) << "step column " << i;
            EXPECT_EQ (row.getColumn (i).getHeight(), row.getColumn (0).getHeight()) << "step column " << i;
            EXPECT_NEAR (row.getColumn (i).getWidth(), row.getColumn (0).getWidth(), 1) << "step column " << i;
        }
        sameColumn ({&controls.getMenu (Trellix_PanelMenu::speed), &controls.getMenu (Trellix_PanelMenu::stepSize),
                     &controls.getMenu (Trellix_PanelMenu::startStep)});

        auto& unit = dynamic_cast<Trellix_SeqRowSettingsPanel&> (page (0)).getRow1Unit();
        sameRow ({&unit.getKnobRangeKnob(), &unit.getGoctKnob(), &unit.getTransposeKnob()});
        sameRow ({labelShowing (unit, "Knob Range"), labelShowing (unit, "Goct"), labelShowing (unit, "TP")});
        sameRow ({&unit.getRootMenu(), &unit.getScaleMenu()});

        // The pattern settings on the rows of their neighbours, in the page's coordinates.
        auto& settings = dynamic_cast<Trellix_SeqRowSettingsPanel&> (page (0));
        auto& pattern = settings.getPatternUnit();
        const auto onPage = [] (juce::Component& page, juce::Component& c) { return page.getLocalArea (&c, c.getLocalBounds()); };
        for (auto* menu : {&pattern.getSwitchAtMenu(), &pattern.getChainMenu()})
        {
            EXPECT_EQ (onPage (settings, *menu).getY(), onPage (settings, unit.getRootMenu()).getY());
            EXPECT_EQ (onPage (settings, *menu).getHeight(), onPage (settings, unit.getRootMenu()).getHeight());
        }
        auto& midi = dynamic_cast<Trellix_MidiSettingPanel&> (page (1));
        auto& keyboard = midi.getKeyboardUnit();
        auto& keys = midi.getPatternKeysUnit();
        const auto keyRef = onPage (midi, *labelShowing (keyboard, "Key Ref"));
        EXPECT_EQ (onPage (midi, *labelShowing (keys, "Pattern Keys")).getY(), keyRef.getY());
        EXPECT_EQ (onPage (midi, keys.getKnob()), onPage (midi, keyboard.getReferenceKnob()).withX (onPage (midi, keys.getKnob()).getX()));
        EXPECT_EQ (onPage (midi, keys.getDisplay()).getY(), onPage (midi, keyboard.getReferenceDisplay()).getY());
    }
}
