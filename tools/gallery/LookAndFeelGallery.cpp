// The look-and-feel gallery: every control kind of the plug-in, drawn by its own
// look-and-feel in its states (off and on, under the mouse, pressed, disabled, several
// sizes), on one sheet with a caption under each control, written as a PNG.
//
//     trellix_lnf_gallery <output.png>
//
// Drawing needs no display. The states that a look-and-feel reads from the mouse itself
// (hover frames of knobs and labels, pressed panic and set-all buttons) need a window to
// send mouse events to; with no display those cells say so and show the resting state.
#include "lookandfeel/TRELLIX_CustomLookAndFeel.h"
#include "lookandfeel/Trellix_LookAndFeelSet.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <iostream>
#include <memory>
#include <vector>

namespace juce
{
// JUCE's Linux message loop step; declared here as JUCE's own code does.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
// Fills the sheet and is the default ground of a cell; the tab pages use it as their tab colour.
const juce::Colour sheetColour (0xffd1d1d1);
const juce::Colour darkGround (0xff202020);
// layOut wraps each row before a cell would pass sheetWidth - margin, which is 1224 pixels from
// the left.
constexpr int sheetWidth = 1240;
constexpr int margin = 16;
constexpr int cellGap = 14;
// Taken from the bottom of every cell by drawCell and added to every cell height by layOut.
constexpr int captionHeight = 30;

// away draws the control as it rests. over and down are acted out through the stage window, and
// only when openStage found a display.
enum class Mouse
{
    away,
    over,
    down
};

// Owns its control. bounds stays empty until layOut runs and then covers the control area plus the
// caption strip.
struct Cell
{
    std::unique_ptr<juce::Component> control;
    juce::String caption;
    Mouse mouse = Mouse::away;
    juce::Colour ground = sheetColour;
    juce::Rectangle<int> bounds; // on the sheet, control and caption
};

struct Section
{
    juce::String title;
    std::vector<Cell> cells;
};

// A stand-in for an open popup menu: draws a list of items with the combo-box look-and-feel.
class PopupMenuPreview : public juce::Component
{
public:
    // The fixed height of 196 is more than the 186 that paint uses (eight items of 22, a header of
    // 22 and a separator of 10), so the last 10 pixels show only the background.
    explicit PopupMenuPreview (juce::LookAndFeel& lafToUse) : laf (lafToUse) { setSize (170, 196); }

