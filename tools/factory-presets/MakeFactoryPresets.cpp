// Writes the factory presets into resources/presets/<category>/<name>.qvpreset. Each one is
// made on a fresh processor from the defaults, with values given in the parameters' own
// units, and saved as the plug-in saves a preset, so the files always match the current
// parameter table. Run it after changing the table or a pattern:
//     trellix_make_factory_presets <repository>/resources/presets
#include "support/ScratchHome.h"
#include "engine/ParameterIds.h"
#include "plugin/TrellixAudioProcessor.h"
#include "state/AtomicFileWriter.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace
{
namespace ids = trellix::ids;

// Scale indices of the quantiser and the play directions.
enum Scale
{
    major = 1,
    naturalMinor = 2,
    harmonicMinor = 3,
    dorian = 5,
    phrygian = 6,
    lydian = 7,
    majorPentatonic = 9,
    minorPentatonic = 10,
    blues = 13
};

// Passed through set as plain numbers, so each value must equal the index that the play-direction
// parameter gives that choice.
enum Direction
{
    forward = 0,
    backward = 1,
    pingPongOnce = 2,
    pingPongTwice = 3,
    randomStep = 4,
    randomWalk = 5
};

enum Speed
{
    thirtySecond = 0,
    sixteenth = 1,
    eighth = 2,
    quarter = 3
};

// Sets values in the parameters' own units on one processor.
class Pattern
{
public:
    // Holds only a reference, so the processor must outlive the Pattern; writePresets keeps both
    // in the same loop body.
    explicit Pattern (TrellixAudioProcessor& p) : processor (p) {}

    // Callers give values in the parameter's own units, such as 2 for the third choice of a list,
    // and convertTo0to1 maps them to the normalised value that setParameterByIndex takes. If the
    // id is not in parameterIndexList, the jassert stops debug builds.
    void set (const juce::String& id, float value)
    {
        const auto index = processor.parameterIndexList.indexOf (id);
        jassert (index >= 0);
        auto* parameter = processor.getParameterByIndex (index);
        processor.setParameterByIndex (index, parameter->convertTo0to1 (value));
    }

    // The id is stepPrefix, then the step number, then the kind's word. Steps count from 1 here:
    // notes, octaves and perStep all start their lists at step 1.
    void setStep (int step, int kind, float value) { set (ids::stepPrefix + juce::String (step) + ids::stepKinds[kind].word, value); }

    // Row settings: number of steps 2..16, speed, direction, root 0..11, scale.
    void row (int steps, Speed speed, Direction direction, int root, Scale scale)
    {
        // The step-count parameter starts at 2 steps, so 16 steps is written as 14 and 2 steps as
        // 0.
        set (ids::seqStepSize, (float)(steps - 2));
        set (ids::seqSpeed, (float)speed);
        set (ids::seqDirection, (float)direction);
        set (ids::root, (float)root);
        set (ids::scale, (float)scale);
    }

    // Semitones above the root (0..11) per step, placed in the middle of the note knob's
    // span for that semitone so rounding never lands on the neighbour.
    void notes (std::initializer_list<int> semitones)
    {
        // Example: semitone 7 becomes (7 + 0.5) / 12 = 0.625, halfway between 7/12 and 8/12. A
        // list shorter than 16 leaves the remaining steps as they were.
        int step = 1;
        for (auto semitone : semitones)
            setStep (step++, ids::kindNote, ((float)semitone + 0.5f) / 12.0f);
    }

    // Octave selector per step: -1, 0, +1 or +2.
    void octaves (std::initializer_list<int> offsets)
    {
        // The selector counts from 0, so an offset of -1 is written as 0 and an offset of +2 is
        // written as 3.
        int step = 1;
        for (auto offset : offsets)
            setStep (step++, ids::kindOct, (float)(offset + 1));
    }

    // Values go to steps 1, 2, 3 and on, in list order, and are given in the step parameter's own
    // units. Steps past the end of the list keep their current values.
    void perStep (int kind, std::initializer_list<float> values)
    {
        int step = 1;
        for (auto value : values)
            setStep (step++, kind, value);
    }

    // The global octave is stored with an offset of 2, so -1 octave is written as 1 and 0 is
    // written as 2.
    void globalOctave (int octaves) { set (ids::globalOctave, (float)(octaves + 2)); }

    // Slot `slot` (1..7 for B..H) starts as a copy of A and gets `edits`; A plays again after,
    // with the slots chained A-B, A-D or A-H, whichever holds them all.
    void variation (int slot, const std::function<void (Pattern&)>& edits)
    {
        // The copy is taken from slot 0 as it stands now, so every setting of A must be made
        // before the first variation call. The order show(slot), edits, show(0) makes the edits
        // land in the new slot and leaves A selected for the next steps.
        auto& engine = processor.getEngine();
        engine.getPatternSlots().setPattern (slot, engine.getPatternSlots().pattern (0));
        show (slot);
        edits (*this);
        show (0);
        // Slot 1 gives 1, slots 2 and 3 give 2, and slots 4 to 7 give 3. Each call overwrites the
        // chain, so the last variation decides it. The recipes add slots in rising order, so the
        // Acid Line ends with 2 after slots 1, 2 and 3.
        set (ids::chain, slot < 2 ? 1.0f : (slot < 4 ? 2.0f : 3.0f));
    }

    // Switches the engine to the slot at once, then has the slot controller follow that slot;
    // variation relies on this for its later set calls to reach the slot.
    void show (int slot)
    {
        processor.getEngine().getSlotSwitcher().selectNow (slot);
        processor.getSlotController().followPlayingSlot();
    }

private:
    TrellixAudioProcessor& processor;
};

// The category becomes the sub-folder and the name becomes both the file name and the stored
// preset name.
struct Recipe
{
    const char* category;
    const char* name;
    std::function<void (Pattern&)> make;
};

// The static list is built on the first call and reused after that; its order is the order in
// which files are written and printed.
const std::vector<Recipe>& recipes()
{
    static const std::vector<Recipe> list{
        {"Bass", "Acid Line C Minor",
         [] (Pattern& p)
         {
             p.row (16, sixteenth, forward, 0, naturalMinor);
             p.globalOctave (-1);
             p.notes ({0, 0, 3, 0, 7, 0, 10, 0, 0, 3, 0, 5, 7, 0, 3, 2});
             p.octaves ({0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0});
             p.perStep (ids::kindVelo, {1.0f, .6f, .7f, .6f, .9f, .6f, .7f, .6f, 1.0f, .6f, .8f, .6f, .9f, .6f, .7f, .6f});
             p.perStep (ids::kindGate, {.4f, .3f, .5f, .3f, .8f, .3f, .5f, .3f, .4f, .3f, .6f, .3f, .8f, .3f, .5f, .3f});
             p.perStep (ids::kindTie, {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0});
             // A call and its answers: the same groove, other turns, and a climbing fill.
             p.variation (1, [] (Pattern& v) { v.notes ({0, 0, 3, 0, 7, 0, 10, 0, 0, 3, 0, 5, 3, 0, 2, 0}); });
             // Like every variation, this starts again from A, so slot 2 keeps A's notes and
             // changes only the octaves.
             p.variation (2, [] (Pattern& v) { v.octaves ({0, 1, 0, 1, 0, 1, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0}); });
             p.variation (3,
                          [] (Pattern& v)
                          {
                              v.notes ({0, 3, 5, 7, 10, 7, 5, 3, 0, 3, 5, 7, 10, 0, 10, 7});
                              // Clears the ties copied from A on steps 5 and 13, so slot 3 has no
                              // tied steps.
                              v.perStep (ids::kindTie, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
                          });
         }},
        {"Bass", "Octave Pump",
         [] (Pattern& p)
         {
             p.row (16, sixteenth, forward, 9, naturalMinor);
             p.globalOctave (-1);
             p.notes ({0, 0, 0, 0, 0, 0, 0, 0, 5, 5, 5, 5, 7, 7, 7, 7});
             p.octaves ({0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1});
             p.perStep (ids::kindGate, {.3f, .25f, .3f, .25f, .3f, .25f, .3f, .25f, .3f, .25f, .3f, .25f, .3f, .25f, .3f, .25f});
             p.perStep (ids::kindVelo, {.95f, .7f, .85f, .7f, .95f, .7f, .85f, .7f, .95f, .7f, .85f, .7f, .95f, .7f, .85f, .7f});
         }},
        {"Bass", "Offbeat House",
         [] (Pattern& p)
         {
             p.row (16, sixteenth, forward, 5, dorian);
             p.globalOctave (-1);
             p.notes ({0, 0, 0, 0, 0, 0, 0, 0, 3, 3, 3, 3, 7, 7, 10, 10});
             p.perStep (ids::kindMute, {1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 0});
             p.perStep (ids::kindGate, {.5f, .5f, .6f, .5f, .5f, .5f, .6f, .5f, .5f, .5f, .6f, .5f, .5f, .5f, .6f, .3f});
             // Every second bar answers with a busier line.
             p.variation (1, [] (Pattern& v) { v.perStep (ids::kindMute, {1, 1, 0, 1, 1, 1, 0, 0, 1, 1, 0, 1, 0, 1, 0, 0}); });
         }},
        {"Bass", "Walking Dorian",
         [] (Pattern& p)
         {
             // Eight steps, so every per-step list here has eight entries and steps 9 to 16 keep
             // their defaults.
             p.row (8, eighth, forward, 2, dorian);
             p.globalOctave (-1);
             p.notes ({0, 2, 3, 5, 7, 5, 3, 2});
             p.perStep (ids::kindGate, {.85f, .85f, .85f, .85f, .85f, .85f, .85f, .85f});
             p.perStep (ids::kindVelo, {.9f, .7f, .8f, .7f, .9f, .7f, .8f, .7f});
         }},
        {"Arpeggios", "A Minor Arp Up",
         [] (Pattern& p)
         {
             p.row (16, sixteenth, forward, 9, naturalMinor);
             p.notes ({0, 3, 7, 0, 3, 7, 0, 3, 7, 0, 3, 7, 0, 3, 7, 10});
             p.octaves ({0, 0, 0, 1, 1, 1, 2, 2, 2, 1, 1, 1, 0, 0, 0, 0});
             p.perStep (ids::kindGate, {.6f, .6f, .6f, .6f, .6f, .6f, .6f, .6f, .6f, .6f, .6f, .6f, .6f, .6f, .6f, .6f});
             // Up, down, up again, then a ping-pong turn.
             p.variation (1, [] (Pattern& v) { v.set (ids::seqDirection, (float)backward); });
             p.variation (2, [] (Pattern& v) { v.notes ({0, 3, 8, 0, 3, 8, 0, 3, 8, 0, 3, 8, 0, 3, 8, 7}); });
             p.variation (3, [] (Pattern& v) { v.set (ids::seqDirection, (float)pingPongOnce); });
         }},
        {"Arpeggios", "E Minor Ping-Pong",
         [] (Pattern& p)
         {
             p.row (8, sixteenth, pingPongOnce, 4, naturalMinor);
             p.notes ({0, 3, 7, 10, 0, 3, 7, 10});
             p.octaves ({0, 0, 0, 0, 1, 1, 1, 1});
             p.perStep (ids::kindVelo, {1.0f, .75f, .8f, .75f, .9f, .75f, .8f, .85f});
         }},
        {"Arpeggios", "Harmonic Minor Climb",
         [] (Pattern& p)
         {
             p.row (12, sixteenth, forward, 2, harmonicMinor);
             p.notes ({0, 3, 7, 11, 0, 3, 7, 11, 0, 11, 7, 3});
             p.octaves ({0, 0, 0, 0, 1, 1, 1, 1, 2, 1, 1, 1});
             p.perStep (ids::kindGate, {.4f, .4f, .4f, .4f, .4f, .4f, .4f, .4f, .9f, .4f, .4f, .4f});
         }},
        {"Arpeggios", "Pentatonic Cascade",
         [] (Pattern& p)
         {
             // Ten steps are stored as 8 by row, and the lists fill steps 1 to 10.
             p.row (10, sixteenth, backward, 7, majorPentatonic);
             p.notes ({0, 2, 4, 7, 9, 0, 2, 4, 7, 9});
             p.octaves ({0, 0, 0, 0, 0, 1, 1, 1, 1, 1});
             p.perStep (ids::kindVelo, {.7f, .75f, .8f, .85f, .9f, .7f, .75f, .8f, .85f, 1.0f});
         }},
        {"Arpeggios", "Major Seventh Pulse",
         [] (Pattern& p)
         {
             p.row (16, eighth, pingPongTwice, 0, major);
             p.notes ({0, 4, 7, 11, 0, 4, 7, 11, 0, 4, 7, 11, 0, 4, 7, 11});
             p.octaves ({0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1});
             p.perStep (ids::kindGate, {.75f, .75f, .75f, .75f, .75f, .75f, .75f, .75f, .75f, .75f, .75f, .75f, .75f, .75f, .75f, .75f});
         }},
        {"Generative", "Random Walk Melody",
         [] (Pattern& p)
         {
             p.row (16, sixteenth, randomWalk, 9, minorPentatonic);
             p.notes ({0, 3, 5, 7, 10, 0, 3, 5, 7, 10, 0, 3, 5, 7, 10, 0});
             p.octaves ({0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2});
             p.perStep (ids::kindGate, {.7f, .5f, .6f, .5f, .8f, .5f, .6f, .5f, .7f, .5f, .6f, .5f, .8f, .5f, .6f, .5f});
         }},
        {"Generative", "Random Dorian Steps",
         [] (Pattern& p)
         {
             p.row (16, eighth, randomStep, 2, dorian);
             p.notes ({0, 2, 3, 5, 7, 9, 10, 0, 2, 3, 5, 7, 9, 10, 0, 7});
             p.octaves ({0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 2, 1});
             p.perStep (ids::kindProb, {1, .8f, .8f, .8f, 1, .8f, .8f, .8f, 1, .8f, .8f, .8f, 1, .8f, .8f, .8f});
         }},
        {"Generative", "Sparse Phrygian Drops",
         [] (Pattern& p)
         {
             p.row (16, sixteenth, forward, 4, phrygian);
             p.notes ({0, 1, 7, 3, 0, 8, 5, 1, 0, 3, 7, 8, 10, 1, 5, 0});
             p.octaves ({0, 1, 0, 1, 0, 0, 1, 1, 0, 1, 0, 0, 1, 1, 0, 2});
             p.perStep (ids::kindProb, {.9f, .2f, .35f, .2f, .6f, .15f, .3f, .2f, .8f, .2f, .4f, .15f, .5f, .2f, .3f, .25f});
             p.perStep (ids::kindGate, {.3f, .2f, .3f, .2f, .3f, .2f, .3f, .2f, .3f, .2f, .3f, .2f, .3f, .2f, .3f, .2f});
         }},
        {"Generative", "Lydian Bells",
         [] (Pattern& p)
         {
             p.row (6, eighth, pingPongOnce, 5, lydian);
             p.notes ({0, 4, 6, 7, 11, 2});
             p.octaves ({1, 1, 1, 1, 1, 2});
             p.perStep (ids::kindGate, {.95f, .6f, .6f, .6f, .6f, .95f});
             p.perStep (ids::kindVelo, {.8f, .55f, .6f, .55f, .65f, .7f});
         }},
        {"Generative", "Blues Riff",
         [] (Pattern& p)
         {
             p.row (12, eighth, forward, 7, blues);
             p.notes ({0, 0, 3, 5, 6, 7, 0, 0, 10, 7, 5, 3});
             p.octaves ({0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0});
             p.perStep (ids::kindTie, {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0});
             p.perStep (ids::kindMute, {0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0});
             p.perStep (ids::kindGate, {.8f, .8f, .5f, .5f, .5f, .9f, .8f, .8f, .5f, .5f, .5f, .7f});
         }},
    };
    return list;
}

// Returns 0 when every preset was written and 1 on the first file that fails. Files written before
// the failure stay on disk.
int writePresets (const juce::File& folder)
{
    // Patterns that were renamed or removed must not linger beside the new files.
    for (const auto& old : folder.findChildFiles (juce::File::findFiles, true, "*.qvpreset"))
        old.deleteFile();

    // Each recipe gets its own processor built from the defaults, so no value set by one recipe
    // carries over into the next file.
    for (const auto& recipe : recipes())
    {
        TrellixAudioProcessor processor;
        Pattern pattern (processor);
        recipe.make (pattern);
        // Set before buildStateXml so that the name is part of the saved state.
        processor.presetName.setValue (recipe.name);

        // Gives category/name.qvpreset below the folder.
        const auto file = folder.getChildFile (recipe.category).getChildFile (juce::String (recipe.name) + ".qvpreset");
        if (!trellix::writeXmlAtomically (file, processor.buildStateXml()))
        {
            std::fprintf (stderr, "cannot write %s\n", file.getFullPathName().toRawUTF8());
            return 1;
        }
        std::printf ("%s\n", file.getFullPathName().toRawUTF8());
    }

    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    // Relative paths are refused with the usage text and exit code 2, as is a wrong number of
    // arguments.
    if (argc != 2 || !juce::File::isAbsolutePath (argv[1]))
    {
        std::fprintf (stderr, "usage: %s <absolute path of resources/presets>\n", argv[0]);
        return 2;
    }

    // The processor reads and writes the user's settings file: give it a throw-away home.
    ScratchHome home ("/tmp/trellix-presets-home-XXXXXX");
    if (!home.made())
        return 2;

    juce::ScopedJuceInitialiser_GUI juce;
    return writePresets (juce::File (argv[1]));
}
