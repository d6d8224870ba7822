/*
 * Converts condition codes to and from names: the five fixed words by table, and A:B ratios
 * through ratioOf and ratio.
 */
#include "engine/StepExtras.h"

#include <cstdio>
#include <cstring>

namespace trellix::condition
{
namespace
{
constexpr const char* fixedNames[firstRatio] = {"Always", "Fill", "Not Fill", "First", "Not First"};
}

void name (int code, char (&text)[16]) noexcept
{
    if (code >= 0 && code < firstRatio)
    {
        std::snprintf (text, sizeof (text), "%s", fixedNames[code]);
        return;
    }
    const auto r = ratioOf (code);
    // Codes in no range print as "0:0".
    std::snprintf (text, sizeof (text), "%d:%d", r.a, r.b);
}

int fromName (const char* text) noexcept
{
    if (text == nullptr)
        return -1;
    for (int code = 0; code < firstRatio; ++code)
        if (std::strcmp (text, fixedNames[code]) == 0)
            return code;

    int a = 0, b = 0, used = 0;
    // %n rejects trailing text such as "3:4x", and ratio gives -1 for pairs such as 9:9.
    if (std::sscanf (text, "%d:%d%n", &a, &b, &used) == 2 && text[used] == '\0')
        return ratio (a, b);
    return -1;
}
} // namespace trellix::condition
