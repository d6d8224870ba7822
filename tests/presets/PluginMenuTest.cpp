// The plug-in menu, its commands, and the asynchronous answers of menus and dialogs.
#include "PresetTestSupport.h"
#include "support/MessagePump.h"

using namespace trellix::test;

namespace
{
using Handler = PluginMenu;

// Adds nothing to HandlerFixture: each test works through the fixture's handler, processor, editor
// and the log that records menus, choosers, messages and launches instead of showing or starting
// them.
class PluginMenuTest : public HandlerFixture
{
};

TEST_F (PluginMenuTest, MenuHoldsTheCommandsInOrder)
{
    // Each item reads "text=id", a submenu's items sit in brackets after its name and "-" is a
    // separator; the About entry takes its version from trellix::pluginVersion, so this
    // expectation follows the version without being edited.
    EXPECT_EQ (describeMenu (handler->buildPluginMenu()),
               "Save=100000001,Save as...=100000002,"
               "Export MIDI...[1 bar=100000015,2 bars=100000016,4 bars=100000017,8 bars=100000018,16 bars=100000019],-,"
               "Initialize All Param Values=100000003,-,"
               "Set Preset Folder Location=100000006,Open Preset Folder=100000007,-,Reset Window Size=100000014,-,"
               "Visit Quorvane=100000008,Go to Manual Page=100000009,Bug Report=100000010,-,About Trellix_free " +
                   juce::String (trellix::pluginVersion) + "=100000013");
}

// The menu as it appears on the display: drawn by the menu look-and-feel, so its background
// and its item texts have that look-and-feel's colours (a menu shown with another
// look-and-feel, or text in the background's colour, fails here).
TEST_F (PluginMenuTest, TheShownMenuDrawsItsItemsInTheMenuColours)
{
    // Drawing a real popup needs a display; without one the test is skipped rather than failed.
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        GTEST_SKIP() << "needs a display (run under xvfb-run)";

    // The handler only hands the menu to the log; the test shows the recorded menu itself with the
    // recorded options, so whatever look-and-feel the handler attached is what draws it.
    handler->showPluginMenu (800, 300, nullptr);
    ASSERT_EQ (log->menus.size(), 1u);
    auto& request = log->menus[0];
    // A 1×1 target area at (200, 100) gives the menu a place on screen, since no target component
    // was passed.
    request.menu.showMenuAsync (request.options.withTargetScreenArea ({200, 100, 1, 1}));

    juce::Component* window = nullptr;
    // Polls for up to 3000 ms for a showing desktop component named "menu"; if several match, the
    // last one found is kept.
    const bool shown = pumpUntil (
        [&]
        {
            for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
                if (auto* c = juce::Desktop::getInstance().getComponent (i); c->getName() == "menu" && c->isShowing())
                    window = c;
            return window != nullptr;
        },
        3000);
    ASSERT_TRUE (shown) << "no menu window appeared";
    // The snapshot is taken before dismissing; the menus are then closed and messages pumped for
    // 50 ms so no menu window outlives the test.
    const auto image = window->createComponentSnapshot (window->getLocalBounds());
    juce::PopupMenu::dismissAllActiveMenus();
    pumpMessages (50);

    // Two colours count as near when red, green and blue each differ by at most 8; alpha is
    // ignored. For example (30, 30, 30) and (36, 25, 38) are near, (30, 30, 30) and (40, 30, 30)
    // are not.
    const auto near = [] (juce::Colour a, juce::Colour b)
    { return std::abs (a.getRed() - b.getRed()) <= 8 && std::abs (a.getGreen() - b.getGreen()) <= 8 && std::abs (a.getBlue() - b.getBlue()) <= 8; };
    const auto background = handler->menuLookAndFeel.findColour (juce::PopupMenu::backgroundColourId);
    const auto text = handler->menuLookAndFeel.findColour (juce::PopupMenu::textColourId);
    // If the two colours were near each other, text pixels would also count as background and the
    // counts below could not tell them apart.
    ASSERT_FALSE (near (background, text)) << "text the colour of its background";

    int backgroundPixels = 0, textPixels = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            backgroundPixels += near (image.getPixelAt (x, y), background) ? 1 : 0;
            textPixels += near (image.getPixelAt (x, y), text) ? 1 : 0;
        }
    const int area = image.getWidth() * image.getHeight();
    // More than half the snapshot must be background: a 200 × 300 window needs over 30000 such
    // pixels.
    EXPECT_GT (backgroundPixels, area / 2);
    EXPECT_GT (textPixels, 50); // the solid cores of fourteen item texts (some 250 pixels)
}