    void paint (juce::Graphics& g) override
    {
        // Each item of a real menu is a component of its own, so every item is drawn with
        // its area starting at (0, 0).
        g.fillAll (laf.findColour (juce::PopupMenu::backgroundColourId));
        // The top of the next item; every next call moves it down by that item's height.
        int y = 0;
        // The saved state restores the origin and clip after each item. Clipping to the item's
        // height keeps one item from painting over the next.
        auto next = [&] (int height, auto&& drawItem)
        {
            juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (0, y);
            g.reduceClipRegion (0, 0, getWidth(), height);
            drawItem (juce::Rectangle<int> (0, 0, getWidth(), height));
            y += height;
        };
        // Every text item is 22 high; subMenu and shortcut are the only options that change from
        // one call to the next.
        auto item = [&] (const juce::String& text, bool highlighted, bool active, bool ticked, bool subMenu = false,
                         const juce::String& shortcut = {})
        {
            next (22, [&] (juce::Rectangle<int> area)
                  { laf.drawPopupMenuItem (g, area, false, active, highlighted, ticked, subMenu, text, shortcut, nullptr, nullptr); });
        };

        next (22, [&] (juce::Rectangle<int> area) { laf.drawPopupMenuSectionHeader (g, area, "Scales"); });
        item ("Major", false, true, false);
        item ("Minor (highlighted)", true, true, false);
        item ("Dorian (ticked)", false, true, true);
        item ("Inactive", false, false, false);
        item ("Inactive, ticked", false, false, true);
        // A 10-high entry drawn with the separator flag set and no text.
        next (10, [&] (juce::Rectangle<int> area)
              { laf.drawPopupMenuItem (g, area, true, true, false, false, false, {}, {}, nullptr, nullptr); });
        item ("Sub menu", false, true, false, true);
        item ("Save", false, true, false, false, "Ctrl+S");
    }

private:
    juce::LookAndFeel& laf;
};

class Gallery
{
public:
    // The default look-and-feel is installed before any control is made. Clearing the typeface
    // cache makes typefaces cached under the old default be looked up again.
    Gallery()
    {
        juce::LookAndFeel::setDefaultLookAndFeel (&defaultLookAndFeel);
        juce::Typeface::clearTypefaceCache();
        defaultLookAndFeel.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff303030));
        defaultLookAndFeel.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffd5d5d5));
        defaultLookAndFeel.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffcccccc));
        defaultLookAndFeel.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff121212));

        // The colours the step units give the tie/mute look-and-feel.
        set.tieMuteButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffcccccc));
        set.tieMuteButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff121212));

        // Each add call makes one section, so this order is the top-to-bottom order of the
        // sections on the sheet.
        addKnobs();
        addButtons();
        addLabels();
        addMenusAndTabs();
    }

    // The body runs while set and defaultLookAndFeel still exist. Every control and its children
    // are detached first, so no component points at a look-and-feel when those members are
    // destroyed after it. The stage goes and the global default is reset for the same reason.
    ~Gallery()
    {
        for (auto& section : sections)
            for (auto& cell : section.cells)
                detachLookAndFeels (*cell.control);
        sections.clear();
        stage.reset();
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }

    juce::Image draw()
    {
        // Must run before any cell is drawn, since drawCell sends mouse states only when it
        // returned true.
        const bool haveDisplay = openStage();
        // Sets every cell's bounds and returns the sheet height.
        const int height = layOut();
        juce::Image sheet (juce::Image::RGB, sheetWidth, height, true);
        juce::Graphics g (sheet);
        g.fillAll (sheetColour);

        for (auto& section : sections)
        {
            g.setColour (juce::Colour (0xff2a2a2a));
            g.setFont (juce::Font ("Robot Bold", 20.0f, juce::Font::bold));
            // Each section needs at least one cell, because front() is read here. The title sits
            // 28 pixels above the first row, inside the 32 pixels that layOut leaves for it.
            g.drawText (section.title, margin, section.cells.front().bounds.getY() - 28, sheetWidth - 2 * margin, 24,
                        juce::Justification::centredLeft);

            for (auto& cell : section.cells)
                drawCell (g, cell, haveDisplay);
        }

        g.setColour (juce::Colour (0xff565656));
        g.setFont (juce::Font ("Robot Medium", 12.0f, juce::Font::bold));
        // Sits in the 24 pixels that layOut adds below the last section.
        g.drawText (haveDisplay ? "Mouse states sent through a window." : "No display: mouse-read states show the resting state (*).",
                    margin, height - 22, sheetWidth - 2 * margin, 16, juce::Justification::centredLeft);
        return sheet;
    }

