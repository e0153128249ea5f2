// Replacing a file safely: the new content goes into a temporary file in the
// target's folder and is renamed over the target only once it is complete on
// disk. The saved file keeps what the old one had (its place behind symbolic
// links, its mode, its owner), and a file its owner made read-only is
// refused as an editor refuses it. A group of files is renamed into place
// only once all are written. Every write and rename of the host passes
// through here, where an armed file fault strikes (file_faults.h).
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/file_faults.h"
#include "platform/files/file_format.h"
#include "platform/files/xml_output.h"

namespace platform::fileformat {
namespace {

// Enough for any chain of links that the system itself would follow.
constexpr int MaxLinkHops = 40;
constexpr mode_t NewFileMode = 0666;  // narrowed by the umask, as for any new file

// "PATH: why", from the system's error number.
std::string Failure(const std::string& path, int error) {
    return path + ": " + (error == EISDIR ? "is a folder" : std::strerror(error));
}

// The file a save through `path` is to replace: symbolic links are followed
// to their final target, which need not exist yet. "" with `error` set when
// the chain does not end.
std::string FollowLinks(const std::string& path, int* error) {
    std::string current = path;
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length < 0) return current;  // not a link (or not there): the file itself
        target.resize(static_cast<std::size_t>(length));
        current = AbsolutePath(target, FolderOf(current));
    }
    *error = ELOOP;
    return "";
}

// A name in the target's folder that belongs to saves of that one file: short
// whatever the file's name, so that a name near the system's limit still
// saves, and the same on every save, so that a later save finds a leftover of
// an interrupted one.
std::string TemporaryPathFor(const std::string& target) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a of the file name
    for (unsigned char c : FileNameOf(target)) hash = (hash ^ c) * 1099511628211ull;
    char name[40];
    std::snprintf(name, sizeof name, ".%016llx.kelm-saving", static_cast<unsigned long long>(hash));
    return FolderOf(target) + "/" + name;
}

// True when `temp` was left by a save that did not finish, and is now gone.
// A save still running holds a lock on its file, and anything but a plain
// file is not ours, so neither is touched.
bool RemoveLeftover(const std::string& temp) {
    struct stat info {};
    if (::lstat(temp.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    const int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    const bool removed = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(temp.c_str()) == 0;
    ::close(fd);
    return removed;
}

// Creates the temporary file and holds a lock on it for as long as it is
// open; a leftover of an interrupted save is removed first. "" with the open
// file in `fd`, else why not.
std::string CreateTemporary(const std::string& temp, const std::string& target, int* fd) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        *fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NewFileMode);
        if (*fd >= 0) {
            ::flock(*fd, LOCK_EX | LOCK_NB);
            return "";
        }
        if (errno != EEXIST) return Failure(target, errno);
        if (!RemoveLeftover(temp)) break;
    }
    return target + ": another save of the file is under way";
}

