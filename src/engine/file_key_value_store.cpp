#include "engine/file_key_value_store.h"

#include "engine/data_limits.h"
#include "engine/file_read.h"
#include "engine/progress_file.h"
#include "platform/text.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <exception>
#include <iostream>
#include <limits>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lifesim {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

std::string errnoText(int err) {
    return std::generic_category().message(err);
}

void report(const std::string& line) {
    std::cerr << "progress store: " << line << '\n';
}

// Closes a descriptor on every way out of a function.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now so that the caller sees the error; the descriptor is gone either way.
    int close() { return ::close(std::exchange(fd_, -1)); }

private:
    int fd_;
};

// --- The file system --------------------------------------------------------------------------

// Makes a rename in the folder durable, or fails with what went wrong.
Status syncFolder(const fs::path& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) {
        const int err = errno;
        return fail("opening the folder " + folder.string() + " failed: " + errnoText(err));
    }
    // Some file systems cannot sync a folder at all (EINVAL); there is nothing more to do there.
    if (::fsync(fd.get()) != 0) {
        const int err = errno;
        if (err != EINVAL)
            return fail("fsync of the folder " + folder.string() + " failed: " + errnoText(err));
    }
    return {};
}

// Renames, failing with EEXIST instead of replacing an existing target.
int renameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
#endif
    // The file system cannot refuse by itself; look first. Only this store uses the folder.
    std::error_code ec;
    if (fs::symlink_status(to, ec).type() != fs::file_type::not_found) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from.c_str(), to.c_str());
}

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    ::gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

// Writes the bytes to temp, syncs them and renames temp over file, or fails with what went wrong.
// The temporary file is removed on failure.
Status replaceFile(const fs::path& folder, const fs::path& file, const fs::path& temp,
                   std::string_view bytes) {
    FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!fd.valid()) {
        const int err = errno;
        return fail("creating " + temp.string() + " failed: " + errnoText(err));
    }
    auto failed = [&](const char* step) {
        const int err = errno;
        if (fd.valid()) fd.close();
        ::unlink(temp.c_str());
        return fail(std::string(step) + " " + temp.string() + " failed: " + errnoText(err));
    };
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd.get(), bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return failed("writing");
        }
        bytes.remove_prefix(size_t(n));
    }
    if (::fsync(fd.get()) != 0) return failed("fsync of");
    if (fd.close() != 0) return failed("closing");
    if (::rename(temp.c_str(), file.c_str()) != 0) return failed("renaming");
    return syncFolder(folder);
}

} // namespace

// --- The store --------------------------------------------------------------------------------

FileKeyValueStore::FileKeyValueStore(fs::path folder)
    : folder_(std::move(folder)), file_(folder_ / kFileName),
      temp_(folder_ / (std::string(kFileName) + ".tmp")) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec)
        report("cannot create the save folder " + folder_.string() + ": " + ec.message() +
               "; progress lives in memory only until a flush succeeds");
    load();
}

void FileKeyValueStore::load() {
    FileRead file = readRegularFile(file_, limits::kProgressFileBytes);
    if (file.status == FileRead::Status::Unreadable) {
        // Not a broken file but one this process may not read (permissions, a link loop): the
        // progress may be whole. Nothing is moved, deleted or written.
        readable_ = fail(shownText(file_.string(), 2 * kShownTextBytes) + ": " + file.problem);
        report("cannot read " + readable_.error() + "; nothing in " + folder_.string() +
               " was changed");
        return;
    }
    // A temporary file is only ever half of an interrupted flush: the real file is still whole.
    // Only one that is there is removed: on a read-only folder unlink fails even for a name
    // that does not exist, and that is nothing to report.
    struct stat leftover {};
    if (::lstat(temp_.c_str(), &leftover) == 0 && ::unlink(temp_.c_str()) != 0) {
        const int err = errno;
        if (err != ENOENT && err != ENOTDIR)
            report("cannot remove the leftover " + temp_.string() + ": " + errnoText(err));
    }
    if (file.status == FileRead::Status::Missing) {
        dirty_ = true; // the first flush writes the file even when nothing was set
        return;
    }
    Status read =
        file.ok() ? progress_file::parse(file.bytes, values_, others_) : Status(fail(file.problem));
    if (read) return;
    values_.clear();
    others_.clear();
    dirty_ = true;
    keepAside(read.error());
}

void FileKeyValueStore::keepAside(const std::string& problem) {
    const std::string stamp = utcStamp();
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        fs::path target = file_;
        target += ".corrupt-" + stamp + (attempt > 1 ? "-" + std::to_string(attempt) : "");
        if (renameNoReplace(file_, target) == 0) {
            keptAside_ = target;
            report("cannot use " + file_.string() + ": " + problem + ". Kept it as " +
                   target.string() + " and started with empty progress");
            if (Status synced = syncFolder(folder_); !synced) report(synced.error());
            return;
        }
        const int err = errno;
        if (err != EEXIST) {
            report("cannot use " + file_.string() + ": " + problem + ". Keeping it aside as " +
                   target.string() + " failed too (" + errnoText(err) +
                   "); started with empty progress and the next save replaces the file");
            return;
        }
    }
    report("cannot use " + file_.string() + ": " + problem +
           ". Every name to keep it aside under is taken; started with empty progress and the "
           "next save replaces the file");
}

std::int32_t FileKeyValueStore::getInt(std::string_view key, std::int32_t defaultValue) const {
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool FileKeyValueStore::hasKey(std::string_view key) const {
    return values_.contains(key);
}

void FileKeyValueStore::setInt(std::string_view key, std::int32_t value) {
    const auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), value);
    else if (it->second != value)
        it->second = value;
    else
        return;
    dirty_ = true;
}

void FileKeyValueStore::deleteAll() {
    values_.clear();
    others_.clear();
    dirty_ = true;
}

void FileKeyValueStore::flush() {
    if (!dirty_ || !readable_) return;
    Status saved;
    try {
        saved = replaceFile(folder_, file_, temp_, progress_file::serialize(values_, others_));
    } catch (const std::exception& e) {
        saved = fail(std::string("preparing the contents failed: ") + e.what());
    }
    lastFlushFailed_ = !saved;
    if (lastFlushFailed_) {
        report("cannot save " + file_.string() + ": " + saved.error() +
               "; the values stay in memory and the next flush tries again");
        return;
    }
    dirty_ = false;
}

} // namespace lifesim
