/*
 * Serves the preset menu and its commands. It lists preset files found in folders under the preset
 * folder as numbered menu items, steps through that listing with the arrows, loads and saves
 * presets through the plug-in's state access, and changes or opens the preset folder. presetPaths
 * holds the latest listing, where item id n names entry n-1, so a listing must come before any
 * load by id. Menus, dialogs and questions answer later through the launcher, and each answer is
 * wrapped so that it is dropped once the handler has gone.
 */
#include "presets/Trellix_PluginMenuPresetHandler.h"

#include "state/AtomicFileWriter.h"
#include "presets/FactoryPresets.h"
#include "presets/PresetFile.h"
#include "presets/PresetMessages.h"
#include "presets/PresetNameOrder.h"
#include "presets/SaveAsTarget.h"
#include "presets/SettingsFile.h"
#include "desktop/SystemDesktopLauncher.h"

#include <filesystem>
#include <system_error>

namespace
{
// Set in the settings file once the factory presets have been copied for this user.
constexpr const char* factoryPresetsAttribute = "factoryPresetsInstalled";

// The file or folder a stored text names; juce::File() for anything but an absolute path
// (a relative one would depend on the host's working folder).
juce::File fileFromText (const juce::String& text)
{
    return juce::File::isAbsolutePath (text) ? juce::File (text) : juce::File();
}

juce::String realPathOf (const juce::File& file)
{
    std::error_code error;
    // canonical resolves links and ".." and fails for a path that does not exist; the empty text
    // that results makes callers skip that folder.
    const auto canonical = std::filesystem::canonical (file.getFullPathName().toStdString(), error);
    return error ? juce::String() : juce::String (canonical.string());
}

bool isPresetFile (const juce::File& file)
{
    // Letter case is ignored, so an extension written in capitals is listed too.
    return file.getFileExtension().equalsIgnoreCase (Trellix_PluginMenuPresetHandler::presetExtension);
}
} // namespace

// A null launcher falls back to the system one. alive points at this handler; only weak copies of
// it are handed out, so they expire together with the handler.
Trellix_PluginMenuPresetHandler::Trellix_PluginMenuPresetHandler (PresetStateAccess& pluginToUse, juce::Component& editorToUse,
                                                                  std::unique_ptr<DesktopLauncher> launcherToUse)
    : plugin (pluginToUse), presetState (pluginToUse.getPresetState()), editor (editorToUse),
      launcher (launcherToUse != nullptr ? std::move (launcherToUse) : std::make_unique<SystemDesktopLauncher>()),
      alive (std::make_shared<Trellix_PluginMenuPresetHandler*> (this))
{
    menuLookAndFeel.setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xfedddddd));
    menuLookAndFeel.setColour (juce::PopupMenu::textColourId, juce::Colour (0xff121212).brighter (0.2f));
    menuLookAndFeel.setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0x77000000));
    menuLookAndFeel.setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xffeeeeee));
    menuLookAndFeel.setColour (juce::PopupMenu::headerTextColourId, juce::Colour (0xdd121212));
    menuLookAndFeel.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff9f9f9f));
    menuLookAndFeel.setColour (juce::ComboBox::arrowColourId, juce::Colour (0xff454545));
    menuLookAndFeel.setColour (juce::ComboBox::textColourId, juce::Colour (0xff363636));
    menuLookAndFeel.setColour (juce::ComboBox::buttonColourId, juce::Colour (0xffcccccc));
}

Trellix_PluginMenuPresetHandler::~Trellix_PluginMenuPresetHandler() = default;

// Menus and dialogs answer later, maybe after the editor (and this handler) has gone: the
// answer then finds its weak pointer expired and does nothing.
template <typename Answer> auto Trellix_PluginMenuPresetHandler::whileAlive (Answer answer)
{
    // The handler is reached only through the locked pointer, never through a captured this.
    return [weak = std::weak_ptr<Trellix_PluginMenuPresetHandler*> (alive), answer] (const auto&... args)
    {
        if (const auto owner = weak.lock())
            answer (**owner, args...);
    };
}

