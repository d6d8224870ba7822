#include "ScreenPixels.h"

// Xlib after the framework: its macros (None, Bool, Window...) must not reach the
// framework's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

namespace trellix::test
{
namespace
{
// The position of a colour mask's lowest bit, to shift a channel down to 0..255.
int shiftOf (unsigned long mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0)
    {
        mask >>= 1;
        ++shift;
    }
    return shift;
}
} // namespace

// A connection of its own to the display: window IDs are the same for every client, and the
// framework keeps its own connection to itself.
juce::Image pixelsOnScreen (juce::Component& component)
{
    auto* peer = component.getPeer();
    if (peer == nullptr)
        return {};
    const auto area = peer->getComponent().getLocalArea (&component, component.getLocalBounds());
    if (area.isEmpty())
        return {};

    const std::unique_ptr<Display, int (*) (Display*)> display (XOpenDisplay (nullptr), XCloseDisplay);
    if (display == nullptr)
        return {};
    XImage* xImage = XGetImage (display.get(), (::Window)(juce::pointer_sized_uint)peer->getNativeHandle(), area.getX(), area.getY(),
                                (unsigned int)area.getWidth(), (unsigned int)area.getHeight(), AllPlanes, ZPixmap);
    if (xImage == nullptr)
        return {};

    const int redShift = shiftOf (xImage->red_mask), greenShift = shiftOf (xImage->green_mask), blueShift = shiftOf (xImage->blue_mask);
    juce::Image image (juce::Image::RGB, area.getWidth(), area.getHeight(), false);
    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
        {
            const auto pixel = XGetPixel (xImage, x, y);
            image.setPixelAt (x, y,
                              juce::Colour ((juce::uint8)((pixel & xImage->red_mask) >> redShift),
                                            (juce::uint8)((pixel & xImage->green_mask) >> greenShift),
                                            (juce::uint8)((pixel & xImage->blue_mask) >> blueShift)));
        }
    XDestroyImage (xImage);
    return image;
}

bool samePixels (const juce::Image& a, const juce::Image& b, int tolerance)
{
    if (!a.isValid() || !b.isValid() || a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            if (std::abs (p.getRed() - q.getRed()) > tolerance || std::abs (p.getGreen() - q.getGreen()) > tolerance
                || std::abs (p.getBlue() - q.getBlue()) > tolerance)
                return false;
        }
    return true;
}
} // namespace trellix::test
