#pragma once

#include "lookandfeel/TRELLIX_CustomLookAndFeel.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

// Shared set-up of the look-and-feel tests: the editor's default look-and-feel is installed
// for the whole desktop (so every font resolves to the embedded faces) and the typeface cache
// is emptied before and after each test.
class LookAndFeelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        juce::LookAndFeel::setDefaultLookAndFeel (&defaultLookAndFeel);
        juce::Typeface::clearTypefaceCache();
    }

    void TearDown() override
    {
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
    }

    TRELLIX_CustomLookAndFeel defaultLookAndFeel;
};

namespace render
{
// Paints a component with its look-and-feel into a transparent image of its size.
inline juce::Image component (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g (image);
    c.paintEntireComponent (g, true);
    return image;
}

// Runs a drawing function on a transparent image.
template <typename Fn> juce::Image with (int width, int height, Fn&& draw)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    draw (g);
    return image;
}

inline int countNonTransparent (const juce::Image& image, juce::Rectangle<int> area)
{
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                ++n;
    return n;
}

inline int countNonTransparent (const juce::Image& image)
{
    return countNonTransparent (image, image.getBounds());
}

// The number of pixels of area whose colours differ by more than tolerance in any channel.
inline int countDifferences (const juce::Image& a, const juce::Image& b, int tolerance = 0)
{
    int n = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y);
            const auto q = b.getPixelAt (x, y);
            if (std::abs (p.getRed() - q.getRed()) > tolerance || std::abs (p.getGreen() - q.getGreen()) > tolerance ||
                std::abs (p.getBlue() - q.getBlue()) > tolerance || std::abs (p.getAlpha() - q.getAlpha()) > tolerance)
                ++n;
        }
    return n;
}

// The fewest differing pixels between a and b moved by up to one pixel in each direction:
// text placement may round a glyph to a neighbouring pixel row or column.
inline int countDifferencesAllowingOnePixelShift (const juce::Image& a, const juce::Image& b, int tolerance)
{
    int best = a.getWidth() * a.getHeight();
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
        {
            juce::Image moved (juce::Image::ARGB, b.getWidth(), b.getHeight(), true);
            {
                juce::Graphics g (moved);
                g.drawImageAt (b, dx, dy);
            }
            best = std::min (best, countDifferences (a, moved, tolerance));
        }
    return best;
}

// Whether two colours differ by at most tolerance in every channel.
inline bool near (juce::Colour a, juce::Colour b, int tolerance = 2)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance &&
           std::abs (a.getBlue() - b.getBlue()) <= tolerance && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
}

// A copy of the image turned by 90 degrees clockwise quarterTurns times, or mirrored.
inline juce::Image transformed (const juce::Image& source, int quarterTurns, bool mirrorHorizontally = false)
{
    const bool swap = (quarterTurns % 2) != 0;
    const int w = source.getWidth();
    const int h = source.getHeight();
    juce::Image result (juce::Image::ARGB, swap ? h : w, swap ? w : h, true);

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const int sx = mirrorHorizontally ? w - 1 - x : x;
            int dx = sx, dy = y;
            switch (quarterTurns % 4)
            {
                case 1:
                    dx = h - 1 - y;
                    dy = sx;
                    break;
                case 2:
                    dx = w - 1 - sx;
                    dy = h - 1 - y;
                    break;
                case 3:
                    dx = y;
                    dy = w - 1 - sx;
                    break;
                default:
                    break;
            }
            result.setPixelAt (dx, dy, source.getPixelAt (x, y));
        }
    return result;
}
} // namespace render