// The mode bits are looked at themselves: a process with every right (the
// superuser) would otherwise overwrite a file its owner meant to keep.
bool IsReadOnly(const struct stat& info) { return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

// What the saved file takes over from the one it replaces. The owner can be
// kept only by a process allowed to give files away; the group is kept where
// the process belongs to it.
void KeepModeAndOwner(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    ::fchmod(fd, old.st_mode & 07777);  // a change of owner may have cleared set-id bits
}

// "" when the file may be replaced; `old` then holds its state, or st_mode 0
// when there is no file yet.
std::string CheckReplaceable(const std::string& target, struct stat* old) {
    if (::stat(target.c_str(), old) != 0) {
        if (errno != ENOENT) return Failure(target, errno);
        old->st_mode = 0;
        return "";
    }
    if (S_ISDIR(old->st_mode)) return Failure(target, EISDIR);
    if (!S_ISREG(old->st_mode)) return target + ": not a regular file";
    if (IsReadOnly(*old)) return target + ": the file is read-only";
    // Renaming needs only the folder's permission; the file's own is kept to.
    if (::access(target.c_str(), W_OK) != 0 && errno == EACCES) return Failure(target, EACCES);
    return "";
}

void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A file written beside its target and not yet in its place.
struct Staged {
    std::string target;  // the file it is to replace, links followed
    std::string temp;
    bool replaces = false;  // the target exists
};

// The content into the open temporary file, on disk: 0, or the errno of the
// failure.
int WriteContent(int fd, const std::function<bool(int fd)>& writeContent) {
    if (const int injected = StartFileWrite()) return injected;
    errno = 0;
    return writeContent(fd) && ::fsync(fd) == 0 ? 0 : (errno != 0 ? errno : EIO);
}

// Writes the temporary file of the file that `path` leads to: "" with
// `staged` filled in, else why not (no temporary file is then left).
std::string Stage(const std::string& path, const std::function<bool(int fd)>& writeContent, Staged* staged) {
    int linkError = 0;
    staged->target = FollowLinks(path, &linkError);
    if (staged->target.empty()) return Failure(path, linkError);
    struct stat old {};
    if (std::string refused = CheckReplaceable(staged->target, &old); !refused.empty()) return refused;
    staged->replaces = old.st_mode != 0;

    staged->temp = TemporaryPathFor(staged->target);
    int fd = -1;
    if (std::string failed = CreateTemporary(staged->temp, staged->target, &fd); !failed.empty()) return failed;
    if (staged->replaces) KeepModeAndOwner(fd, old);
    int error = WriteContent(fd, writeContent);
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0) return "";
    ::unlink(staged->temp.c_str());
    return Failure(staged->target, error);
}

// Renames the temporary file over its target: "" or why not. The temporary
// file is gone either way.
std::string PutInPlace(const Staged& staged) {
    int error = StartRename();
    if (error == 0 && ::rename(staged.temp.c_str(), staged.target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(staged.temp.c_str());
        return Failure(staged.target, error);
    }
    SyncFolder(FolderOf(staged.target));
    return "";
}

}  // namespace

std::string WriteFileAtomically(const std::string& path, const std::function<bool(int fd)>& writeContent) {
    Staged staged;
    if (std::string failed = Stage(path, writeContent, &staged); !failed.empty()) return failed;
    return PutInPlace(staged);
}

struct FileGroup::Member {
    Staged staged;
    std::string old;  // the target's content, when it has one, to give back
};

FileGroup::FileGroup() = default;

FileGroup::~FileGroup() {
    for (const Member& member : members_) ::unlink(member.staged.temp.c_str());
}

std::string FileGroup::Add(const std::string& path, const std::string& content) {
    Member member;
    const auto write = [&content](int fd) { return WriteAll(fd, content.data(), content.size()); };
    if (std::string failed = Stage(path, write, &member.staged); !failed.empty()) return failed;
    std::string unread;
    if (member.staged.replaces && !ReadWholeFile(member.staged.target, &member.old, &unread)) {
        ::unlink(member.staged.temp.c_str());
        return unread;
    }
    members_.push_back(std::move(member));
    return "";
}

std::string FileGroup::Place() {
    std::vector<Member> members = std::move(members_);
    members_.clear();
    for (std::size_t placed = 0; placed < members.size(); ++placed) {
        std::string failed = PutInPlace(members[placed].staged);
        if (failed.empty()) continue;
        for (std::size_t later = placed + 1; later < members.size(); ++later)
            ::unlink(members[later].staged.temp.c_str());
        members.resize(placed);
        return failed + GiveBack(members);
    }
    return "";
}

// Each file placed gets back what it replaced, or goes when it replaced
// nothing: "" when all did, else "; " and what did not.
std::string FileGroup::GiveBack(const std::vector<Member>& placed) {
    std::string notGivenBack;
    for (const Member& member : placed) {
        const std::string& target = member.staged.target;
        if (!member.staged.replaces) {
            if (::unlink(target.c_str()) != 0) notGivenBack += "; not removed again: " + Failure(target, errno);
        } else if (const std::string failed = WriteFileAtomically(target, member.old); !failed.empty()) {
            notGivenBack += "; not given back its old content: " + failed;
        }
    }
    return notGivenBack;
}

}  // namespace platform::fileformat
