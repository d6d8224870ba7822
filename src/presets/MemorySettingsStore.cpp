// A settings store in memory: for processors that must leave the user's settings alone (the
// renderer, the MIDI export). It starts empty, as on a first start.
#include "presets/SettingsStore.h"

namespace
{
class MemorySettingsStore final : public SettingsStore
{
public:
    SettingsFile::ReadResult read() override
    {
        const auto guard = lock();
        if (element == nullptr)
            return {};
        return {SettingsFile::Status::ok, std::make_unique<juce::XmlElement> (*element)};
    }

    bool write (const juce::XmlElement& newElement) override
    {
        const auto guard = lock();
        element = std::make_unique<juce::XmlElement> (newElement);
        return true;
    }

    void keepUnreadableAside() override {}

private:
    std::unique_ptr<juce::XmlElement> element;
};
} // namespace

namespace trellix
{
std::shared_ptr<SettingsStore> makeMemorySettingsStore()
{
    return std::make_shared<MemorySettingsStore>();
}
} // namespace trellix
