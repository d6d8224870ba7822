#pragma once

#include "desktop/DesktopLauncher.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class TrellixAudioProcessor;

// "Export MIDI..." in the plug-in menu: a choice of bar counts, then the file dialog in the
// user's documents folder, then the pattern as it was when the item was chosen, played at
// the host's tempo, written as a MIDI file. Dialogs and failure messages go through the
// plug-in menu's launcher. Message thread only.
class MidiExportMenu
{
public:
    static constexpr const char* menuText = "Export MIDI...";
    // Item k of the submenu exports barChoices[k] bars.
    static constexpr int firstItemId = 100000015;
    static constexpr std::array<int, 5> barChoices{1, 2, 4, 8, 16};

    // editor: the window message boxes belong to. The launcher belongs to the plug-in menu,
    // which owns this object too.
    MidiExportMenu (TrellixAudioProcessor& processor, juce::Component& editor, DesktopLauncher& launcher);
    ~MidiExportMenu();

    // Adds "Export MIDI..." with its submenu of bar counts.
    static void addTo (juce::PopupMenu& menu);
    // The bars item `id` exports, or 0 for any other item.
    static int barsForItem (int id) noexcept;

    // Runs export item `id` (asks for the file); false when `id` is not an export item.
    bool handleMenuResult (int id);

    // The step after the user chose a file: ".mid" is appended when the name has no MIDI
    // extension (and the user is asked first when that makes it name an existing file), the
    // file is written, and a failure is told in a message box with its reason. Returns
    // whether the file was written now; a cancelled dialog (juce::File()) writes nothing.
    bool exportToChosenFile (const juce::File& chosen, const juce::XmlElement& state, double bpm, int bars);

private:
    static juce::File withMidiExtension (const juce::File& chosen);
    static DesktopLauncher::Question replaceQuestion (const juce::File& file);
    bool writeFile (const juce::File& file, const juce::XmlElement& state, double bpm, int bars);

    TrellixAudioProcessor& processor;
    juce::Component& editor;
    DesktopLauncher& launcher;
    // The dialog answers later, maybe after the editor has closed: it then does nothing.
    std::shared_ptr<MidiExportMenu*> alive;

    JUCE_DECLARE_NON_COPYABLE (MidiExportMenu)
};