//==============================================================================
juce::PopupMenu Trellix_PluginMenuPresetHandler::buildPresetMenu (const juce::String& folder)
{
    // Every listing restarts the numbering at 1, so an id from an earlier listing may name another
    // file afterwards.
    presetPaths.clear();

    juce::PopupMenu menu;
    menu.setLookAndFeel (&menuLookAndFeel);

    // A relative or empty folder text gives juce::File(), which is not a directory, so the menu
    // stays empty.
    const auto root = fileFromText (folder);

    if (root.isDirectory())
    {
        juce::StringArray visited;
        // visited[0] is the preset folder's own real path, the base for the link check in
        // addFolderToMenu.
        visited.add (realPathOf (root));
        addFolderToMenu (menu, root, 1, visited);
    }

    return menu;
}

// Lists like buildPresetMenu does, but without clearing presetPaths, so the items added here
// continue the current numbering.
void Trellix_PluginMenuPresetHandler::addFolderToMenu (juce::PopupMenu& menu, const juce::File& folder)
{
    juce::StringArray visited;
    visited.add (realPathOf (folder));
    addFolderToMenu (menu, folder, 1, visited);
}

// visited starts with the real path of the preset folder and collects the real path of
// every folder listed. A folder link that leads into the preset folder's tree, or to a
// folder already listed, is not followed: it would list presets twice or go round a loop.
void Trellix_PluginMenuPresetHandler::addFolderToMenu (juce::PopupMenu& menu, const juce::File& folder, int depth,
                                                       juce::StringArray& visited)
{
    // Depth 1 is the direct subfolders of the preset folder; beyond maximumFolderDepth nothing is
    // listed, which also bounds the recursion.
    if (depth > maximumFolderDepth)
        return;

    auto subfolders = folder.findChildFiles (juce::File::findDirectories, false, "*");
    trellix::sortByName (subfolders);

    for (const auto& subfolder : subfolders)
    {
        const auto realPath = realPathOf (subfolder);

        // Folders that cannot be resolved, and folders already listed through another path, are
        // skipped.
        if (realPath.isEmpty() || visited.contains (realPath))
            continue;

        // The appended "/" makes the prefix test match whole path parts, so "/p/Presets2" does not
        // count as inside "/p/Presets". Only links are tested this way.
        if (subfolder.isSymbolicLink() && (realPath + "/").startsWith (visited[0] + "/"))
            continue;

        // Recorded before recursing, so a link further down that leads back here is caught.
        visited.add (realPath);

        juce::PopupMenu submenu;
        // Only the files of each subfolder are listed; the folder passed in never has its own
        // files listed.
        auto files = subfolder.findChildFiles (juce::File::findFiles, false, "*");
        trellix::sortByName (files);

        for (const auto& file : files)
        {
            if (!isPresetFile (file))
                continue;

            // The id is the 1-based position the path is about to take: with 3 paths already
            // listed, this item gets id 4 and its path goes to index 3.
            submenu.addItem (presetPaths.size() + 1, file.getFileNameWithoutExtension(), true, false);
            presetPaths.add (file.getFullPathName());
        }

        // Nested folders follow the files in the same submenu, and a folder without presets is
        // still added as a submenu.
        addFolderToMenu (submenu, subfolder, depth + 1, visited);
        menu.addSubMenu (subfolder.getFileName(), submenu);
    }
}

void Trellix_PluginMenuPresetHandler::showPresetMenu (int editorWidth, int editorHeight, juce::Component* button,
                                                      const juce::String& folder)
{
    // Nothing is shown when the preset folder has no listable subfolders.
    auto menu = buildPresetMenu (folder);

    if (menu.getNumItems() == 0)
        return;

    // The width and item height scale with the editor: at 800x500, the menu is at least 144 pixels
    // wide and its items 35 high. The menu is dismissed if the editor is deleted while it is open.
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (button)
                             .withMinimumWidth ((int)(editorWidth * 0.18))
                             .withStandardItemHeight ((int)(editorHeight * 0.07))
                             .withMaximumNumColumns (8)
                             .withDeletionCheck (editor);

    // The answer comes later; it refers to this listing even if an arrow has listed the
    // folder again in the meantime.
    launcher->showMenu (menu, options,
                        whileAlive (
                            [listing = presetPaths] (Trellix_PluginMenuPresetHandler& self, int id)
                            {
                                if (id < 1)
                                    return;

                                // Restoring the captured listing makes the id name the file that
                                // was shown in that menu.
                                self.presetPaths = listing;
                                self.loadPresetById (id);
                            }));
}

