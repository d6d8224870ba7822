// Names written into the LV2 bundle's Turtle files: any character a preset name may hold
// comes back unchanged from an RDF reader.
#include "TurtleText.h"

#include <gtest/gtest.h>

namespace
{
using trellix::turtle::quoted;
using trellix::turtle::uriSegment;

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

TEST (TurtleTextTest, UriSegmentsKeepOnlyUnreservedCharacters)
{
    const struct
    {
        const char* text;
        const char* expected;
    } cases[] = {
        {"A-Z_a.z~09", "A-Z_a.z~09"},
        {"A Minor Arp Up", "A%20Minor%20Arp%20Up"},
        {"a/b#c>d\"e", "a%2Fb%23c%3Ed%22e"},
        {"%", "%25"},
        {"Ü", "%C3%9C"},
    };
    for (const auto& c : cases)
        EXPECT_EQ (uriSegment (c.text), c.expected) << c.text;
}
} // namespace
