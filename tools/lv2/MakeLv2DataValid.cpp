// Makes the LV2 data the framework's helper writes (dsp.ttl, ui.ttl) valid against the LV2
// schemas and puts the parameters in the form LV2 hosts read, keeping everything else
// hosts read.
//
// - The helper describes each parameter as an lv2:Parameter with rdfs:range atom:Float and
//   gives it two properties LV2 defines for ports only: pg:group and lv2:portProperty
//   (lv2:enumeration, lv2:toggled). Hosts read a parameter's kind from its range instead
//   (Ardour, jalv and Carla: a toggle from atom:Bool, whole-number steps from atom:Int), so
//   the group and the port properties go and the range says the kind: an on/off becomes
//   atom:Bool, a choice atom:Int whose scale points name each choice at the whole number
//   the plug-in plays it for (the helper writes them at 0..1 positions, which a host would
//   send back as "Chromatic" for every scale). The scale points of an on/off go: a toggle
//   says all they said. A choice's range ends at its last scale point: the plug-in reads
//   any value above it as the last choice. Label and default stay.
// - The plug-in is a MIDI plug-in (lv2:MIDIPlugin, in place of the helper's
//   lv2:InstrumentPlugin): its LV2 build has no audio port. It carries doap:maintainer and
//   doap:release, which belong to a doap:Project: it is declared one, as LV2 plug-ins
//   usually are. The maintainer's empty mail address ("<>", which would name the file
//   itself) goes.
// - The UI lists ui:noUserResize (a feature) as extension data and opts:interface
//   (extension data) as a feature; both entries go, the right ones stay.
//
// Usage: make_lv2_data_valid <bundle folder>. Running it twice changes nothing.
#include "TextFiles.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> splitBlocks (const std::string& text)
{
    // Top-level descriptions are separated by an empty line.
    std::vector<std::string> blocks;
    size_t start = 0;
    for (;;)
    {
        const auto end = text.find ("\n\n", start);
        if (end == std::string::npos)
        {
            blocks.push_back (text.substr (start));
            return blocks;
        }
        blocks.push_back (text.substr (start, end + 2 - start));
        start = end + 2;
    }
}

bool startsWith (const std::string& line, const std::string& prefix) { return line.compare (0, prefix.size(), prefix) == 0; }

// The number after `property` in a description ("lv2:maximum 22\t ;" gives 22).
double numberAfter (const std::string& block, const std::string& property)
{
    const auto at = block.find (property);
    return at == std::string::npos ? 0.0 : std::strtod (block.c_str() + at + property.size(), nullptr);
}

std::string wholeNumber (double value) { return std::to_string (std::llround (value)); }

// The labels of a description's scale points, in the helper's order (lowest value first).
std::vector<std::string> scalePointLabels (const std::string& block)
{
    std::vector<std::string> labels;
    const std::string key = "\t\trdfs:label \"";
    for (auto at = block.find (key); at != std::string::npos; at = block.find (key, at))
    {
        at += key.size();
        const auto end = block.find ("\" ;\n", at);
        if (end == std::string::npos)
            break;
        labels.push_back (block.substr (at, end - at));
        at = end;
    }
    return labels;
}

// One parameter's description in the form hosts read. The helper's first lines (subject,
// type, label) stay as they are; what follows is written again from its values.
std::string fixParameter (const std::string& block)
{
    const bool toggle = block.find ("\tlv2:portProperty lv2:enumeration , lv2:toggled ") != std::string::npos;
    const bool choice = !toggle && block.find ("\tlv2:portProperty lv2:enumeration ") != std::string::npos;

    std::istringstream in (block);
    std::string line, head;
    while (std::getline (in, line) && !startsWith (line, "\trdfs:range "))
        if (!startsWith (line, "\tpg:group "))
            head += line + "\n";

    // Already in this form (a second run), or a continuous parameter: only the group goes.
    if (!toggle && !choice)
    {
        std::string out;
        std::istringstream all (block);
        while (std::getline (all, line))
            if (!startsWith (line, "\tpg:group "))
                out += line + "\n";
        if (!block.empty() && block.back() != '\n' && !out.empty())
            out.pop_back();
        return out;
    }

    const double minimum = numberAfter (block, "\tlv2:minimum ");
    const double defaultValue = numberAfter (block, "\tlv2:default ");
    std::string out = head;
    if (toggle)
    {
        out += "\trdfs:range atom:Bool ;\n\tlv2:default " + wholeNumber (defaultValue) + " ;\n\tlv2:minimum 0 ;\n\tlv2:maximum 1 .\n";
    }
    else
    {
        const auto labels = scalePointLabels (block);
        const double last = minimum + (double)labels.size() - 1.0;
        out += "\trdfs:range atom:Int ;\n\tlv2:default " + wholeNumber (defaultValue) + " ;\n\tlv2:minimum " + wholeNumber (minimum) +
               " ;\n\tlv2:maximum " + wholeNumber (last) + " ;\n\tlv2:scalePoint ";
        for (size_t i = 0; i < labels.size(); ++i)
            out += std::string (i == 0 ? "" : " , ") + "[\n\t\trdfs:label \"" + labels[i] + "\" ;\n\t\trdf:value " +
                   wholeNumber (minimum + (double)i) + "\n\t]";
        out += " .\n";
    }
    // The blank line that ends the description.
    return block.size() >= 2 && block.compare (block.size() - 2, 2, "\n\n") == 0 ? out + "\n" : out;
}

void replaceAll (std::string& text, const std::string& from, const std::string& to)
{
    for (auto at = text.find (from); at != std::string::npos; at = text.find (from, at + to.size()))
        text.replace (at, from.size(), to);
}

// Removes `line` from the list that follows `property` (up to the list's closing ';').
void removeFromList (std::string& text, const std::string& property, const std::string& line)
{
    const auto start = text.find (property);
    if (start == std::string::npos)
        return;
    const auto end = text.find (';', start);
    const auto at = text.find (line, start);
    if (at != std::string::npos && at < end)
        text.erase (at, line.size());
}

std::string fixDsp (const std::string& text)
{
    std::string out;
    for (const auto& block : splitBlocks (text))
        out += block.find ("\ta lv2:Parameter ;") != std::string::npos ? fixParameter (block) : block;

    replaceAll (out, "\ta lv2:InstrumentPlugin ;\n", "\ta lv2:MIDIPlugin , doap:Project ;\n");
    replaceAll (out, "\ta lv2:Plugin ;\n", "\ta lv2:Plugin , doap:Project ;\n");
    replaceAll (out, "\t\tfoaf:mbox <> ;\n", "");
    return out;
}

std::string fixUi (const std::string& original)
{
    auto text = original;
    removeFromList (text, "\tlv2:extensionData\n", "\t\tui:noUserResize ,\n");
    removeFromList (text, "\tlv2:optionalFeature\n", "\t\topts:interface ,\n");
    return text;
}

bool fixFile (const std::string& path, std::string (*fix) (const std::string&))
{
    std::string text;
    if (!readFile (path, text))
    {
        std::cerr << "cannot read " << path << "\n";
        return false;
    }
    if (!writeFile (path, fix (text)))
    {
        std::cerr << "cannot write " << path << "\n";
        return false;
    }
    return true;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: make_lv2_data_valid <bundle folder>\n";
        return 2;
    }

    const std::string bundle = argv[1];
    // ui.ttl only exists with an editor.
    const bool uiFixed = !std::ifstream (bundle + "/ui.ttl") || fixFile (bundle + "/ui.ttl", fixUi);
    return fixFile (bundle + "/dsp.ttl", fixDsp) && uiFixed ? 0 : 1;
}
