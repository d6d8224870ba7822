/*
 * Builds the "bars" submenu for MIDI export and turns a chosen item into a bar count. It takes a
 * snapshot of the processor's state and the host tempo, then asks the launcher for a save
 * location. When a file comes back, it writes the pattern through exportPatternMidiFile and shows
 * a warning if that fails. Call addTo while building the menu, then handleMenuResult with the
 * selected id. The `alive` shared pointer is what the chooser callback checks: it holds only a
 * weak copy, so after this object is destroyed the callback does nothing.
 */
#include "export/MidiExportMenu.h"

#include "export/MidiExport.h"
#include "plugin/TrellixAudioProcessor.h"

MidiExportMenu::MidiExportMenu (TrellixAudioProcessor& processorToUse, juce::Component& editorToUse, PresetMenuLauncher& launcherToUse)
    : processor (processorToUse), editor (editorToUse), launcher (launcherToUse), alive (std::make_shared<MidiExportMenu*> (this))
{
}

MidiExportMenu::~MidiExportMenu() = default;

void MidiExportMenu::addTo (juce::PopupMenu& menu)
{
    juce::PopupMenu bars;
    // Item ids run consecutively from firstItemId in barChoices order; for example, the third
    // choice gets firstItemId + 2, and barsForItem reverses this mapping.
    for (size_t k = 0; k < barChoices.size(); ++k)
    {
        const int n = barChoices[k];
        bars.addItem (firstItemId + (int)k, juce::String (n) + (n == 1 ? " bar" : " bars"));
    }
    menu.addSubMenu (menuText, bars);
}

int MidiExportMenu::barsForItem (int id) noexcept
{
    const int k = id - firstItemId;
    // Any id outside the block this menu added gives 0, which no bar choice uses.
    return k >= 0 && k < (int)barChoices.size() ? barChoices[(size_t)k] : 0;
}

bool MidiExportMenu::handleMenuResult (int id)
{
    const int bars = barsForItem (id);
    // Returns false when the id is not one of this menu's items.
    if (bars == 0)
        return false;

    // The pattern and tempo of the moment the user asked; the dialog may stay open a while.
    auto state = std::make_shared<juce::XmlElement> (processor.buildStateXml());
    const double bpm = processor.getHostTempo();

    // A preset name that is empty or only whitespace falls back to "Trellix_free" when the
    // suggested path is built.
    const auto name = juce::File::createLegalFileName (processor.presetName.toString().trim());
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);

    PresetMenuLauncher::ChooserRequest request;
    request.title = "Export MIDI";
    request.initialLocation = documents.getChildFile ((name.isNotEmpty() ? name : juce::String ("Trellix_free")) + ".mid");
    request.pattern = "*.mid;*.midi";
    request.flags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles |
                    juce::FileBrowserComponent::warnAboutOverwriting;

    // The callback copies the snapshot, tempo and bar count, and locks the weak pointer only when
    // it runs, so a menu destroyed while the dialog was open drops the export.
    launcher.chooseFile (request,
                         [weak = std::weak_ptr<MidiExportMenu*> (alive), state, bpm, bars] (const juce::File& chosen)
                         {
                             if (const auto owner = weak.lock())
                                 (*owner)->exportToChosenFile (chosen, *state, bpm, bars);
                         });
    return true;
}

bool MidiExportMenu::exportToChosenFile (const juce::File& chosen, const juce::XmlElement& state, double bpm, int bars)
{
    // A default-constructed File counts as no choice, and nothing is written.
    if (chosen == juce::File())
        return false;

    const bool hasMidiExtension = chosen.hasFileExtension ("mid;midi");
    // A name without a MIDI extension gets ".mid" appended: "song" becomes "song.mid", while
    // "song.midi" is kept as is.
    const auto file = hasMidiExtension ? chosen : juce::File (chosen.getFullPathName() + ".mid");

    trellix::RenderSettings settings;
    settings.bars = bars;
    settings.bpm = bpm; // the host's own tempo, whatever it is (the transport keeps it within 1..1000)

    // The Result tests true only when the write succeeded.
    if (trellix::exportPatternMidiFile (&state, settings, file))
        return true;

    // The message names the target path but does not include the Result's error text.
    launcher.showMessage (juce::MessageBoxIconType::WarningIcon, "Export MIDI",
                          "The MIDI file could not be written:\n" + file.getFullPathName(), &editor);
    return false;
}