private:
    //==============================================================================
    static void detachLookAndFeels (juce::Component& c)
    {
        // Recurses into children, such as a combo box's label or the tab buttons, which received
        // the look-and-feel together with their parent.
        c.setLookAndFeel (nullptr);
        for (auto* child : c.getChildren())
            detachLookAndFeels (*child);
    }

    // The returned reference points into the vector and stays valid only until the next section
    // call; each addX method calls section once and uses the reference right after.
    Section& section (const juce::String& title)
    {
        sections.push_back ({title, {}});
        return sections.back();
    }

    // The cell takes ownership of the control. Mouse and ground default to a resting control on
    // the sheet colour.
    static void add (Section& s, std::unique_ptr<juce::Component> c, const juce::String& caption, Mouse mouse = Mouse::away,
                     juce::Colour ground = sheetColour)
    {
        Cell cell;
        cell.control = std::move (c);
        cell.caption = caption;
        cell.mouse = mouse;
        cell.ground = ground;
        s.cells.push_back (std::move (cell));
    }

    // The name is set because several captions in addKnobs tie the drawn text to it, for example
    // "unknown name: no text". The value is set with dontSendNotification, so nothing reacts to
    // it.
    static std::unique_ptr<juce::Slider> rotary (juce::LookAndFeel& laf, const juce::String& name, double min, double max, double value,
                                                 int w, int h)
    {
        auto s = std::make_unique<juce::Slider> (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
        s->setName (name);
        s->setRange (min, max);
        s->setValue (value, juce::dontSendNotification);
        s->setLookAndFeel (&laf);
        s->setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xff121212));
        s->setSize (w, h);
        return s;
    }

    static std::unique_ptr<juce::TextButton> button (juce::LookAndFeel& laf, const juce::String& text, int w, int h, bool on = false,
                                                     bool enabled = true)
    {
        auto b = std::make_unique<juce::TextButton> (text);
        b->setLookAndFeel (&laf);
        b->setToggleState (on, juce::dontSendNotification);
        b->setEnabled (enabled);
        b->setSize (w, h);
        return b;
    }

    static std::unique_ptr<juce::Label> label (juce::LookAndFeel& laf, const juce::String& text, int w, int h)
    {
        auto l = std::make_unique<juce::Label> ("label", text);
        l->setLookAndFeel (&laf);
        l->setJustificationType (juce::Justification::centred);
        l->setSize (w, h);
        return l;
    }

    //==============================================================================
    void addKnobs()
    {
        auto& s = section ("Knobs and sliders");

        add (s, rotary (set.knob4, "1", 0, 1, 0.0, 56, 70), "Step knob \"1\", min, 56x70");
        add (s, rotary (set.knob4, "8", 0, 1, 0.5, 56, 70), "Step knob \"8\", centre");
        add (s, rotary (set.knob4, "16", 0, 1, 1.0, 80, 100), "Step knob \"16\", max, 80x100");
        add (s, rotary (set.knob4, "3", 0, 1, 0.3, 28, 36), "Step knob, small 28x36");

        add (s, rotary (set.flatNormalKnob, "knobRange", 0, 4, 0, 56, 56), "knobRange 0: 1Oct");
        add (s, rotary (set.flatNormalKnob, "ch", 0, 15, 9, 56, 56), "ch 9: 10");
        add (s, rotary (set.flatNormalKnob, "swing", 0, 1, 0.07, 56, 56), "swing 0.07: 007%");
        // Captions marked with * are states acted out with the mouse; the footer explains what
        // they show when there is no display.
        add (s, rotary (set.flatNormalKnob, "ch", 0, 15, 3, 56, 56), "ch, hovered *", Mouse::over);
        {
            auto k = rotary (set.flatNormalKnob, "ch", 0, 15, 3, 56, 56);
            k->setEnabled (false);
            add (s, std::move (k), "ch, disabled: ring only");
        }
        add (s, rotary (set.flatNormalKnob, "other", 0, 15, 3, 56, 56), "unknown name: no text");
        add (s, rotary (set.flatNormalKnob, "knobRange", 0, 4, 2, 36, 36), "knobRange 2, 36x36");

        add (s, rotary (set.lfoDepthKnob, "goct", 0, 4, 0, 56, 56), "goct 0: -2Oct");
        add (s, rotary (set.lfoDepthKnob, "goct", 0, 4, 2, 56, 56), "goct 2: ----");
        add (s, rotary (set.lfoDepthKnob, "goct", 0, 4, 4, 56, 56), "goct 4: +2Oct");
        add (s, rotary (set.lfoDepthKnob, "tp", 0, 24, 0, 56, 56), "tp 0: -12st");
        add (s, rotary (set.lfoDepthKnob, "tp", 0, 24, 24, 56, 56), "tp 24: +12st");
        add (s, rotary (set.lfoDepthKnob, "tp", 0, 24, 17, 56, 56), "tp, hovered *", Mouse::over);
        {
            auto k = rotary (set.lfoDepthKnob, "tp", 0, 24, 17, 56, 56);
            k->setEnabled (false);
            add (s, std::move (k), "tp, disabled");
        }

        // One cell per position of the 0 to 2 selector, drawn on the dark ground.
        for (int v = 0; v < 3; ++v)
        {
            auto o = std::make_unique<juce::Slider> (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
            o->setRange (0, 2, 1);
            o->setValue (v, juce::dontSendNotification);
            o->setLookAndFeel (&set.octSlider);
            o->setSize (60, 14);
            add (s, std::move (o), "Octave selector " + juce::String (v), Mouse::away, darkGround);
        }
        {
            auto o = std::make_unique<juce::Slider> (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
            o->setRange (0, 2, 1);
            o->setValue (1, juce::dontSendNotification);
            o->setLookAndFeel (&set.octSlider);
            o->setSize (60, 14);
            add (s, std::move (o), "Octave selector, hovered *", Mouse::over, darkGround);
        }
        {
            auto c = std::make_unique<juce::Slider> (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
            c->setLookAndFeel (&set.ctrlSlider);
            c->setSize (60, 20);
            add (s, std::move (c), "Invisible slider (nothing)");
        }

        // Each number box gets fixed background, text and outline colours, so these cells do not
        // depend on the colours of the look-and-feel.
        auto numbBox = [&] (juce::LookAndFeel& laf, const juce::String& text, int w, int h)
        {
            auto l = label (laf, text, w, h);
            l->setColour (juce::Label::backgroundColourId, darkGround);
            l->setColour (juce::Label::textColourId, juce::Colour (0xffdddddd));
            l->setColour (juce::Label::outlineColourId, juce::Colour (0xff999999));
            return l;
        };
        add (s, numbBox (set.numbBox, "100", 40, 18), "Number box \"100\"");
        add (s, numbBox (set.numbBox, "64", 40, 18), "Number box, hovered *", Mouse::over);
        {
            auto l = numbBox (set.numbBox, "64", 40, 18);
            l->setEnabled (false);
            add (s, std::move (l), "Number box, disabled");
        }
        add (s, numbBox (set.numbBox2, "127", 50, 24), "Set-all number box");
        add (s, numbBox (set.numbBox2, "127", 50, 24), "Set-all number box, hovered *", Mouse::over);
    }

    void addButtons()
    {
        auto& s = section ("Buttons");

        add (s, button (set.flatButton2, ">>", 40, 22), "Flat button, off");
        add (s, button (set.flatButton2, ">>", 40, 22, true), "Flat button, on");
        add (s, button (set.flatButton2, "Velo", 60, 22, true), "Flat button, on, 60 wide");
        add (s, button (set.flatButton2, "<<", 40, 22, false, false), "Flat button, disabled");

        add (s, button (set.tieMuteButton, "T", 40, 18), "Tie, off");
        add (s, button (set.tieMuteButton, "T", 40, 18, true), "Tie, on");
        {
            auto b = button (set.tieMuteButton, "M", 40, 18);
            // These buttons take their hover or pressed state from setState, which needs no
            // window, so their captions carry no *.
            b->setState (juce::Button::buttonOver);
            add (s, std::move (b), "Mute, off, hovered");
        }
        {
            auto b = button (set.tieMuteButton, "M", 40, 18, true);
            b->setState (juce::Button::buttonOver);
            add (s, std::move (b), "Mute, on, hovered");
        }
        {
            auto b = button (set.tieMuteButton, "T", 30, 18, true);
            b->setState (juce::Button::buttonOver);
            add (s, std::move (b), "Tie, on, hovered, 30 wide: no frame");
        }

        add (s, button (set.rndRstButton, "R", 24, 16), "Step rnd/rst, rest");
        {
            auto b = button (set.rndRstButton, "R", 24, 16);
            b->setState (juce::Button::buttonOver);
            add (s, std::move (b), "Step rnd/rst, hovered");
        }
        {
            auto b = button (set.rndRstButton, "R", 24, 16);
            b->setState (juce::Button::buttonDown);
            add (s, std::move (b), "Step rnd/rst, pressed");
        }

        add (s, button (set.panelRndRstButton, "RND", 50, 22), "Row rnd/rst, rest");
        add (s, button (set.panelRndRstButton, "RND", 50, 22), "Row rnd/rst, hovered *", Mouse::over);
        add (s, button (set.panelRndRstButton, "RST", 50, 22), "Row rnd/rst, pressed *", Mouse::down);

        // One cell per name, each drawn in its resting state.
        for (const char* name : {"max", "up", "c", "down", "min", "left", "right"})
        {
            // Empty text: only the name tells these buttons apart.
            auto b = button (set.setAllKnobButton, {}, 30, 30);
            b->setName (name);
            add (s, std::move (b), juce::String ("Set-all \"") + name + "\"");
        }
        {
            auto b = button (set.setAllKnobButton, {}, 30, 30);
            b->setName ("up");
            add (s, std::move (b), "Set-all \"up\", hovered *", Mouse::over);
        }
        {
            auto b = button (set.setAllKnobButton, {}, 30, 30);
            b->setName ("up");
            add (s, std::move (b), "Set-all \"up\", pressed *", Mouse::down);
        }
        {
            auto b = button (set.setAllKnobButton, {}, 30, 30);
            b->setName ("sideways");
            b->setState (juce::Button::buttonOver);
            add (s, std::move (b), "Set-all, unknown name, hovered: frame only");
        }

        add (s, button (set.menuButton, "Menu", 60, 22), "Menu button");
        {
            auto b = button (set.menuButton, "Menu", 60, 22);
            b->setState (juce::Button::buttonOver);
            add (s, std::move (b), "Menu button, hovered");
        }
        add (s, button (set.menuButton, "R", 24, 22), "Preset arrow \"R\"");
        add (s, button (set.menuButton, "Q", 24, 22), "Preset arrow \"Q\"");

        auto panic = [&]
        {
            auto b = button (set.midiPanicButton, "Panic", 60, 24);
            b->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff8a2a2a));
            b->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffd04040));
            return b;
        };
        add (s, panic(), "Panic");
        add (s, panic(), "Panic, pressed *", Mouse::down);

        auto undoRedo = [&] (const juce::String& id, const juce::String& text)
        {
            auto b = button (set.undoRedoButton, text, 40, 40);
            b->setComponentID (id);
            b->setColour (juce::TextButton::textColourOffId, juce::Colour (0xff383838));
            return b;
        };
        add (s, undoRedo ("undo", "Undo"), "Undo");
        add (s, undoRedo ("redo", "Redo"), "Redo");
        {
            auto b = undoRedo ("undo", "Undo");
            b->setState (juce::Button::buttonDown);
            add (s, std::move (b), "Undo, pressed (white)");
        }
        add (s, undoRedo ("redo", ""), "Redo, no caption");
        {
            auto b = undoRedo ("undo", "Undo");
            b->setSize (70, 60);
            add (s, std::move (b), "Undo, 70x60");
        }

        auto led = [&] (bool on, int w, int h)
        {
            auto b = button (set.stepLed, "x", w, h, on);
            b->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff3a3a3a));
            b->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffff6a00));
            return b;
        };
        add (s, led (false, 40, 12), "Step LED, off");
        add (s, led (true, 40, 12), "Step LED, on");
        add (s, led (true, 80, 24), "Step LED, on, 80x24");

        add (s, button (defaultLookAndFeel, "Default", 70, 22), "Default button");
        add (s, button (defaultLookAndFeel, "Default", 70, 22, true), "Default button, on");
        add (s, button (defaultLookAndFeel, "W", 8, 20), "8x20: no text");
        add (s, button (defaultLookAndFeel, "W", 9, 20), "9x20: text");
    }

    void addLabels()
    {
        auto& s = section ("Labels");

        auto note = [&] (int n, bool enabled)
        {
            auto l = label (set.noteDispLabel2, {}, 44, 18);
            l->setName ("noteDisp");
            // The note number is stored through the label's Value, and the captions give the text
            // expected for each number.
            l->getTextValue() = n;
            l->setColour (juce::Label::textColourId, juce::Colour (0xffe0e0e0));
            l->setEnabled (enabled);
            return l;
        };
        add (s, note (60, true), "Note display 60: C5");
        add (s, note (61, true), "Note display 61: C#5");
        add (s, note (127, true), "Note display 127: G10");
        add (s, note (64, false), "Note display, disabled");
        {
            auto l = note (70, true);
            l->setSize (80, 32);
            add (s, std::move (l), "Note display 70, 80x32");
        }

        add (s, label (set.simpleNameLabel, "Out CH", 70, 20), "Framed name label");
        {
            auto l = label (set.panelLabel, "SEQ1", 100, 24);
            l->setJustificationType (juce::Justification::centredLeft);
            add (s, std::move (l), "Panel caption");
        }
        add (s, label (set.paramNameLabel, "Root", 70, 20), "Parameter name");
        {
            auto l = label (set.presetNameLabel, "Init", 120, 22);
            l->setColour (juce::Label::textColourId, juce::Colour (0xffdddddd));
            add (s, std::move (l), "Preset name", Mouse::away, darkGround);
        }
        add (s, label (set.companyLabel, {}, 110, 24), "Maker label (empty text)", Mouse::away, darkGround);
    }

    void addMenusAndTabs()
    {
        auto& s = section ("Combo boxes, popup menus and tabs");

        auto combo = [&] (juce::LookAndFeel& laf, const juce::StringArray& items, int selected, int w, int h, bool enabled)
        {
            auto c = std::make_unique<juce::ComboBox>();
            c->setLookAndFeel (&laf);
            c->addItemList (items, 1);
            c->setSelectedItemIndex (selected, juce::dontSendNotification);
            c->setEnabled (enabled);
            c->setSize (w, h);
            return c;
        };
        add (s, combo (set.flatComboBox, {"C", "C#", "D"}, 0, 60, 22, true), "Light combo box");
        add (s, combo (set.flatComboBox, {"Major", "Minor"}, 1, 100, 22, false), "Light combo box, disabled");
        add (s, combo (set.flatComboBox2, {"1/16", "1/8"}, 0, 70, 24, true), "Dark combo box");
        add (s, combo (set.flatComboBox2, {"16", "8"}, 0, 50, 24, false), "Dark combo box, disabled");

        add (s, std::make_unique<PopupMenuPreview> (set.flatComboBox), "Popup menu items");

        // The tab component becomes owner of the page components created with new, as the
        // deleteWhenRemoved argument of true asks.
        auto tabs = std::make_unique<juce::TabbedComponent> (juce::TabbedButtonBar::TabsAtBottom);
        tabs->setLookAndFeel (&set.tabPanel);
        tabs->setTabBarDepth (26);
        tabs->setOutline (0);
        tabs->addTab ("SEQ Settings", sheetColour, new juce::Component(), true);
        tabs->addTab ("Midi", sheetColour, new juce::Component(), true);
        tabs->setSize (300, 110);
        add (s, std::move (tabs), "Tabs: \"SEQ Settings\" in front", Mouse::away, juce::Colour (0xff232323));

        auto tabs2 = std::make_unique<juce::TabbedComponent> (juce::TabbedButtonBar::TabsAtBottom);
        tabs2->setLookAndFeel (&set.tabPanel);
        tabs2->setTabBarDepth (26);
        tabs2->setOutline (0);
        tabs2->addTab ("SEQ Settings", sheetColour, new juce::Component(), true);
        tabs2->addTab ("Midi", sheetColour, new juce::Component(), true);
        // Identical to the first tab component except for this line, so the two cells differ only
        // in which tab is in front.
        tabs2->setCurrentTabIndex (1);
        tabs2->setSize (300, 110);
        add (s, std::move (tabs2), "Tabs: \"Midi\" in front", Mouse::away, juce::Colour (0xff232323));
    }

    //==============================================================================
    // Places the cells in rows, section by section; returns the sheet height.
    int layOut()
    {
        // Cell width is the larger of 110 and the control width plus 12. Cell height is the
        // control height plus 12 plus the caption. Example: the 56x70 knob gives a cell 110 wide
        // and 112 high.
        int y = margin;
        for (auto& section : sections)
        {
            y += 32; // the section title
            int x = margin;
            int rowHeight = 0;
            for (auto& cell : section.cells)
            {
                auto& c = *cell.control;
                const int w = juce::jmax (110, c.getWidth() + 12);
                const int h = c.getHeight() + 12 + captionHeight;
                // A cell that would end past 1224 starts a new row below the tallest cell of the
                // current row.
                if (x + w > sheetWidth - margin)
                {
                    x = margin;
                    y += rowHeight + cellGap;
                    rowHeight = 0;
                }
                cell.bounds = {x, y, w, h};
                x += w + cellGap;
                rowHeight = juce::jmax (rowHeight, h);
            }
            // The extra 8 pixels separate sections more than rows.
            y += rowHeight + cellGap + 8;
        }
        // Leaves 24 pixels for the footer line that draw writes at height - 22.
        return y + 24;
    }

    void drawCell (juce::Graphics& g, Cell& cell, bool haveDisplay)
    {
        auto& c = *cell.control;
        auto area = cell.bounds;
        auto captionArea = area.removeFromBottom (captionHeight);

        g.setColour (cell.ground);
        g.fillRect (area);

        // The control is centred in the cell area above the caption. Example: a 56-wide control in
        // a 110-wide cell starts 27 pixels in from the cell's left edge.
        const auto controlPos = area.getCentre() - juce::Point<int> (c.getWidth() / 2, c.getHeight() / 2);

        // The mouse state must be in place while the control paints, and it is released only
        // afterwards.
        if (haveDisplay && cell.mouse != Mouse::away)
            sendMouse (c, cell.mouse);

        {
            juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (controlPos);
            // Limits painting to the control's own size, so a look-and-feel that draws outside its
            // bounds cannot reach the neighbouring cells.
            g.reduceClipRegion (c.getLocalBounds());
            c.paintEntireComponent (g, true);
        }

        if (haveDisplay && cell.mouse != Mouse::away)
            releaseMouse (c);

        g.setColour (juce::Colour (0xff303030));
        g.setFont (juce::Font ("Robot Medium", 12.0f, juce::Font::bold));
        // Up to two lines, squeezed horizontally to no less than 0.8 of normal width.
        g.drawFittedText (cell.caption, captionArea.reduced (2, 0), juce::Justification::centredTop, 2, 0.8f);
    }

    //==============================================================================
    // A small window the controls visit while a mouse state is drawn.
    bool openStage()
    {
        // With no display no stage is made, and draw never reaches sendMouse or releaseMouse.
        if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
            return false;

        stage = std::make_unique<juce::Component>();
        stage->setOpaque (true);
        stage->setBounds (0, 0, 400, 300);
        stage->addToDesktop (0);
        stage->setVisible (true);
        auto* peer = stage->getPeer();
        if (peer == nullptr)
            return false;

        // Hover tests ask the window system whether the window is under the mouse, so wait
        // until the window is really shown.
        const auto end = juce::Time::getMillisecondCounter() + 2000;
        // Waits up to 2000 ms for the window system to report the stage's centre point (200, 150)
        // as inside the window, dispatching messages meanwhile and sleeping 5 ms when none are
        // waiting.
        while (!peer->contains ({200, 150}, true) && juce::Time::getMillisecondCounter() < end)
            if (!juce::dispatchNextMessageOnSystemQueue (true))
                juce::Thread::sleep (5);

        // If the window never showed, the result is false and every cell is drawn in its resting
        // state.
        return peer->contains ({200, 150}, true);
    }

    void sendMouse (juce::Component& c, Mouse state)
    {
        auto* parent = c.getParentComponent();
        // Cell controls are top-level components; one that already had a parent would be taken
        // from it by addAndMakeVisible.
        jassert (parent == nullptr);
        juce::ignoreUnused (parent);
        stage->addAndMakeVisible (c);
        // At (20, 20) even the largest control, the 300x110 tabs, fits inside the 400x300 stage.
        c.setTopLeftPosition (20, 20);

        // Hover tests read the pointer's real position, so move it there as well.
        juce::Desktop::setMousePosition (c.getScreenBounds().getCentre());
        const auto centre = c.getBounds().getCentre().toFloat();
        auto* peer = stage->getPeer();
        // A move with no buttons held gives the hover state. For down, a second event at the same
        // point adds the left button.
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, centre, {}, juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
        if (state == Mouse::down)
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, centre,
                                    juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), juce::MouseInputSource::defaultPressure,
                                    juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
    }

    void releaseMouse (juce::Component& c)
    {
        // Let go outside the control, so a press never becomes a click.
        auto* peer = stage->getPeer();
        // Lies within the stage but past the bottom-right edge of every control placed at (20,
        // 20). The largest control ends at (320, 216), so the release never lands on the control.
        const juce::Point<float> outside (390.0f, 290.0f);
        juce::Desktop::setMousePosition (stage->localPointToGlobal (outside).roundToInt());
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, outside, {}, juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
        stage->removeChildComponent (&c);
        // Puts the control back at its starting position of (0, 0) once it has left the stage.
        c.setTopLeftPosition (0, 0);
    }

    // Declared before sections and stage, so both look-and-feels are destroyed after every control
    // that uses them.
    TRELLIX_CustomLookAndFeel defaultLookAndFeel;
    Trellix_LookAndFeelSet set;
    std::vector<Section> sections;
    std::unique_ptr<juce::Component> stage;
};
} // namespace

int main (int argc, char** argv)
{
    // Without an argument, the sheet goes to lnf-gallery.png in the current folder.
    const juce::String outputPath = argc > 1 ? juce::String (argv[1]) : juce::String ("lnf-gallery.png");

    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    juce::Image sheet;
    {
        // The scope ends the gallery, with its window and look-and-feels, before the file is
        // written and before the JUCE initialiser shuts down.
        Gallery gallery;
        sheet = gallery.draw();
    }

    juce::File output = juce::File::getCurrentWorkingDirectory().getChildFile (outputPath);
    // Removed first because FileOutputStream writes from the end of an existing file, so an old
    // file would otherwise keep its bytes before the new ones.
    output.deleteFile();
    juce::FileOutputStream stream (output);
    if (!stream.openedOk() || !juce::PNGImageFormat().writeImageToStream (sheet, stream))
    {
        std::cerr << "Could not write " << output.getFullPathName() << "\n";
        return 1;
    }

    std::cout << "Wrote " << output.getFullPathName() << " (" << sheet.getWidth() << "x" << sheet.getHeight() << ")\n";
    return 0;
}