int Trellix_PluginMenuPresetHandler::stepPreset (bool forward, const juce::String& currentPath, const juce::String& folder)
{
    // Only the rebuilt presetPaths is used; the menu built here is thrown away.
    buildPresetMenu (folder);

    const auto count = presetPaths.size();

    if (count == 0)
        return 0;

    // No current preset (a fresh start): "next" gives the first preset and "previous" the
    // last. Not in the list (saved elsewhere, or the folder changed): go on from the last step.
    if (currentPath.isEmpty())
        presetListPosition = -1;

    // Example: with 4 presets and the current one at index 2, forward gives position 3 and id 4;
    // forward from index 3 wraps round to position 0 and id 1.
    const auto index = currentPath.isEmpty() ? -1 : presetPaths.indexOf (currentPath);

    if (index >= 0)
        presetListPosition = index;

    auto position = presetListPosition + (forward ? 1 : -1);

    // Positions run from 0 to count - 1. With a count of 4, position 4 wraps to 0, and -1 or -2
    // wraps to 3.
    if (position > count - 1)
        position = 0;
    else if (position < 0)
        position = count - 1;

    presetListPosition = position;
    // The result is the 1-based menu id; it is 0 only when nothing is listed.
    return position + 1;
}

void Trellix_PluginMenuPresetHandler::presetArrowClicked (bool forward)
{
    const auto id = stepPreset (forward, presetState.presetPath, presetState.presetLocation.toString());

    // presetPaths now holds the listing that stepPreset built, so the id indexes it directly.
    if (id >= 1 && id <= presetPaths.size())
        loadPresetById (id);
}

juce::String Trellix_PluginMenuPresetHandler::presetFileForId (int id) const
{
    // An id outside the listing, a stored relative path or a file deleted since the listing all
    // give empty text.
    if (id < 1 || id > presetPaths.size())
        return {};

    const auto path = presetPaths[id - 1];
    const auto file = fileFromText (path);
    return file.existsAsFile() ? path : juce::String();
}

//==============================================================================
void Trellix_PluginMenuPresetHandler::addSaveItems (juce::PopupMenu& menu)
{
    menu.addItem (saveId, "Save");
    menu.addItem (saveAsId, "Save as...");
}

void Trellix_PluginMenuPresetHandler::addInitializeItem (juce::PopupMenu& menu)
{
    menu.addItem (initializeId, "Initialize All Param Values");
}

void Trellix_PluginMenuPresetHandler::addFolderItems (juce::PopupMenu& menu)
{
    menu.addItem (setPresetFolderId, "Set Preset Folder Location");
    menu.addItem (openPresetFolderId, "Open Preset Folder");
}

bool Trellix_PluginMenuPresetHandler::handlePresetCommand (int id)
{
    // Returns false for any id that is not one of these five commands, leaving it to the caller.
    switch (id)
    {
        case saveId:
            savePreset();
            return true;
        case saveAsId:
            savePresetAs();
            return true;
        case initializeId:
            initializeAllParamValues();
            return true;
        case setPresetFolderId:
            selectPresetFolder();
            return true;
        case openPresetFolderId:
            openPresetFolder();
            return true;
        default:
            return false;
    }
}

