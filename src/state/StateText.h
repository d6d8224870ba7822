#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>

// Reading and writing the text of the saved state, preset files and the settings file.
// Everything here is independent of the C locale and safe on untrusted input.
namespace trellix
{
// A normalised value as decimal text: 20 significant digits, general notation, trailing
// zeros dropped (0 -> "0", 0.79f -> "0.79000002145767211914"). Enough digits to give back
// the exact single-precision value. A value that is not finite is written as "0".
juce::String formatNormalisedValue (float value);

// The text as a decimal number: optional surrounding white space, an optional sign, digits
// with an optional fraction and exponent, and nothing else. No value for empty text,
// other text, "nan", "inf" and numbers too large or too small for a double.
std::optional<double> parseDecimal (const juce::String& text);

// The text with every character that is not a Unicode scalar value (surrogates, codes
// above U+10FFFF, which an XML character reference can produce) removed, so that it is
// written and read back unchanged.
juce::String keepValidCharacters (const juce::String& text);

// The outermost element of an XML document, attributes only (child elements are not read,
// so no nesting depth can exhaust the stack). Refused, giving nullptr: text without an
// element, an element whose start tag is cut off (a truncated file or chunk), and documents
// with a DTD (the state and the settings never have one, and its entities could expand
// without end).
std::unique_ptr<juce::XmlElement> parseOuterElement (const juce::String& documentText);

// The same for UTF-8 bytes; anything but well-formed UTF-8 (overlong forms included) is refused. A leading byte-order mark is allowed.
std::unique_ptr<juce::XmlElement> parseOuterElement (const void* utf8, size_t numBytes);

// The element inside the framework's binary XML container (as written by
// AudioProcessor::copyXmlToBinary), or nullptr when the data is not such a container or its
// text does not hold an element.
std::unique_ptr<juce::XmlElement> readXmlFromStateChunk (const void* data, int sizeInBytes);
} // namespace trellix
