#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <vector>

// The user's change gestures that are open: a control's drag, menu pick or toggle click on a
// parameter (the control begins and ends the gesture on that parameter), and the drag of an
// editing tool that writes many parameters at once (the set-all box), which the editor
// begins and ends here itself. The user edits on the message thread; a gesture begun or
// ended on any other thread is not the user's and is not counted. Message thread only.
class UserChangeGestures : private juce::AudioProcessorParameter::Listener
{
public:
    // Told when the first gesture opens (true) and when the last one ends (false).
    explicit UserChangeGestures (std::function<void (bool anyOpen)> onAnyOpenChanged);
    ~UserChangeGestures() override;

    // Follows the gestures of these parameters until destroyed.
    void track (const juce::Array<juce::AudioProcessorParameter*>& parameters);

    // A tool's own gesture.
    void beginToolGesture();
    void endToolGesture();

    // Ends every gesture still open, telling the host for the parameters' ones: a window
    // closed in the middle of a drag takes the controls that would have ended them.
    void endAll();

    bool isOpenOn (const juce::AudioProcessorParameter&) const noexcept;
    bool anyOpen() const noexcept { return openCount > 0; }

private:
    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;
    void change (int& count, bool starting);

    std::function<void (bool)> onChange;
    juce::Array<juce::AudioProcessorParameter*> tracked;
    std::vector<int> openPerParameter; // by the processor's parameter index
    int openToolGestures = 0;
    int openCount = 0;

    JUCE_DECLARE_NON_COPYABLE (UserChangeGestures)
};