//==============================================================================
void Trellix_PluginMenuPresetHandler::loadPresetById (int id)
{
    // listed keeps the path the item named even after its file is gone, so the message can name
    // it. An id outside the listing gives juce::File() and no message.
    const auto listed = id >= 1 && id <= presetPaths.size() ? fileFromText (presetPaths[id - 1]) : juce::File();
    const auto path = presetFileForId (id);

    // An item whose file has gone since the listing: there is no current preset any more.
    if (path.isEmpty())
    {
        // With the path cleared, a later Save goes through "Save as...".
        presetState.presetPath = {};

        if (listed != juce::File())
        {
            trellix::PresetReading gone;
            gone.problem = trellix::PresetReading::Problem::missing;
            tell (trellix::presetMessages::notLoaded (listed, gone));
        }
        return;
    }

    // A file that cannot be loaded (damaged, too large, another plug-in's) changes nothing,
    // not even the current preset: "Save" must never write this sound over that file.
    const auto file = fileFromText (path);
    // The file must carry the tag of a freshly built state element, which is the plug-in's own
    // tag.
    const auto reading = trellix::readPresetForLoading (file, plugin.buildStateXml().getTagName());

    if (reading.element == nullptr)
    {
        tell (trellix::presetMessages::notLoaded (file, reading));
        return;
    }

    // Only a file that was actually loaded becomes the target of a plain Save.
    plugin.applyStateXml (*reading.element);
    presetState.presetPath = path;
}

juce::Result Trellix_PluginMenuPresetHandler::writeStateTo (const juce::File& file)
{
    auto element = plugin.buildStateXml();
    // The stored presetName follows the file name, so a file saved as "Pad 3" plus the extension
    // stores the name "Pad 3".
    element.setAttribute ("presetName", file.getFileNameWithoutExtension());

    // The old file stays whole until the new one is complete; on failure nothing changes.
    const auto written = trellix::writeXmlAtomicallyWithReason (file, element);

    if (written.wasOk())
    {
        // The current path and name change only after a complete write, so a failed save leaves
        // Save still aimed at the previous file.
        presetState.presetPath = file.getFullPathName();
        presetState.presetName.setValue (file.getFileNameWithoutExtension());
    }

    return written;
}

bool Trellix_PluginMenuPresetHandler::saveAndReport (const juce::File& file)
{
    // Checked before writing: the message reports the earlier file as kept only if a file was
    // there before the write and is still there after it.
    const auto earlierFileExisted = file.existsAsFile();
    const auto written = writeStateTo (file);

    if (written.failed())
        tell (trellix::presetMessages::notSaved (file, written.getErrorMessage(), earlierFileExisted && file.existsAsFile()));

    return written.wasOk();
}

void Trellix_PluginMenuPresetHandler::tell (const trellix::presetMessages::Message& message)
{
    launcher->showMessage (juce::MessageBoxIconType::WarningIcon, message.title, message.text, &editor);
}

void Trellix_PluginMenuPresetHandler::savePreset()
{
    // With no current preset, whether on a fresh start or after its file vanished, Save behaves as
    // "Save as...".
    if (presetState.presetPath.isEmpty())
    {
        savePresetAs();
        return;
    }

    saveAndReport (fileFromText (presetState.presetPath));
}

void Trellix_PluginMenuPresetHandler::savePresetAs()
{
    DesktopLauncher::ChooserRequest request;
    request.title = "save preset as...";
    request.initialLocation = trellix::saveAsStartFolder (fileFromText (presetState.presetLocation.toString()), presetState.presetPath);
    request.pattern = juce::String ("*") + presetExtension;
    // warnAboutOverwriting makes the dialog confirm an existing name itself; saveAs relies on this
    // and asks no second question for that same file.
    request.flags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles |
                    juce::FileBrowserComponent::warnAboutOverwriting;

    launcher->chooseFile (
        request, whileAlive ([] (Trellix_PluginMenuPresetHandler& self, const juce::File& chosen) { self.savePresetAsFile (chosen); }));
}

bool Trellix_PluginMenuPresetHandler::savePresetAsFile (const juce::File& chosen)
{
    // The dialog asked itself before returning a file that exists (it warns about
    // overwriting), but it never saw the extension added afterwards.
    return saveAs (chosen, chosen);
}

