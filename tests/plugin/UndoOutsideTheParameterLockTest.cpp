// The user's change goes into the undo history only after the framework has let go of its
// lock on the parameter. The framework tells the parameter's listeners under that lock, and
// the audio thread takes the same lock to automate the parameter: an undo step taken there
// (the undo manager allocates) would keep the audio thread waiting.
#include "plugin/TrellixAudioProcessor.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
namespace ids = trellix::ids;

// Told of a change right after the processor, under the same lock: what the undo history
// held at that moment.
struct HistoryWatcher : juce::AudioProcessorValueTreeState::Listener
{
    explicit HistoryWatcher (juce::UndoManager& u) : undo (u) {}
    void parameterChanged (const juce::String&, float) override { actionsSeen = undo.getNumActionsInCurrentTransaction(); }

    juce::UndoManager& undo;
    int actionsSeen = -1;
};

TEST (UndoOutsideTheParameterLock, TheUsersChangeIsRecordedOnlyAfterItsListenersWereTold)
{
    const int index = ids::stepParameterIndex (3, ids::kindVelo);

    const struct
    {
        const char* name;
        std::function<void (TrellixAudioProcessor&, juce::RangedAudioParameter&)> change;
    } ways[] = {
        {"a control's gesture",
         [] (TrellixAudioProcessor&, juce::RangedAudioParameter& parameter)
         {
             parameter.beginChangeGesture();
             parameter.setValueNotifyingHost (0.3f);
             parameter.endChangeGesture();
         }},
        {"the plug-in's own write", [] (TrellixAudioProcessor& p, juce::RangedAudioParameter& parameter) { p.setParameterByIndex (parameter.getParameterIndex(), 0.3f); }},
    };

    for (const auto& way : ways)
    {
        SCOPED_TRACE (way.name);
        TrellixAudioProcessor p;
        auto& parameter = *p.getParameterByIndex (index);
        const float before = parameter.getValue();
        p.undoManager->clearUndoHistory();

        // Listeners are told newest first: the watcher goes in before the processor.
        HistoryWatcher watcher (*p.undoManager);
        p.parameters->removeParameterListener (parameter.paramID, &p);
        p.parameters->addParameterListener (parameter.paramID, &watcher);
        p.parameters->addParameterListener (parameter.paramID, &p);

        way.change (p, parameter);
        EXPECT_EQ (watcher.actionsSeen, 0) << "an undo step was taken under the parameter's lock";
        ASSERT_TRUE (p.undoManager->canUndo());
        p.undoManager->beginNewTransaction();
        ASSERT_TRUE (p.undoManager->undo());
        EXPECT_EQ (parameter.getValue(), before);

        p.parameters->removeParameterListener (parameter.paramID, &watcher);
    }
}
} // namespace
