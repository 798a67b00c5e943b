/*
 * Opens a path once and makes every later check and read on that descriptor, so the file examined
 * is the file read even if the path is replaced meanwhile. Both public readers go through one
 * bounded routine and differ only in whether a file over the limit is refused or cut to its head.
 * A failure comes back as a status with a message, and with errno where a system call failed.
 */
#include "engine/file_read.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lifesim {

namespace {

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

FileRead failed(FileRead::Status status, std::string problem, int error = 0) {
    FileRead result;
    result.status = status;
    result.problem = std::move(problem);
    result.error = error;
    return result;
}

// Reads at most limit + 1 bytes, so that a file that grew after fstat is still caught as too large
// when wholeFile is set.
FileRead readBounded(const std::filesystem::path& path, std::size_t limit, bool wholeFile) {
    // O_NONBLOCK: opening a FIFO without a writer, or a device, would otherwise wait forever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Saved at once, because building the message may change errno.
        const int err = errno;
        // ENOTDIR means a part of the path that should be a folder is something else, so nothing
        // can exist at the path.
        const bool missing = err == ENOENT || err == ENOTDIR;
        return failed(missing ? FileRead::Status::Missing : FileRead::Status::Unreadable,
                      std::generic_category().message(err), err);
    }
    // Closes the descriptor on every return below. It is declared after the check above, so it
    // never holds a negative one.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int err = errno;
        return failed(FileRead::Status::Unreadable,
                      "it cannot be examined: " + std::generic_category().message(err), err);
    }
    if (!S_ISREG(info.st_mode))
        return failed(FileRead::Status::NotRegular,
                      "it is " + kindOf(info.st_mode) + ", not a regular file");
    if (wholeFile && std::size_t(info.st_size) > limit)
        return failed(FileRead::Status::TooLarge, "it is larger than the limit of " +
                                                      byteSizeText(limit) + " (" +
                                                      std::to_string(info.st_size) + " bytes)");
    FileRead result;
    result.status = FileRead::Status::Read;
    const std::size_t wanted = wholeFile ? limit + 1 : limit;
    // The byte beyond the reported size lets the loop meet the end of the file without growing the
    // buffer: a 10-byte file gets 11 bytes, the first read fills 10 and the next returns 0. A file
    // that reports size 0 but has content starts with one byte and grows to at most 4098.
    result.bytes.resize(std::min<std::size_t>(wanted, std::size_t(info.st_size) + 1));
    std::size_t have = 0;
    while (have < wanted) {
        if (have == result.bytes.size()) result.bytes.resize(std::min(wanted, have * 2 + 4096));
        const ssize_t n = ::read(fd, result.bytes.data() + have, result.bytes.size() - have);
        if (n == 0) break;
        if (n < 0) {
            const int err = errno;
            // A signal arrived before any byte was read; nothing is lost by asking again.
            if (err == EINTR) continue;
            return failed(FileRead::Status::Unreadable,
                          "reading it failed: " + std::generic_category().message(err), err);
        }
        have += std::size_t(n);
    }
    result.bytes.resize(have);
    if (wholeFile && have > limit)
        return failed(FileRead::Status::TooLarge,
                      "it is larger than the limit of " + byteSizeText(limit));
    return result;
}

} // namespace

FileRead readRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    return readBounded(path, maxBytes, true);
}

FileRead readFileHead(const std::filesystem::path& path, std::size_t headBytes) {
    return readBounded(path, headBytes, false);
}

std::string byteSizeText(std::size_t bytes) {
    // Only exact multiples take the larger unit, so the text is never rounded: 1.5 MiB gives "1536
    // KiB", and 1500 gives "1500 bytes".
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

} // namespace lifesim