bool Trellix_PluginMenuPresetHandler::saveAs (const juce::File& chosen, const juce::File& confirmedByDialog)
{
    // A cancelled dialog returns juce::File(), and nothing is written.
    if (chosen == juce::File())
        return false;

    const auto target = trellix::resolveSaveAsTarget (chosen, confirmedByDialog, fileFromText (presetState.presetLocation.toString()));

    // A file at the top level is never written from here. The user is asked about the copy in the
    // category, and only a yes saves there. That call passes no confirmed file, so a file already
    // in the category still gets the replace question.
    if (target.liesAtTopLevel)
    {
        launcher->askQuestion (trellix::presetMessages::saveInCategoryInstead (target.file, target.inUserCategory), &editor,
                               whileAlive (
                                   [inCategory = target.inUserCategory] (Trellix_PluginMenuPresetHandler& self, bool confirmed)
                                   {
                                       if (confirmed)
                                           self.saveAs (inCategory, {});
                                   }));
        return false;
    }

    // A file the dialog did not confirm, such as one that exists only under the added extension,
    // is written only after a yes; until then the result is false.
    if (target.needsReplaceQuestion)
    {
        launcher->askQuestion (trellix::presetMessages::replaceExisting (target.file), &editor,
                               whileAlive (
                                   [file = target.file] (Trellix_PluginMenuPresetHandler& self, bool confirmed)
                                   {
                                       if (confirmed)
                                           self.saveAndReport (file);
                                   }));
        return false;
    }

    return saveAndReport (target.file);
}

void Trellix_PluginMenuPresetHandler::selectPresetFolder()
{
    DesktopLauncher::ChooserRequest request;
    request.title = "select Preset Folder of Trellix_free";
    request.initialLocation = juce::File::getSpecialLocation (juce::File::userDesktopDirectory);
    request.flags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories;

    launcher->chooseFile (
        request, whileAlive ([] (Trellix_PluginMenuPresetHandler& self, const juce::File& chosen) { self.presetFolderChosen (chosen); }));
}

void Trellix_PluginMenuPresetHandler::presetFolderChosen (const juce::File& folder)
{
    // A cancelled dialog leaves the preset folder as it was.
    if (folder != juce::File())
        presetState.setPresetLocation (folder.getFullPathName());
}

void Trellix_PluginMenuPresetHandler::initializeAllParamValues()
{
    plugin.initializeAllParameters();
    presetState.presetName.setValue ("init*");
}

void Trellix_PluginMenuPresetHandler::openPresetFolder()
{
    const auto text = presetState.presetLocation.toString();

    // Only an empty folder text brings a message; a text that names no directory opens nothing.
    if (text.isEmpty())
    {
        launcher->showMessage (juce::MessageBoxIconType::NoIcon, {}, "Preset Folder not found", &editor);
        return;
    }

    // Only ever a folder: a text naming a file (or a program) is never started.
    const auto folder = fileFromText (text);

    if (folder.isDirectory())
        launcher->openFolder (folder);
}

void Trellix_PluginMenuPresetHandler::installFactoryPresetsOnFirstOpen()
{
    const auto folder = fileFromText (presetState.presetLocation.toString());

    // Acts only when a preset folder is set but does not yet exist on disk.
    if (folder == juce::File() || folder.exists())
        return;

    auto& settings = presetState.getSettingsStore();
    // The lock spans the read, the change and the write, so another instance cannot write in
    // between and lose either this flag or its own change.
    const auto guard = settings.lock();
    auto read = settings.read();

    // Once per user: a preset folder deleted after the copy is not filled again.
    if (read.element != nullptr && read.element->getBoolAttribute (factoryPresetsAttribute))
        return;

    // The flag is stored only when some presets were copied and a settings element could be read;
    // otherwise nothing is written and the flag stays unset.
    if (trellix::installFactoryPresets (folder) > 0 && read.element != nullptr)
    {
        read.element->setAttribute (factoryPresetsAttribute, 1);
        settings.write (*read.element);
    }
}
