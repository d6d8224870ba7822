#pragma once

#include <string>

// Text written into the LV2 bundle's Turtle files. Names come from preset files, which may
// hold any character: a quote or a backslash in a name must not end or break the string.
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

// `text` as one segment of a URI: every byte but the unreserved characters is
// percent-encoded, so spaces, slashes, '#', '>' and non-ASCII letters are safe.
inline std::string uriSegment (const std::string& text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : text)
    {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                                c == '.' || c == '_' || c == '~';
        if (unreserved)
        {
            out += (char)c;
        }
        else
        {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xf];
        }
    }
    return out;
}
} // namespace trellix::turtle
