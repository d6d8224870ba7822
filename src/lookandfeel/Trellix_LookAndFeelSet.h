#pragma once

#include "lookandfeel/QvCLAF_CompanyLabel.h"
#include "lookandfeel/QvCLAF_MidiPanicButton.h"
#include "lookandfeel/QvCLAF_PresetNameLabel.h"
#include "lookandfeel/QvCLAF_UndoRedoButton.h"
#include "lookandfeel/TRELLIX_LookAndFeel_NumbBox.h"
#include "lookandfeel/Trellix_CLAF_CtrlSlider.h"
#include "lookandfeel/Trellix_CLAF_FlatButton2.h"
#include "lookandfeel/Trellix_CLAF_FlatComboBox.h"
#include "lookandfeel/Trellix_CLAF_FlatComboBox2.h"
#include "lookandfeel/Trellix_CLAF_FlatNormalKnob.h"
#include "lookandfeel/Trellix_CLAF_Knob4.h"
#include "lookandfeel/Trellix_CLAF_LfoDepthKnob.h"
#include "lookandfeel/Trellix_CLAF_MenuButton.h"
#include "lookandfeel/Trellix_CLAF_NoteDispLabel2.h"
#include "lookandfeel/Trellix_CLAF_NumbBox2.h"
#include "lookandfeel/Trellix_CLAF_OctSlider.h"
#include "lookandfeel/Trellix_CLAF_PanelRndRstButton.h"
#include "lookandfeel/Trellix_CLAF_RndRstButton.h"
#include "lookandfeel/Trellix_CLAF_SetAllKnobButton.h"
#include "lookandfeel/Trellix_CLAF_SimpleNameLabel.h"
#include "lookandfeel/Trellix_CLAF_TabPanel.h"
#include "lookandfeel/Trellix_CLAF_TieMuteButton.h"
#include "lookandfeel/Trellix_PanelLabel.h"
#include "lookandfeel/Trellix_ParamNameLabel.h"
#include "lookandfeel/Trellix_StepLed.h"

// One look-and-feel object of every control kind, as each panel owns them. Panels hand the
// members to their children with setLookAndFeel; a colour set on a member later affects
// every control of that panel that uses it. The members are built in this order and
// destroyed in reverse, so children that use them must be gone (or detached) first.
class Trellix_LookAndFeelSet
{
public:
    // Builds the set and gives the combo-box, tab, slider and button members their colours.
    Trellix_LookAndFeelSet();

    Trellix_CLAF_Knob4 knob4;                         // step knobs
    TRELLIX_LookAndFeel_NumbBox numbBox;              // number-box labels
    Trellix_CLAF_NoteDispLabel2 noteDispLabel2;       // note name displays
    Trellix_StepLed stepLed;                          // step LEDs
    Trellix_CLAF_RndRstButton rndRstButton;           // per-step randomize/reset buttons
    Trellix_CLAF_OctSlider octSlider;                 // octave selectors
    Trellix_CLAF_FlatComboBox flatComboBox;           // root and scale menus and their popups
    Trellix_CLAF_TabPanel tabPanel;                   // the tabbed settings area
    Trellix_CLAF_CtrlSlider ctrlSlider;               // invisible sliders under labels and buttons
    Trellix_CLAF_LfoDepthKnob lfoDepthKnob;           // global-octave and transpose knobs
    Trellix_CLAF_SimpleNameLabel simpleNameLabel;     // framed name labels
    Trellix_PanelLabel panelLabel;                    // panel captions
    Trellix_ParamNameLabel paramNameLabel;            // parameter name labels
    Trellix_CLAF_SetAllKnobButton setAllKnobButton;   // set-all buttons
    Trellix_CLAF_FlatNormalKnob flatNormalKnob;       // knob-range and MIDI-channel knobs
    QvCLAF_CompanyLabel companyLabel;                 // maker-name label
    Trellix_CLAF_MenuButton menuButton;               // menu buttons
    Trellix_CLAF_NumbBox2 numbBox2;                   // the set-all number-box label
    QvCLAF_UndoRedoButton undoRedoButton;             // undo and redo buttons
    Trellix_CLAF_TieMuteButton tieMuteButton;         // tie and mute buttons
    QvCLAF_PresetNameLabel presetNameLabel;           // preset name label
    QvCLAF_MidiPanicButton midiPanicButton;           // MIDI panic button
    Trellix_CLAF_FlatButton2 flatButton2;             // direction and set-all target buttons
    Trellix_CLAF_FlatComboBox2 flatComboBox2;         // dark menus (speed, step size, start step)
    Trellix_CLAF_PanelRndRstButton panelRndRstButton; // row randomize/reset buttons

private:
    JUCE_DECLARE_NON_COPYABLE (Trellix_LookAndFeelSet)
};
