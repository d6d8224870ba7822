/*
 * Maps a panel button's component ID to an editor action and its number. Fixed buttons match their
 * whole ID, while row, step and set-all buttons are found by prefix and their number is parsed
 * from the ID. Any other ID gives the default command, Action::none with number 0.
 */
#include "editor/EditorButtonCommand.h"

namespace
{
// The index into this array is the row kind number, so "note" is 0 and "mute" is 6; numKinds must
// equal its length.
const char* const kindNames[] = {"note", "oct", "velo", "gate", "prob", "tie", "mute"};
constexpr int numKinds = 7;
constexpr int numSteps = 16;
constexpr int numSetAllButtons = 7;

// The decimal number in `text`, written without sign or leading zeros, if it lies in
// first..last; otherwise -1. ("step05" or "step+5" must not pass for step 5.)
int plainNumber (const juce::String& text, int first, int last)
{
    // A lone "0" passes the leading-zero test, so set-all button 0 is accepted; capping at three
    // digits keeps long digit strings out of getIntValue.
    if (text.isEmpty() || !text.containsOnly ("0123456789") || (text.length() > 1 && text[0] == '0') || text.length() > 3)
        return -1;
    const int n = text.getIntValue();
    return n >= first && n <= last ? n : -1;
}
} // namespace

EditorButtonCommand EditorButtonCommand::forComponentId (const juce::String& id)
{
    using A = Action;

    if (id == "undo")
        return {A::undo, 0};
    if (id == "redo")
        return {A::redo, 0};
    if (id == "midipanic")
        return {A::panic, 0};

    for (int kind = 0; kind < numKinds; ++kind)
    {
        const juce::String prefix = juce::String ("seqmode2_rndrstrow_") + kindNames[kind];
        if (id == prefix + "_rnd")
            return {A::randomizeRow, kind};
        if (id == prefix + "_rst")
            return {A::resetRow, kind};
    }

    const juce::String stepPrefix ("seqmode2_rndrststep_step");
    if (id.startsWith (stepPrefix) && (id.endsWith ("_rnd") || id.endsWith ("_rst")))
    {
        // Cutting the last four characters drops the "_rnd" or "_rst" suffix, so
        // "seqmode2_rndrststep_step12_rnd" yields "12" and gives randomizeStep with 12, while
        // "step0" fails the range and falls through.
        const int step = plainNumber (id.substring (stepPrefix.length(), id.length() - 4), 1, numSteps);
        if (step > 0)
            return {id.endsWith ("_rnd") ? A::randomizeStep : A::resetStep, step};
    }

    const juce::String setAllPrefix ("setall_row1_button");
    if (id.startsWith (setAllPrefix))
    {
        // For example, "setall_row1_button6" gives 6, but "setall_row1_button7" gives -1 and falls
        // through to the remaining checks.
        const int button = plainNumber (id.substring (setAllPrefix.length()), 0, numSetAllButtons - 1);
        if (button >= 0)
            return {A::setAllKnobs, button};
    }

    if (id == "plugin_menu")
        return {A::pluginMenu, 0};
    if (id == "button_preset")
        return {A::presetMenu, 0};
    if (id == "button_preset_left")
        return {A::previousPreset, 0};
    if (id == "button_preset_right")
        return {A::nextPreset, 0};

    return {};
}
