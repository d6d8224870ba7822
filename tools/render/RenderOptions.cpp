/*
 * Turns trellix-render's arguments into RenderOptions or a one-line problem, and supplies the
 * usage text. parseRenderOptions walks the arguments as option and value pairs, checks each value
 * against its range, and stops at the first fault, so the result then carries only the problem and
 * no options. Whole numbers are read with std::from_chars, which ignores the locale. An option
 * given twice keeps its last value.
 */
#include "RenderOptions.h"

#include "state/StateText.h"

#include <charconv>
#include <cmath>

namespace trellix
{
namespace
{
// A whole number written out in full: an optional minus sign and digits, nothing else.
std::optional<juce::int64> parseWholeNumber (const juce::String& text)
{
    // std::from_chars works on bytes, so the text is turned into UTF-8 first.
    const auto utf8 = text.toStdString();
    juce::int64 value = 0;
    const auto* end = utf8.data() + utf8.size();
    // from_chars takes no leading spaces or plus sign, so "+5" and " 5" are refused while "-5"
    // gives -5; a value too large for int64 sets an error.
    const auto [stop, error] = std::from_chars (utf8.data(), end, value);
    // stop != end refuses trailing text: "12abc" stops at 'a'. The empty check refuses ""
    // outright.
    if (utf8.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

juce::String quoted (const juce::String& text)
{
    return "'" + text + "'";
}
} // namespace

juce::String renderUsage()
{
    return "usage: trellix-render [--preset FILE.qvpreset] [--bars N] [--bpm BPM] [--rate HZ] [--seed N] [--pattern A..H]\n"
           "                     [--chain off|A-B|A-D|A-H] --out FILE.mid\n"
           "\n"
           "Plays the Trellix_free pattern offline from bar 1 beat 1 of a 4/4 timeline and writes the\n"
           "notes it sends as a Standard MIDI File (960 ticks per quarter note).\n"
           "\n"
           "  --preset FILE  the preset to play (the plug-in's defaults without it)\n"
           "  --bars N       bars to write, 1 to 256 (default 4)\n"
           "  --bpm BPM      tempo, 20 to 300 (default 120)\n"
           "  --rate HZ      sample rate the plug-in runs at, 8000 to 384000 (default 48000)\n"
           "  --seed N       the Random Seed of the random directions and the probability draws,\n"
           "                 0 to 4294967295 (default: the preset's, or 1); the same command\n"
           "                 always writes the same file\n"
           "  --pattern S    the pattern slot to play from, A to H (default: the preset's playing one)\n"
           "  --chain C      the slots to chain: off, A-B, A-D or A-H (default: the preset's)\n"
           "  --out FILE     the MIDI file to write (replaced whole, or left as it was on failure)\n"
           "  --help         this text\n"
           "\n"
           "Exit status 0 when the file was written, 2 on bad input, 1 when writing the file failed\n"
           "(one line on standard error, with the reason).\n";
}

ParsedRenderOptions parseRenderOptions (const juce::StringArray& arguments, const juce::File& workingFolder)
{
    ParsedRenderOptions result;
    RenderOptions options;
    bool haveOut = false;

    // result.options is only filled on the success paths, so a result returned through fail always
    // has empty options.
    const auto fail = [&result] (const juce::String& problem)
    {
        result.problem = problem;
        return result;
    };

    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& name = arguments[i];

        // --help wins only when it is reached: "--bars 0 --help" fails on --bars first, while
        // "--help --bars 0" returns help without reading further or asking for --out.
        if (name == "--help" || name == "-h")
        {
            options.help = true;
            result.options = options;
            return result;
        }

        // A bare word such as "out.mid" is refused rather than taken as a value.
        if (!name.startsWith ("--"))
            return fail ("unexpected argument " + quoted (name) + " (see --help)");

        static const juce::StringArray known{"--preset", "--bars", "--bpm", "--rate", "--seed", "--pattern", "--chain", "--out"};
        if (!known.contains (name))
            return fail ("unknown option " + quoted (name) + " (see --help)");

        // An option in last place has no value to take.
        if (i + 1 >= arguments.size())
            return fail (name + " needs a value");

        const auto value = arguments[++i];
        // "--out --bars 8": the value was forgotten, and the next option is not a file name
        // (a file of such a name can still be given as ./--bars).
        if (value.startsWith ("--"))
            return fail (name + " needs a value, not the option " + quoted (value));

        // getChildFile keeps absolute paths and resolves relative ones against workingFolder.
        if (name == "--preset" || name == "--out")
        {
            if (value.isEmpty())
                return fail (name + " needs a file name");
            const auto file = workingFolder.getChildFile (value);
            if (name == "--preset")
                options.preset = file;
            else
            {
                options.out = file;
                haveOut = true;
            }
        }
        else if (name == "--pattern")
        {
            static const juce::StringArray slots{"A", "B", "C", "D", "E", "F", "G", "H"};
            // indexOf ignores case, so "a" gives slot 0 and "H" gives slot 7.
            const int slot = slots.indexOf (value, true);
            if (slot < 0)
                return fail ("--pattern must be a slot from A to H, not " + quoted (value));
            options.settings.patternSlot = slot;
        }
        else if (name == "--chain")
        {
            static const juce::StringArray chains{"off", "A-B", "A-D", "A-H"};
            // The index stored is the list position: off 0, A-B 1, A-D 2, A-H 3; "OFF" is accepted
            // too.
            const int chain = chains.indexOf (value, true);
            if (chain < 0)
                return fail ("--chain must be off, A-B, A-D or A-H, not " + quoted (value));
            options.settings.chain = chain;
        }
        else if (name == "--bpm")
        {
            const auto bpm = parseDecimal (value);
            // Both bounds are inclusive, so exactly the minimum or the maximum is accepted.
            if (!bpm.has_value() || *bpm < RenderSettings::minimumBpm || *bpm > RenderSettings::maximumBpm)
                return fail ("--bpm must be a number from 20 to 300, not " + quoted (value));
            options.settings.bpm = *bpm;
        }
        else
        {
            // One parse serves --bars, --rate and --seed; each branch then applies its own range.
            const auto number = parseWholeNumber (value);

            if (name == "--bars")
            {
                if (!number.has_value() || *number < RenderSettings::minimumBars || *number > RenderSettings::maximumBars)
                    return fail ("--bars must be a whole number from 1 to 256, not " + quoted (value));
                // The bars range has been checked, so the value fits an int.
                options.settings.bars = (int)*number;
            }
            else if (name == "--rate")
            {
                if (!number.has_value() || *number < 8000 || *number > 384000)
                    return fail ("--rate must be a whole number of hertz from 8000 to 384000, not " + quoted (value));
                options.settings.sampleRate = (double)*number;
            }
            else // --seed
            {
                // The range is exactly that of a 32-bit unsigned number, so the cast keeps the
                // value: 4294967295 is kept as the largest seed, and 4294967296 is refused here.
                if (!number.has_value() || *number < 0 || *number > 0xffffffffll)
                    return fail ("--seed must be a whole number from 0 to 4294967295, not " + quoted (value));
                options.settings.seed = (std::uint32_t)*number;
            }
        }
    }

    // Every path that reaches this point has seen no --help, so a missing --out is a fault.
    if (!haveOut)
        return fail ("--out FILE.mid is missing (see --help)");

    result.options = options;
    return result;
}
} // namespace trellix
