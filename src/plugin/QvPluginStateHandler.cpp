#include "plugin/QvPluginStateHandler.h"

#include "presets/SettingsFile.h"

namespace
{
// A value source whose contents are guarded by a lock, so that a host thread and the
// message thread may read and write it at the same time. Change messages are sent from
// the message thread only, as the listeners (labels of the editor) expect.
class SharedTextValueSource final : public juce::Value::ValueSource
{
public:
    explicit SharedTextValueSource (const juce::String& initialText) : value (initialText) {}

    juce::var getValue() const override
    {
        const juce::ScopedLock sl (lock);
        return value;
    }

    void setValue (const juce::var& newValue) override
    {
        {
            const juce::ScopedLock sl (lock);

            if (newValue.equalsWithSameType (value))
                return;

            value = newValue;
        }

        if (juce::MessageManager::existsAndIsCurrentThread())
        {
            sendChangeMessage (false);
        }
        else
        {
            // The listener list belongs to the message thread: tell it from there.
            juce::ReferenceCountedObjectPtr<SharedTextValueSource> self (this);
            juce::MessageManager::callAsync ([self] { self->sendChangeMessage (false); });
        }
    }

private:
    juce::CriticalSection lock;
    juce::var value;
};
} // namespace

QvPluginStateHandler::QvPluginStateHandler (std::shared_ptr<SettingsStore> store)
    : presetName (new SharedTextValueSource (newInstancePresetName)),
      presetLocation (new SharedTextValueSource (juce::String())),
      settings (std::move (store))
{
}

std::unique_ptr<juce::XmlElement> QvPluginStateHandler::readSettingsElement() const
{
    auto result = settings->read();

    // Settings that cannot be read are treated as missing, and fresh ones will replace
    // them; what the user had is kept beside them.
    if (result.status == SettingsFile::Status::unreadable)
        settings->keepUnreadableAside();

    return std::move (result.element);
}

void QvPluginStateHandler::writeDefaultSettings()
{
    const auto guard = settings->lock();
    const auto defaultLocation = SettingsFile::getDefaultPresetLocation();

    // Failures are not reported: the values in memory stay usable.
    settings->write (*SettingsFile::makeElement (defaultLocation, defaultWindowWidth, defaultWindowHeight));
    presetLocation.setValue (defaultLocation);
}

void QvPluginStateHandler::loadSettings()
{
    const auto guard = settings->lock();
    auto element = readSettingsElement();

    if (element == nullptr)
    {
        writeDefaultSettings();
        windowWidth = defaultWindowWidth;
        windowHeight = defaultWindowHeight;
        return;
    }

    // Any tag is accepted.
    presetLocation.setValue (element->getStringAttribute (SettingsFile::presetLocationAttribute));

    // A missing or unusable width or height gives the default size, which the write below
    // puts back into the settings.
    if (const auto size = SettingsFile::readWindowSize (*element))
    {
        windowWidth = size->width;
        windowHeight = size->height;
    }
    else
    {
        windowWidth = defaultWindowWidth;
        windowHeight = defaultWindowHeight;
    }

    saveWindowSizeInto (std::move (element));
}

void QvPluginStateHandler::saveWindowSize()
{
    const auto guard = settings->lock();
    auto element = readSettingsElement();

    if (element == nullptr)
    {
        // The current size follows with the next call.
        writeDefaultSettings();
        return;
    }

    saveWindowSizeInto (std::move (element));
}

void QvPluginStateHandler::saveWindowSizeInto (std::unique_ptr<juce::XmlElement> element)
{
    // The editor calls this every second: settings that already hold this size are left
    // alone rather than rewritten (and synced to the disk) on the message thread.
    if (element->getStringAttribute (SettingsFile::widthAttribute) == juce::String (windowWidth) &&
        element->getStringAttribute (SettingsFile::heightAttribute) == juce::String (windowHeight))
        return;

    SettingsFile::setWindowSize (*element, windowWidth, windowHeight);
    settings->write (*element);
}

void QvPluginStateHandler::setPresetLocation (const juce::String& path)
{
    const auto guard = settings->lock();
    auto element = readSettingsElement();

    // Without settings, fresh ones are started; the chosen folder goes into them all the same.
    if (element == nullptr)
        element = SettingsFile::makeElement (SettingsFile::getDefaultPresetLocation(), defaultWindowWidth, defaultWindowHeight);

    element->setAttribute (SettingsFile::presetLocationAttribute, path);
    settings->write (*element);
    presetLocation.setValue (path);
}
