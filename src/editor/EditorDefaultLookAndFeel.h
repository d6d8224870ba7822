#pragma once

#include "lookandfeel/TRELLIX_CustomLookAndFeel.h"

// The look-and-feel that every open editor of the plug-in makes the desktop default, with
// the editor's colours. All editors in one process share it through a
// juce::SharedResourcePointer: it is installed when the first editor opens and taken down
// when the last one closes. Were each editor to install a look-and-feel of its own, closing
// the editor that installed it last would leave the others drawing their menus, alert boxes
// and tooltips with the framework's stock look.
class EditorDefaultLookAndFeel
{
public:
    EditorDefaultLookAndFeel();
    ~EditorDefaultLookAndFeel();

    TRELLIX_CustomLookAndFeel& get() noexcept { return lookAndFeel; }

private:
    TRELLIX_CustomLookAndFeel lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE (EditorDefaultLookAndFeel)
};