TEST_F (PluginMenuTest, ShownMenusUseTheEditorsSize)
{
    // A plain component serves as the menus' target; it is never shown.
    juce::Component button;
    ScratchFolder scratch;
    // One preset is written so the preset folder lists something; an empty listing shows no preset
    // menu, and only one menu would be recorded.
    scratch.file ("Cat/One.qvpreset");

    handler->showPluginMenu (1126, 432, &button);
    handler->showPresetMenu (1126, 432, &button, scratch.get().getFullPathName());

    ASSERT_EQ (log->menus.size(), 2u);
    const struct
    {
        int width, height, columns;
    } expected[] = {{258, 30, 16}, {202, 30, 8}}; // trunc (1126 x 0.23), trunc (1126 x 0.18), trunc (432 x 0.07)

    for (size_t i = 0; i < 2; ++i)
    {
        const auto& options = log->menus[i].options;
        // Both menus are anchored to the component the caller passed.
        EXPECT_EQ (options.getTargetComponent(), &button);
        EXPECT_EQ (options.getMinimumWidth(), expected[i].width);
        EXPECT_EQ (options.getStandardItemHeight(), expected[i].height);
        EXPECT_EQ (options.getMaximumNumColumns(), expected[i].columns);
    }
}

TEST_F (PluginMenuTest, MenuAnswersReachTheCommands)
{
    handler->showPluginMenu (800, 300, nullptr);
    ASSERT_EQ (log->menus.size(), 1u);
    // The recorded answer callback is called directly, standing in for the user's choice in the
    // menu.
    const auto answer = log->menus[0].onResult;
    processor.presetPath = "/presets/Current.qvpreset";
    const auto before = stateText();

    // A result of 0 or -1 means no item was picked: no chooser opens, and neither the state nor
    // the current preset path changes.
    answer (0);  // dismissed
    answer (-1); // dismissed in another way
    EXPECT_EQ (log->choosers.size(), 0u);
    EXPECT_EQ (stateText(), before);
    EXPECT_EQ (processor.presetPath, "/presets/Current.qvpreset");

    // The same callback passes real ids on to the commands: Save as opens one file chooser.
    answer (Handler::saveAsId);
    EXPECT_EQ (log->choosers.size(), 1u);
}

TEST_F (PluginMenuTest, PresetMenuAnswerLoadsFromTheListingItShowed)
{
    ScratchFolder scratch;
    const auto first = writePreset (scratch, "A/First.qvpreset", 0.2f, "First");
    writePreset (scratch, "B/Second.qvpreset", 0.4f, "Second");

    handler->showPresetMenu (800, 300, nullptr, scratch.get().getFullPathName());
    ASSERT_EQ (log->menus.size(), 1u);
    // Listing folder B alone replaces the handler's presetPaths; the answer below must still mean
    // the listing the shown menu was built from.
    handler->buildPresetMenu (scratch.get().getChildFile ("B").getFullPathName()); // listed again meanwhile

    // Ids count from 1 in listing order, so 1 is A/First.qvpreset from the earlier listing, not
    // anything in B.
    log->menus[0].onResult (1);

    EXPECT_EQ (processor.presetPath, first.getFullPathName());
    EXPECT_EQ (processor.presetName.toString(), "First");
}

TEST_F (PluginMenuTest, AnswersAfterTheEditorClosedDoNothing)
{
    ScratchFolder scratch;
    scratch.file ("Cat/One.qvpreset");
    handler->showPluginMenu (800, 300, nullptr);
    handler->showPresetMenu (800, 300, nullptr, scratch.get().getFullPathName());
    handler->savePresetAs();
    // Destroying the handler leaves the recorded callbacks in the log; each must then do nothing
    // when called.
    handler.reset();

    ASSERT_EQ (log->menus.size(), 2u);
    log->menus[0].onResult (Handler::saveAsId);
    log->menus[1].onResult (1);
    log->choosers[0].onChosen (scratch.get().getChildFile ("Late"));

    // The late Save as answer opened no second chooser, the late chooser answer wrote no file, and
    // the late preset answer loaded nothing.
    EXPECT_EQ (log->choosers.size(), 1u);
    EXPECT_FALSE (scratch.get().getChildFile ("Late.qvpreset").exists());
    EXPECT_EQ (processor.presetPath, juce::String());
}

// A menu still open when the editor goes answers nothing.
TEST_F (PluginMenuTest, MenusWatchTheEditorForDeletion)
{
    ScratchFolder scratch;
    scratch.file ("Cat/One.qvpreset");
    // The editor here is a separate component held by a unique_ptr, so it can be deleted while the
    // handler built on it lives on; that handler records into the fixture's log.
    auto window = std::make_unique<juce::Component>();
    Handler windowsHandler (processor, *window, std::make_unique<RecordingLauncher> (log));

    windowsHandler.showPluginMenu (800, 300, nullptr);
    windowsHandler.showPresetMenu (800, 300, nullptr, scratch.get().getFullPathName());
    ASSERT_EQ (log->menus.size(), 2u);
    for (const auto& shown : log->menus)
        EXPECT_FALSE (shown.options.hasWatchedComponentBeenDeleted());

    // Deleting the component shows up in both menus' options, so each menu watches the component
    // given to the handler as its editor.
    window.reset();
    for (const auto& shown : log->menus)
        EXPECT_TRUE (shown.options.hasWatchedComponentBeenDeleted());
}

