#pragma once

#include <string>

// Text written into the LV2 bundle's Turtle files. Names come from preset files, which may
// hold any character: a quote or a backslash in a name must not end or break the string,
// and a URI made from a name must hold nothing that needs escaping.
namespace trellix::turtle
{
// A string literal ("...") holding `text` (UTF-8) unchanged for any reader.
inline std::string quoted (const std::string& text)
{
    std::string out = "\"";
    for (const unsigned char c : text)
    {
        switch (c)
        {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7f)
                {
                    static const char hex[] = "0123456789ABCDEF";
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 0xf];
                }
                else
                {
                    out += (char)c;
                }
        }
    }
    return out + "\"";
}

// `text` as a readable piece of a URI made of lower-case letters, digits and single '-'
// between words ("Acid Line C Minor" -> "acid-line-c-minor"): nothing in it needs
// escaping, so hosts that accept only plain characters in a typed preset URI (jalv's
// console does) take it as it is. Empty when `text` has no letter or digit.
inline std::string uriSlug (const std::string& text)
{
    std::string out;
    bool gap = false;
    for (const unsigned char c : text)
    {
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit)
        {
            gap = true;
            continue;
        }
        if (gap && !out.empty())
            out += '-';
        gap = false;
        out += (char)(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return out;
}
} // namespace trellix::turtle
