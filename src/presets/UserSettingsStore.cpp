// The user's settings file, shared by every processor of the process. A host that loads a
// session builds dozens of instances one after another; each used to find the file's path
// (which reads the XDG folder list), read the file and parse it, twice. Now the path is
// found once per home folder, and the file is read and parsed again only when it changed.
#include "presets/SettingsStore.h"

#include <sys/stat.h>

#include <ctime>
#include <optional>

namespace
{
// What stat() tells about a file: enough to see that it was replaced (a new inode, as every
// atomic write gives) or rewritten in place (size, modification and change times).
struct FileStamp
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{}, changed{};

    bool operator== (const FileStamp& other) const noexcept
    {
        const auto same = [] (const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; };
        return device == other.device && inode == other.inode && size == other.size && same (modified, other.modified) &&
               same (changed, other.changed);
    }
};

std::optional<FileStamp> stampOf (const juce::File& file)
{
    struct stat info;
    if (stat (file.getFullPathName().toRawUTF8(), &info) != 0 || !S_ISREG (info.st_mode))
        return std::nullopt;
    return FileStamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

// File times advance in coarse ticks (a few milliseconds on Linux), so a file rewritten in
// place within the tick of its previous write keeps its times. A stamp only vouches for
// the contents once the file's times lie further back than any tick: until then the file
// is read again (as version control tools treat "racily clean" files).
constexpr time_t settledAfterSeconds = 2;

bool hasSettled (const FileStamp& stamp)
{
    timespec now{};
    clock_gettime (CLOCK_REALTIME, &now);
    const auto latest = std::max (stamp.modified.tv_sec, stamp.changed.tv_sec);
    return latest + settledAfterSeconds < now.tv_sec;
}

class UserSettingsStore final : public SettingsStore
{
public:
    SettingsFile::ReadResult read() override
    {
        const auto guard = lock();
        const auto file = currentFile();
        const auto before = stampOf (file);

        if (before.has_value() && cache.has_value() && cache->file == file && cache->stamp == *before)
            return {SettingsFile::Status::ok, std::make_unique<juce::XmlElement> (*cache->element)};

        cache.reset();
        auto result = SettingsFile (file).read();

        // Kept only when nothing changed the file while it was read, and only once its
        // stamp can tell any later change.
        if (result.status == SettingsFile::Status::ok && before.has_value() && hasSettled (*before) && stampOf (file) == before)
            cache = Cached{file, *before, std::make_unique<juce::XmlElement> (*result.element)};

        return result;
    }

    bool write (const juce::XmlElement& element) override
    {
        const auto guard = lock();
        cache.reset();
        return SettingsFile (currentFile()).write (element);
    }

    void keepUnreadableAside() override
    {
        const auto guard = lock();
        cache.reset();
        SettingsFile (currentFile()).moveAsideAsUnreadable();
    }

private:
    // Every user folder derives from HOME; the settings file is looked up again only when
    // HOME changes (tests and tools move it to a scratch folder).
    juce::File currentFile()
    {
        const char* home = std::getenv ("HOME");
        const juce::String homeNow = home != nullptr ? juce::String::fromUTF8 (home) : juce::String();
        if (!pathKnown || homeNow != pathHome)
        {
            path = SettingsFile::getDefaultFile();
            pathHome = homeNow;
            pathKnown = true;
        }
        return path;
    }

    struct Cached
    {
        juce::File file;
        FileStamp stamp;
        std::unique_ptr<juce::XmlElement> element;
    };

    bool pathKnown = false;
    juce::String pathHome;
    juce::File path;
    std::optional<Cached> cache;
};
} // namespace

namespace trellix
{
std::shared_ptr<SettingsStore> userSettingsStore()
{
    // Every processor holds its own reference, so the store outlives the last of them
    // whatever order the process (or a host unloading the plug-in) tears things down in.
    static const auto store = std::make_shared<UserSettingsStore>();
    return store;
}
} // namespace trellix
