// Rewrites the scale points of a JUCE-generated LV2 description (dsp.ttl) in the
// parameters' own units.
//
// LV2 hosts and the plug-in exchange parameter values in each parameter's range (the
// description's lv2:minimum .. lv2:maximum), but JUCE 7.0.5 writes every scale point's
// rdf:value as its 0..1 position. A host offering the list would then send 0.0476 for
// "Major" on a 0..22 scale, which the plug-in reads as "Chromatic". Point i of n is
// written as minimum + i * (maximum - minimum) / (n - 1) instead: the value a host
// stepping through the parameter sends.
//
// Usage: fix_lv2_scale_points <path to dsp.ttl>. Running it twice changes nothing.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{
const std::string marker = "# Scale point values are in each parameter's range.\n";

std::string formatNumber (double v)
{
    char text[32];
    std::snprintf (text, sizeof (text), "%.9g", v);
    return text;
}

// One parameter's description, from its subject to the closing " .".
std::string fixBlock (const std::string& block)
{
    static const std::regex minimum (R"(lv2:minimum\s+([-+0-9.eE]+))");
    static const std::regex maximum (R"(lv2:maximum\s+([-+0-9.eE]+))");
    static const std::regex value (R"(rdf:value\s+[-+0-9.eE]+)");

    std::smatch lo, hi;
    if (block.find ("lv2:scalePoint") == std::string::npos || !std::regex_search (block, lo, minimum) ||
        !std::regex_search (block, hi, maximum))
        return block;

    const auto points = std::distance (std::sregex_iterator (block.begin(), block.end(), value), std::sregex_iterator());
    if (points < 2)
        return block;

    const double start = std::stod (lo[1].str()), end = std::stod (hi[1].str());
    std::string result;
    long index = 0;
    auto last = block.cbegin();
    for (std::sregex_iterator it (block.begin(), block.end(), value), done; it != done; ++it, ++index)
    {
        result.append (last, (*it)[0].first);
        result += "rdf:value " + formatNumber (start + (double)index * (end - start) / (double)(points - 1));
        last = (*it)[0].second;
    }
    result.append (last, block.cend());
    return result;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: fix_lv2_scale_points <dsp.ttl>\n";
        return 2;
    }

    std::ifstream in (argv[1], std::ios::binary);
    if (!in)
    {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    in.close();

    if (text.rfind (marker, 0) == 0)
        return 0;

    // JUCE ends every description with " .\n\n".
    std::string fixed = marker;
    size_t begin = 0;
    while (begin < text.size())
    {
        auto end = text.find ("\n\n", begin);
        end = end == std::string::npos ? text.size() : end + 2;
        fixed += fixBlock (text.substr (begin, end - begin));
        begin = end;
    }

    std::ofstream out (argv[1], std::ios::binary | std::ios::trunc);
    out << fixed;
    if (!out)
    {
        std::cerr << "cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
