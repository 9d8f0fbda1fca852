#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <sys/types.h>

namespace rp {

/// Which file on disk a path named when it was looked at, so a later step can tell whether the
/// path still names that same file.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
};

/// What stands at the preference path before SQLite is let near it.
struct PreferenceFileCheck {
    enum class Kind {
        Absent,   ///< nothing there: a new store may be made
        Regular,  ///< a regular file (or a link to one)
        Other,    ///< anything else: a FIFO, a device, a folder, a dangling link
    };
    Kind kind = Kind::Absent;
    std::string what;  ///< for `Other`: what it is, as a player would read it ("a FIFO")
    FileIdentity identity;
    /// For `Regular`: empty, or starting with SQLite's header. False for anything SQLite would
    /// have to open to judge; opening it could let SQLite tidy away the journal files beside it.
    bool looksLikeDatabase = true;
};

/// Looks at `path` without opening anything that is not a regular file: a FIFO opened for reading
/// waits for a writer, and opening some devices has effects of its own.
PreferenceFileCheck InspectPreferenceFile(const std::filesystem::path& path);

/// Makes a new empty file at `path`, failing if anything (even a dangling link) is already there.
/// On failure `error` says why.
std::optional<FileIdentity> CreatePreferenceFile(const std::filesystem::path& path, std::string& error);

/// True when `path` still names the file `identity` was taken from.
bool StillNames(const std::filesystem::path& path, const FileIdentity& identity);

/// Moves the store at `path` and its journal files aside under one new name containing `why`
/// ("damaged"), so nothing in them is lost. Only the file `identity` names is moved, and only
/// regular journal files go with it. Returns the new name, or nullopt with `error` set.
std::optional<std::filesystem::path> MovePreferenceFileAside(const std::filesystem::path& path,
                                                             const FileIdentity& identity, const std::string& why,
                                                             std::string& error);

/// True when the journal SQLite keeps beside `path` exists and holds anything.
bool HasWriteAheadLog(const std::filesystem::path& path);

}  // namespace rp