TEST_F (PluginMenuTest, ReservedAndLinkCommands)
{
    processor.presetPath = "/presets/Current.qvpreset";
    const auto before = stateText();
    // The reserved ids are accepted but do nothing: nothing is launched, the state and the preset
    // path stay as they were.
    handler->handleMenuResult (Handler::reservedId1);
    handler->handleMenuResult (Handler::reservedId2);
    EXPECT_TRUE (log->nothingLaunched());
    EXPECT_EQ (stateText(), before);
    EXPECT_EQ (processor.presetPath, "/presets/Current.qvpreset");

    for (auto id : {Handler::visitSiteId, Handler::manualPageId, Handler::bugReportId})
        handler->handleMenuResult (id);

    // The three link commands open three addresses in command order: the site's root first, and
    // the manual and bug report at different addresses on the same site.
    ASSERT_EQ (log->openedLinks.size(), 3u);
    EXPECT_EQ (log->openedLinks[0].toString (false), "https://quorvane.example/");
    for (const auto& url : log->openedLinks)
        EXPECT_TRUE (url.toString (false).startsWith ("https://quorvane.example/")) << url.toString (false);
    EXPECT_NE (log->openedLinks[1], log->openedLinks[2]);
}

TEST_F (PluginMenuTest, OpenPresetFolderOpensOnlyAnExistingFolder)
{
    ScratchFolder scratch;
    const auto file = scratch.file ("not-a-folder.sh", "#!/bin/sh\n");

    // A folder that does not exist, a regular file and a relative path are each refused without
    // launching anything.
    for (const auto& text : {scratch.get().getChildFile ("missing").getFullPathName(), file.getFullPathName(), juce::String ("relative")})
    {
        processor.presetLocation.setValue (text);
        handler->handleMenuResult (Handler::openPresetFolderId);
        EXPECT_TRUE (log->nothingLaunched()) << text;
    }

    processor.presetLocation.setValue (scratch.get().getFullPathName());
    handler->handleMenuResult (Handler::openPresetFolderId);
    ASSERT_EQ (log->openedFolders.size(), 1u);
    // Only an absolute path naming an existing folder reaches the launcher, as that folder.
    EXPECT_EQ (log->openedFolders[0], scratch.get());
}

TEST_F (PluginMenuTest, OpenPresetFolderWithoutFolderSaysSo)
{
    // An empty location is not a folder, so a message is shown instead, with no icon and no title,
    // attached to the editor.
    processor.presetLocation.setValue (juce::String());

    handler->handleMenuResult (Handler::openPresetFolderId);

    ASSERT_EQ (log->messages.size(), 1u);
    EXPECT_EQ (log->messages[0].icon, juce::MessageBoxIconType::NoIcon);
    EXPECT_EQ (log->messages[0].title, juce::String());
    EXPECT_EQ (log->messages[0].text, "Preset Folder not found");
    EXPECT_EQ (log->messages[0].associated, &editor);
}

TEST_F (PluginMenuTest, ResetWindowSizeKeepsThePosition)
{
    // An oversized window at (70, 80) goes back to 1126 × 432 while keeping that top-left corner.
    editor.setBounds (70, 80, 3000, 1150);

    handler->handleMenuResult (Handler::resetWindowSizeId);

    EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (70, 80, 1126, 432));
}

TEST_F (PluginMenuTest, AboutNamesProductVersionAndFontLicences)
{
    handler->handleMenuResult (Handler::aboutId);

    ASSERT_EQ (log->messages.size(), 1u);
    const auto lines = juce::StringArray::fromLines (log->messages[0].text);
    // The first line names the product and its version.
    EXPECT_TRUE (lines[0].contains ("Trellix_free") && lines[0].contains ("1.0.1")) << lines[0];

    // Each embedded font is named together with its licence.
    const std::pair<const char*, const char*> fonts[] = {
        {"Roboto", "Apache License 2.0"}, {"DSEG", "SIL Open Font License 1.1"}, {"League Spartan", "SIL Open Font License 1.1"}};
    // For each font, the last line that names it must also name its licence; if no line names the
    // font, the line stays empty and the check fails.
    for (const auto& [font, licence] : fonts)
    {
        juce::String line;
        for (const auto& candidate : lines)
            if (candidate.contains (font))
                line = candidate;

        EXPECT_TRUE (line.contains (licence)) << font;
    }
}
} // namespace
