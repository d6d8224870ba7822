// Names written into the LV2 bundle's Turtle files: any character a preset name may hold
// comes back unchanged from an RDF reader, and URIs made from names need no escaping.
#include "TurtleText.h"

#include <gtest/gtest.h>

namespace
{
using trellix::turtle::quoted;
using trellix::turtle::uriSlug;

TEST (TurtleTextTest, StringsEscapeWhatWouldEndOrBreakThem)
{
    const struct
    {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Octave Pump", "\"Octave Pump\""},
        {"Say \"hi\"", "\"Say \\\"hi\\\"\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"two\nlines\r\tend", "\"two\\nlines\\r\\tend\""},
        {"bell\x07", "\"bell\\u0007\""},
        {"Ümlaut ♪", "\"Ümlaut ♪\""},
        {"", "\"\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ (quoted (c.text), c.expected) << c.text;
}

TEST (TurtleTextTest, UriSlugsHoldOnlyLettersDigitsAndSingleDashes)
{
    const struct
    {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Acid Line C Minor", "acid-line-c-minor"},
        {"E Minor Ping-Pong", "e-minor-ping-pong"},
        {"  a/b#c>d\"e%20  ", "a-b-c-d-e-20"},
        {"Bass 2", "bass-2"},
        {"Über Bells", "ber-bells"},
        {"--", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ (uriSlug (c.text), c.expected) << c.text;
}
} // namespace
