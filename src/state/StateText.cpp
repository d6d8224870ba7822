#include "state/StateText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

namespace trellix
{
juce::String formatNormalisedValue (float value)
{
    if (!std::isfinite (value) || value == 0.0f) // also turns -0 into "0"
        return "0";

    char text[64];
    const auto result = std::to_chars (text, text + sizeof (text), (double)value, std::chars_format::general, 20);

    if (result.ec != std::errc())
        return "0";

    return juce::String (text, (size_t)(result.ptr - text));
}

std::optional<double> parseDecimal (const juce::String& text)
{
    const auto trimmed = text.trim();
    const char* begin = trimmed.toRawUTF8();
    const char* const end = begin + std::strlen (begin);

    // from_chars takes a minus sign only.
    if (begin != end && *begin == '+')
    {
        ++begin;
        if (begin != end && (*begin == '-' || *begin == '+'))
            return std::nullopt;
    }

    if (begin == end)
        return std::nullopt;

    double value = 0.0;
    const auto result = std::from_chars (begin, end, value, std::chars_format::general);

    if (result.ec != std::errc() || result.ptr != end || !std::isfinite (value))
        return std::nullopt;

    return value;
}

juce::String keepValidCharacters (const juce::String& text)
{
    auto isScalarValue = [] (juce::juce_wchar c) { return c < 0xd800 || (c > 0xdfff && c <= 0x10ffff); };

    bool allValid = true;
    for (auto p = text.getCharPointer(); !p.isEmpty();)
        if (!isScalarValue (p.getAndAdvance()))
            allValid = false;

    if (allValid)
        return text;

    juce::String result;
    result.preallocateBytes (text.getNumBytesAsUTF8());

    for (auto p = text.getCharPointer(); !p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (isScalarValue (c))
            result += juce::String::charToString (c);
    }

    return result;
}

namespace
{
// Well-formed UTF-8 only (RFC 3629): no overlong forms, surrogates or codes above U+10FFFF.
// The framework accepts overlong forms but then miscounts the text's length when writing it.
bool isWellFormedUtf8 (const unsigned char* text, size_t numBytes)
{
    size_t i = 0;

    auto continuation = [&] (size_t offset, unsigned char low, unsigned char high)
    { return i + offset < numBytes && text[i + offset] >= low && text[i + offset] <= high; };

    while (i < numBytes)
    {
        const auto c = text[i];
        size_t length = 0;

        if (c < 0x80)
            length = 1;
        else if (c >= 0xc2 && c <= 0xdf)
            length = continuation (1, 0x80, 0xbf) ? 2 : 0;
        else if (c >= 0xe0 && c <= 0xef)
        {
            const unsigned char low = c == 0xe0 ? 0xa0 : 0x80, high = c == 0xed ? 0x9f : 0xbf;
            length = continuation (1, low, high) && continuation (2, 0x80, 0xbf) ? 3 : 0;
        }
        else if (c >= 0xf0 && c <= 0xf4)
        {
            const unsigned char low = c == 0xf0 ? 0x90 : 0x80, high = c == 0xf4 ? 0x8f : 0xbf;
            length = continuation (1, low, high) && continuation (2, 0x80, 0xbf) && continuation (3, 0x80, 0xbf) ? 4 : 0;
        }

        if (length == 0)
            return false;

        i += length;
    }

    return true;
}

// Whether the document's first element has a complete start tag ("<name ...>" or
// "<name .../>", quoted values may hold '>'). The parser alone accepts a start tag that
// is cut off, and a truncated state would then set its missing parameters to 0.
bool hasCompleteStartTag (std::string_view text)
{
    size_t pos = 0;

    auto skip = [&] (std::string_view opening, std::string_view closing)
    {
        if (text.compare (pos, opening.size(), opening) != 0)
            return false;
        const auto end = text.find (closing, pos + opening.size());
        pos = end == std::string_view::npos ? text.size() : end + closing.size();
        return true;
    };

    // White space, the XML declaration, processing instructions and comments.
    for (;;)
    {
        while (pos < text.size() && (unsigned char)text[pos] <= ' ')
            ++pos;

        if (!skip ("<?", "?>") && !skip ("<!--", "-->"))
            break;
    }

    if (pos + 1 >= text.size() || text[pos] != '<')
        return false;

    for (++pos; pos < text.size(); ++pos)
    {
        const auto c = text[pos];

        if (c == '>')
            return true;

        if (c == '"' || c == '\'')
        {
            pos = text.find (c, pos + 1);
            if (pos == std::string_view::npos)
                return false;
        }
    }

    return false;
}
} // namespace

std::unique_ptr<juce::XmlElement> parseOuterElement (const juce::String& documentText)
{
    const std::string_view text (documentText.toRawUTF8(), documentText.getNumBytesAsUTF8());

    // The parser only takes "<!DOCTYPE" in this spelling.
    if (text.find ("<!DOCTYPE") != std::string_view::npos || !hasCompleteStartTag (text))
        return nullptr;

    juce::XmlDocument document (documentText);
    return document.getDocumentElement (true);
}

std::unique_ptr<juce::XmlElement> parseOuterElement (const void* utf8, size_t numBytes)
{
    if (utf8 == nullptr || numBytes == 0 || numBytes > (size_t)std::numeric_limits<int>::max())
        return nullptr;

    auto bytes = static_cast<const char*> (utf8);

    if (numBytes >= 3 && juce::CharPointer_UTF8::isByteOrderMark (bytes))
    {
        bytes += 3;
        numBytes -= 3;
    }

    // The text ends at the first zero byte, as the framework's own reader would see it.
    numBytes = (size_t)(std::find (bytes, bytes + numBytes, '\0') - bytes);

    if (numBytes == 0 || !isWellFormedUtf8 (reinterpret_cast<const unsigned char*> (bytes), numBytes))
        return nullptr;

    return parseOuterElement (juce::String::fromUTF8 (bytes, (int)numBytes));
}

std::unique_ptr<juce::XmlElement> readXmlFromStateChunk (const void* data, int sizeInBytes)
{
    // The container: a magic number, the text's length in bytes, the UTF-8 text, a zero byte.
    constexpr juce::uint32 magicXmlNumber = 0x21324356;
    constexpr int headerSize = 8;

    if (data == nullptr || sizeInBytes <= headerSize)
        return nullptr;

    auto bytes = static_cast<const char*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != magicXmlNumber)
        return nullptr;

    const auto declaredLength = (juce::int64)juce::ByteOrder::littleEndianInt (bytes + 4);

    if (declaredLength <= 0 || declaredLength > std::numeric_limits<int>::max())
        return nullptr;

    const auto available = (juce::int64)sizeInBytes - headerSize;
    return parseOuterElement (bytes + headerSize, (size_t)juce::jmin (available, declaredLength));
}
} // namespace trellix
