/*
 * Counts the user's open change gestures on the message thread, both per tracked parameter and for
 * editing tools, and calls the callback only when the total opens from zero or closes back to it.
 * Parameter listeners feed parameterGestureChanged and the editor calls the tool methods; both go
 * through change, which moves one source's count and the shared total together. A parameter's
 * gestures count only after track has added it, and calls from any other thread are ignored.
 */
#include "plugin/UserChangeGestures.h"

namespace
{
bool onMessageThread()
{
    return juce::MessageManager::existsAndIsCurrentThread();
}
} // namespace

UserChangeGestures::UserChangeGestures (std::function<void (bool)> onAnyOpenChanged) : onChange (std::move (onAnyOpenChanged)) {}

UserChangeGestures::~UserChangeGestures()
{
    for (auto* p : tracked)
        p->removeListener (this);
}

void UserChangeGestures::track (const juce::Array<juce::AudioProcessorParameter*>& parameters)
{
    for (auto* p : parameters)
    {
        if (p == nullptr || tracked.contains (p))
            continue;
        tracked.add (p);
        // The vector is indexed by the processor's parameter index and grows to fit the largest
        // one; for example, index 7 on a vector of size 3 grows it to 8 entries, all zero.
        if ((int)openPerParameter.size() <= p->getParameterIndex())
            openPerParameter.resize ((size_t)p->getParameterIndex() + 1, 0);
        p->addListener (this);
    }
}

void UserChangeGestures::parameterGestureChanged (int parameterIndex, bool gestureIsStarting)
{
    // An index outside the vector belongs to no tracked parameter, so it could not be counted.
    if (!onMessageThread() || !juce::isPositiveAndBelow (parameterIndex, (int)openPerParameter.size()))
        return;
    change (openPerParameter[(size_t)parameterIndex], gestureIsStarting);
}

void UserChangeGestures::beginToolGesture()
{
    if (onMessageThread())
        change (openToolGestures, true);
}

void UserChangeGestures::endToolGesture()
{
    if (onMessageThread())
        change (openToolGestures, false);
}

void UserChangeGestures::change (int& count, bool starting)
{
    // An end without its begin (a gesture begun before this was listening) changes nothing.
    if (!starting && count <= 0)
        return;

    count += starting ? 1 : -1;
    openCount += starting ? 1 : -1;

    // The callback fires only at transitions: the first begin takes the total from 0 to 1, and the
    // last end takes it from 1 to 0.
    if (starting ? openCount == 1 : openCount == 0)
        if (onChange != nullptr)
            onChange (starting);
}

void UserChangeGestures::endAll()
{
    if (!onMessageThread())
        return;

    // The count is read once; each endChangeGesture reaches parameterGestureChanged through the
    // listener and lowers it.
    for (auto* p : tracked)
        for (int n = openPerParameter[(size_t)p->getParameterIndex()]; n > 0; --n)
            p->endChangeGesture();

    // Tool gestures have no parameter to tell, so their count is lowered directly.
    while (openToolGestures > 0)
        change (openToolGestures, false);
}

bool UserChangeGestures::isOpenOn (const juce::AudioProcessorParameter& p) const noexcept
{
    const int i = p.getParameterIndex();
    return juce::isPositiveAndBelow (i, (int)openPerParameter.size()) && openPerParameter[(size_t)i] > 0;
}
