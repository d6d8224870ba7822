// Makes the LV2 data the framework's helper writes (dsp.ttl, ui.ttl) valid against the LV2
// schemas, keeping everything hosts read that the schemas allow.
//
// - The helper describes each parameter as an lv2:Parameter but gives it two properties
//   that LV2 defines for ports only: pg:group and lv2:portProperty (lv2:enumeration,
//   lv2:toggled). The group goes from the parameters. The port property stays: hosts read
//   lv2:enumeration and lv2:toggled on a parameter to show a choice's text and step
//   through its values (the framework's own LV2 host does), so dropping it would turn
//   "Chromatic" into "0" in a host's generic controls. These are the only findings the
//   validator keeps reporting (tools/lv2/validate-bundle.sh accepts them and nothing else).
//   What else hosts read of a parameter stays: its label, range, default and its scale
//   points with their labels; the port groups of the audio output and the group
//   declarations stay too.
// - The plug-in carries doap:maintainer and doap:release, which belong to a doap:Project:
//   it is declared one, as LV2 plug-ins usually are. The maintainer's empty mail address
//   ("<>", which would name the file itself) goes.
// - The UI lists ui:noUserResize (a feature) as extension data and opts:interface
//   (extension data) as a feature; both entries go, the right ones stay.
//
// Usage: make_lv2_data_valid <bundle folder>. Running it twice changes nothing.
#include "TextFiles.h"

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

// One parameter's description without the port-only lines. A line of its own holds each
// of those properties; "lv2:maximum x" before them may end with " ;" on the next line.
std::string fixParameter (const std::string& block)
{
    std::istringstream in (block);
    std::string line, out;
    while (std::getline (in, line))
    {
        if (startsWith (line, "\tpg:group "))
            continue;
        out += line + "\n";
    }
    if (!block.empty() && block.back() != '\n' && !out.empty())
        out.pop_back();
    return out;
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

    replaceAll (out, "\ta lv2:InstrumentPlugin ;\n", "\ta lv2:InstrumentPlugin , doap:Project ;\n");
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
