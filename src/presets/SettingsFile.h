#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>

// The per-user settings file: one XML element "TRELLIXFREE" whose attributes hold the preset
// folder ("presetLocation") and the editor's size ("window_width", "window_height"). Other
// attributes, added by hand or by another version, are kept on every update.
class SettingsFile
{
public:
    static constexpr const char* folderName = "Quorvane";
    static constexpr const char* fileName = "Trellix_free.settings";
    static constexpr const char* tagName = "TRELLIXFREE";
    static constexpr const char* presetLocationAttribute = "presetLocation";
    static constexpr const char* widthAttribute = "window_width";
    static constexpr const char* heightAttribute = "window_height";

    // Files above this size are not settings files; they are treated as unreadable.
    static constexpr juce::int64 maximumFileSize = 1 << 20;
    // Sizes above this are taken for damage rather than a real window.
    static constexpr int maximumWindowDimension = 32767;

    // <application data>/Quorvane/Trellix_free.settings
    static juce::File getDefaultFile();
    // <documents>/Quorvane/Trellix_free
    static juce::String getDefaultPresetLocation();

    explicit SettingsFile (juce::File settingsFile);

    const juce::File& getFile() const noexcept { return file; }

    // Where an unreadable file is moved before a fresh one is written.
    juce::File getUnreadableCopy() const;

    enum class Status
    {
        missing,    // no file
        unreadable, // a file from which no element can be read
        ok
    };

    struct ReadResult
    {
        Status status = Status::missing;
        std::unique_ptr<juce::XmlElement> element; // set when status is ok
    };

    ReadResult read() const;

    // Parses the contents of a settings file; nullptr when no element can be read.
    static std::unique_ptr<juce::XmlElement> parse (const void* data, size_t numBytes);

    // Replaces the file atomically, creating its folder when missing.
    bool write (const juce::XmlElement& element) const;

    // Moves an unreadable file aside (replacing an earlier copy), so that a fresh file can be
    // written without losing what the user had.
    bool moveAsideAsUnreadable() const;

    static std::unique_ptr<juce::XmlElement> makeElement (const juce::String& presetLocation, int width, int height);

    // The window size an element describes: both dimensions whole numbers from 1 to
    // maximumWindowDimension, or nothing.
    struct WindowSize
    {
        int width = 0, height = 0;
    };
    static std::optional<WindowSize> readWindowSize (const juce::XmlElement& element);

    // Sets the two size attributes in place (or appends them), leaving all others alone.
    static void setWindowSize (juce::XmlElement& element, int width, int height);

private:
    juce::File file;
};
