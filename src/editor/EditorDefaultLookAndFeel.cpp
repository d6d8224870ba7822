/*
 * Installs one custom look-and-feel as the default for the whole desktop, changes its default
 * sans-serif face, and sets colours for rotary sliders, alert windows, text buttons and labels.
 * The destructor removes the install only while the desktop still points at this object, and it
 * clears the typeface cache again.
 */
#include "editor/EditorDefaultLookAndFeel.h"

EditorDefaultLookAndFeel::EditorDefaultLookAndFeel()
{
    using namespace juce;

    // The desktop keeps only a pointer, so the lookAndFeel member must outlive this registration;
    // the destructor ends it.
    Desktop::getInstance().setDefaultLookAndFeel (&lookAndFeel);
    lookAndFeel.setDefaultSansSerifTypefaceName ("Robot Bold");
    // Faces resolved through the framework's own default before now would stay cached.
    Typeface::clearTypefaceCache();

    const std::pair<int, uint32> colours[] = {{Slider::rotarySliderOutlineColourId, 0xffaaaaaa},
                                              {Slider::rotarySliderFillColourId, 0xff51a7f9},
                                              {AlertWindow::outlineColourId, 0xff303030},
                                              {AlertWindow::textColourId, 0xffdddddd},
                                              {AlertWindow::backgroundColourId, 0xff595959},
                                              {TextButton::buttonColourId, 0xffcccccc},
                                              {TextButton::buttonOnColourId, 0xff323232},
                                              {TextButton::textColourOffId, 0xff383838},
                                              {Label::textColourId, 0xeeffffff}};
    for (const auto& [id, argb] : colours)
        lookAndFeel.setColour (id, Colour (argb));
}

EditorDefaultLookAndFeel::~EditorDefaultLookAndFeel()
{
    auto& desktop = juce::Desktop::getInstance();
    // Another default may have been installed since; only our own pointer is reset, so that one
    // stays in place.
    if (&desktop.getDefaultLookAndFeel() == &lookAndFeel)
        desktop.setDefaultLookAndFeel (nullptr);
    // Faces resolved under this look-and-feel's default face name would otherwise stay cached
    // after it is gone.
    juce::Typeface::clearTypefaceCache();
}
