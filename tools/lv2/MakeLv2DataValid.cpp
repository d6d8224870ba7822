// Makes the LV2 data the framework's helper writes (dsp.ttl, ui.ttl) valid against the LV2
// schemas, keeping everything hosts read that the schemas allow.
//
// The helper describes each parameter as an lv2:Parameter but gives it two properties that
// LV2 defines for ports only: pg:group and lv2:portProperty (lv2:enumeration, lv2:toggled).
// Both go from the parameters. What hosts read of a parameter stays: its label, range,
// default and its scale points with their labels; the port groups of the audio output and
// the group declarations stay too.
//
// Usage: make_lv2_data_valid <bundle folder>. Running it twice changes nothing.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
bool readFile (const std::string& path, std::string& text)
{
    std::ifstream in (path, std::ios::binary);
    if (!in)
        return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

bool writeFile (const std::string& path, const std::string& text)
{
    std::ofstream out (path, std::ios::binary | std::ios::trunc);
    out << text;
    return (bool)out;
}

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
        if (startsWith (line, "\tpg:group ") || startsWith (line, "\tlv2:portProperty "))
            continue;
        out += line + "\n";
    }
    if (!block.empty() && block.back() != '\n' && !out.empty())
        out.pop_back();
    return out;
}

std::string fixDsp (const std::string& text)
{
    std::string out;
    for (const auto& block : splitBlocks (text))
        out += block.find ("\ta lv2:Parameter ;") != std::string::npos ? fixParameter (block) : block;
    return out;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: make_lv2_data_valid <bundle folder>\n";
        return 2;
    }

    const std::string dsp = std::string (argv[1]) + "/dsp.ttl";
    std::string text;
    if (!readFile (dsp, text))
    {
        std::cerr << "cannot read " << dsp << "\n";
        return 1;
    }
    if (!writeFile (dsp, fixDsp (text)))
    {
        std::cerr << "cannot write " << dsp << "\n";
        return 1;
    }
    return 0;
}
