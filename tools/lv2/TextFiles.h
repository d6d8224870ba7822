#pragma once
// Whole files in and out, for the build's LV2 data tools.
#include <fstream>
#include <sstream>
#include <string>

inline bool readFile (const std::string& path, std::string& text)
{
    std::ifstream in (path, std::ios::binary);
    if (!in)
        return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

inline bool writeFile (const std::string& path, const std::string& text)
{
    std::ofstream out (path, std::ios::binary | std::ios::trunc);
    out << text;
    return (bool)out;
}
