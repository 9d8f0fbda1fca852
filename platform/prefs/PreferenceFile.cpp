#include "platform/prefs/PreferenceFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rp {

namespace fs = std::filesystem;

namespace {

FileIdentity IdentityOf(const struct stat& st) { return {st.st_dev, st.st_ino}; }

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

PreferenceFileCheck InspectPreferenceFile(const fs::path& path) {
    PreferenceFileCheck check;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        // Whatever else stops the stat (a file where a folder should be, a folder that may not be
        // entered) stops creating the file too, and that failure names the reason.
        struct stat link {};
        if (errno == ENOENT && lstat(path.c_str(), &link) == 0) {
            check.kind = PreferenceFileCheck::Kind::Other;
            check.what = "a link to nothing";
        }
        return check;
    }
    if (!S_ISREG(st.st_mode)) {
        check.kind = PreferenceFileCheck::Kind::Other;
        check.what = KindOf(st.st_mode);
        return check;
    }
    check.kind = PreferenceFileCheck::Kind::Regular;
    check.identity = IdentityOf(st);

    // Non-blocking, in case the path was swapped for a FIFO since the stat; the fstat below says
    // whether it still is the file that was looked at.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return check;  // unreadable: SQLite's open will report it
    struct stat opened {};
    if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != st.st_dev ||
        opened.st_ino != st.st_ino) {
        close(fd);
        check.kind = PreferenceFileCheck::Kind::Other;
        check.what = "a file that changed while it was being opened";
        return check;
    }
    char header[16] = {};
    ssize_t got = opened.st_size == 0 ? 0 : pread(fd, header, sizeof header, 0);
    // Closed before SQLite opens the file: closing any descriptor of a file drops every POSIX lock
    // this process holds on it, SQLite's included.
    close(fd);
    check.looksLikeDatabase =
        opened.st_size == 0 || (got == static_cast<ssize_t>(sizeof header) &&
                                std::string_view(header, sizeof header) == std::string_view("SQLite format 3\0", 16));
    return check;
}

std::optional<FileIdentity> CreatePreferenceFile(const fs::path& path, std::string& error) {
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    struct stat st {};
    int rc = fstat(fd, &st);
    int statErrno = errno;
    close(fd);
    if (rc != 0) {
        error = std::strerror(statErrno);
        return std::nullopt;
    }
    return IdentityOf(st);
}

bool StillNames(const fs::path& path, const FileIdentity& identity) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == identity.device &&
           st.st_ino == identity.inode;
}

std::optional<fs::path> MovePreferenceFileAside(const fs::path& path, const FileIdentity& identity,
                                                const std::string& why, std::string& error) {
    if (!StillNames(path, identity)) {
        error = "the file was replaced while the game was looking at it";
        return std::nullopt;
    }
    std::string base = path.string() + "." + why + "-" + Stamp();
    std::string target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n) target = base + "-" + std::to_string(n);
    if (std::rename(path.c_str(), target.c_str()) != 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string side = path.string() + suffix;
        if (IsRegularFile(side)) std::rename(side.c_str(), (target + suffix).c_str());
    }
    return fs::path(target);
}

bool HasWriteAheadLog(const fs::path& path) {
    struct stat st {};
    return stat((path.string() + "-wal").c_str(), &st) == 0 && st.st_size > 0;
}

}  // namespace rp
