/*
 * Builds the bar-count submenu for MIDI export and carries a chosen item through the file dialog
 * to a written file. handleMenuResult takes a snapshot of the processor state and tempo, then asks
 * the launcher for a file. The dialog callback holds only a weak pointer to alive, so it reaches
 * exportToChosenFile only while this object exists. exportToChosenFile adds the extension and asks
 * before replacing a file the dialog never checked; writeFile renders the file and reports a
 * failure in a message box.
 */
#include "editor/MidiExportMenu.h"

#include "export/MidiExport.h"
#include "plugin/TrellixAudioProcessor.h"

// alive is owned only here and the callbacks keep weak copies, so once this object is destroyed
// lock() yields null and a late answer is dropped.
MidiExportMenu::MidiExportMenu (TrellixAudioProcessor& processorToUse, juce::Component& editorToUse, DesktopLauncher& launcherToUse)
    : processor (processorToUse), editor (editorToUse), launcher (launcherToUse), alive (std::make_shared<MidiExportMenu*> (this))
{
}

MidiExportMenu::~MidiExportMenu() = default;

void MidiExportMenu::addTo (juce::PopupMenu& menu)
{
    juce::PopupMenu bars;
    for (size_t k = 0; k < barChoices.size(); ++k)
    {
        const int n = barChoices[k];
        // IDs run on from firstItemId, so the five items map to 1, 2, 4, 8 and 16 bars; only 1
        // takes the singular label.
        bars.addItem (firstItemId + (int)k, juce::String (n) + (n == 1 ? " bar" : " bars"));
    }
    menu.addSubMenu (menuText, bars);
}

int MidiExportMenu::barsForItem (int id) noexcept
{
    const int k = id - firstItemId;
    // An ID below firstItemId gives a negative k, and an ID past the array gives k >= size; both
    // return 0, which no bar choice equals. Example: firstItemId + 3 gives k = 3, which is 8 bars.
    return k >= 0 && k < (int)barChoices.size() ? barChoices[(size_t)k] : 0;
}

bool MidiExportMenu::handleMenuResult (int id)
{
    const int bars = barsForItem (id);
    if (bars == 0)
        return false;

    // The pattern and tempo of the moment the user asked; the dialog may stay open a while.
    auto state = std::make_shared<juce::XmlElement> (processor.buildStateXml());
    const double bpm = processor.getHostTempo();

    const auto name = juce::File::createLegalFileName (processor.presetName.toString().trim());
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);

    DesktopLauncher::ChooserRequest request;
    request.title = "Export MIDI";
    // An empty preset name, or one left empty by createLegalFileName, falls back to a fixed
    // default file name before ".mid" is added.
    request.initialLocation = documents.getChildFile ((name.isNotEmpty() ? name : juce::String ("Trellix_free")) + ".mid");
    request.pattern = "*.mid;*.midi";
    request.flags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles |
                    juce::FileBrowserComponent::warnAboutOverwriting;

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
    // A cancelled dialog arrives as the default-constructed File.
    if (chosen == juce::File())
        return false;

    const auto file = withMidiExtension (chosen);

    // The dialog asked before returning a file that exists, but never saw the extension
    // added here: a name typed without it must not replace an existing file unasked.
    if (file != chosen && file.exists())
    {
        // The state is copied into the lambda because the caller's reference may not outlive the
        // question. False is returned because nothing is written yet.
        launcher.askQuestion (replaceQuestion (file), &editor,
                              [weak = std::weak_ptr<MidiExportMenu*> (alive), file, kept = juce::XmlElement (state), bpm, bars] (bool confirmed)
                              {
                                  if (const auto owner = weak.lock(); owner != nullptr && confirmed)
                                      (*owner)->writeFile (file, kept, bpm, bars);
                              });
        return false;
    }

    return writeFile (file, state, bpm, bars);
}

juce::File MidiExportMenu::withMidiExtension (const juce::File& chosen)
{
    // "groove" becomes "groove.mid"; "groove.midi" is kept as it is.
    return chosen.hasFileExtension ("mid;midi") ? chosen : juce::File (chosen.getFullPathName() + ".mid");
}

DesktopLauncher::Question MidiExportMenu::replaceQuestion (const juce::File& file)
{
    return DesktopLauncher::Question::replaceFile ("Replace MIDI file?", "A file named \"" + file.getFileName() + "\" already exists:\n" +
                                                                               file.getFullPathName() +
                                                                               "\n\nReplace it with the exported pattern?");
}

bool MidiExportMenu::writeFile (const juce::File& file, const juce::XmlElement& state, double bpm, int bars)
{
    trellix::RenderSettings settings;
    settings.bars = bars;
    settings.bpm = bpm; // the host's own tempo, whatever it is (the transport keeps it within 1..1000)

    const auto written = trellix::exportPatternMidiFile (&state, settings, file);
    // Only the Result decides success; on failure its error text is shown together with the full
    // path.
    if (written.wasOk())
        return true;

    launcher.showMessage (juce::MessageBoxIconType::WarningIcon, "Export MIDI",
                          "The MIDI file could not be written:\n" + file.getFullPathName() + "\n\n" + written.getErrorMessage(), &editor);
    return false;
}
