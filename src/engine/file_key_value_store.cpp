#include "engine/file_key_value_store.h"

#include "engine/file_read.h"
#include "engine/json_document.h"
#include "engine/shown_text.h"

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

// --- Keys -------------------------------------------------------------------------------------

// Well-formed UTF-8 as JSON requires it: no overlong forms, no surrogates, nothing past U+10FFFF.
bool isValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead == 0xE0)
            length = 3, low = 0xA0;
        else if (lead >= 0xE1 && lead <= 0xEC)
            length = 3;
        else if (lead == 0xED)
            length = 3, high = 0x9F;
        else if (lead >= 0xEE && lead <= 0xEF)
            length = 3;
        else if (lead == 0xF0)
            length = 4, low = 0x90;
        else if (lead >= 0xF1 && lead <= 0xF3)
            length = 4;
        else if (lead == 0xF4)
            length = 4, high = 0x8F;
        else
            return false;
        if (text.size() - i < length) return false;
        const auto second = static_cast<unsigned char>(text[i + 1]);
        if (second < low || second > high) return false;
        for (size_t k = 2; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (next < 0x80 || next > 0xBF) return false;
        }
        i += length;
    }
    return true;
}

std::string toHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    return hex;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> fromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = hexDigit(hex[i]), low = hexDigit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

// --- File contents ----------------------------------------------------------------------------

// Written out directly rather than built as a JSON object: the header comes first, the keys in the
// map's order, one a line, and the cost stays linear in the number of keys (nlohmann's
// insertion-ordered object looks each new key up one by one).
template <class Values, class Others>
std::string serialize(const Values& values, const Others& others) {
    std::string text, byteKeys;
    for (const auto& [key, value] : values) {
        const bool utf8 = isValidUtf8(key);
        std::string& out = utf8 ? text : byteKeys;
        out += out.empty() ? "\n    " : ",\n    ";
        out += utf8 ? Json(key).dump() : '"' + toHex(key) + '"';
        out += ": ";
        out += std::to_string(value);
    }
    auto member = [](std::string_view name, const std::string& body) {
        return ",\n  \"" + std::string(name) + "\": {" + body + (body.empty() ? "}" : "\n  }");
    };
    std::string document = "{\n  \"format\": " + Json(FileKeyValueStore::kFormat).dump() +
                           ",\n  \"version\": " + std::to_string(FileKeyValueStore::kVersion) +
                           member("values", text);
    if (!byteKeys.empty()) document += member("byteKeys", byteKeys);
    for (const auto& [name, value] : others)
        document += ",\n  " + Json(name).dump() + ": " + value.dump();
    return document + "\n}\n";
}

// Reads one member of "values" or "byteKeys"; returns what is wrong with it, empty when nothing.
std::string readValue(const std::string& shownKey, const Json& value, std::int32_t& out) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > std::uint64_t(kMax))
            return "the value of " + shownKey + " (" + value.dump() + ") is out of 32-bit range";
        out = std::int32_t(number);
        return {};
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < kMin || number > kMax)
            return "the value of " + shownKey + " (" + value.dump() + ") is out of 32-bit range";
        out = std::int32_t(number);
        return {};
    }
    return "the value of " + shownKey + " is not an integer but " + shownText(value.dump());
}

// Parses the whole file into values; returns what is wrong with it, empty when nothing. Nothing
// of a bad file is taken: values is filled only on success.
template <class Values, class Others>
std::string parse(const std::string& bytes, Values& values, Others& others) {
    if (bytes.empty()) return "the file is empty";
    Json document;
    if (auto problem = parseJsonDocument(bytes, document)) return "it is " + problem->what;
    if (!document.is_object()) return "the top level is not a JSON object";
    const auto format = document.find("format");
    if (format == document.end() || !format->is_string() ||
        format->get_ref<const std::string&>() != FileKeyValueStore::kFormat)
        return "\"format\" is not \"" + std::string(FileKeyValueStore::kFormat) + "\"";
    const auto version = document.find("version");
    if (version == document.end() || !version->is_number_integer())
        return "\"version\" is missing or not an integer";
    if (version->get<std::int64_t>() != FileKeyValueStore::kVersion)
        return "version " + version->dump() + " is not supported (this build reads version " +
               std::to_string(FileKeyValueStore::kVersion) + ")";
    const auto text = document.find("values");
    if (text == document.end() || !text->is_object())
        return "\"values\" is missing or not an object";

    Values loaded;
    for (const auto& [key, value] : text->items()) {
        std::int32_t number = 0;
        if (auto problem = readValue("key " + shownText(Json(key).dump()), value, number);
            !problem.empty())
            return problem;
        loaded[key] = number;
    }
    if (const auto byteKeys = document.find("byteKeys"); byteKeys != document.end()) {
        if (!byteKeys->is_object()) return "\"byteKeys\" is not an object";
        for (const auto& [hex, value] : byteKeys->items()) {
            const auto key = fromHex(hex);
            if (!key) return "byte key " + shownText(Json(hex).dump()) + " is not hex";
            std::int32_t number = 0;
            if (auto problem = readValue("byte key " + shownText(hex), value, number);
                !problem.empty())
                return problem;
            loaded[*key] = number;
        }
    }
    // Members this version does not know are kept as they are, to be written back.
    Others kept;
    for (auto& [name, value] : document.items())
        if (name != "format" && name != "version" && name != "values" && name != "byteKeys")
            kept.emplace(name, std::move(value));
    values = std::move(loaded);
    others = std::move(kept);
    return {};
}

// --- The file system --------------------------------------------------------------------------

// Makes a rename in the folder durable. Returns what went wrong, empty when nothing.
std::string syncFolder(const fs::path& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) {
        const int err = errno;
        return "opening the folder " + folder.string() + " failed: " + errnoText(err);
    }
    // Some file systems cannot sync a folder at all (EINVAL); there is nothing more to do there.
    if (::fsync(fd.get()) != 0) {
        const int err = errno;
        if (err != EINVAL)
            return "fsync of the folder " + folder.string() + " failed: " + errnoText(err);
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

// Writes the bytes to temp, syncs them and renames temp over file. Returns what went wrong, empty
// when nothing. The temporary file is removed on failure.
std::string replaceFile(const fs::path& folder, const fs::path& file, const fs::path& temp,
                        std::string_view bytes) {
    FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!fd.valid()) {
        const int err = errno;
        return "creating " + temp.string() + " failed: " + errnoText(err);
    }
    auto fail = [&](const char* step) {
        const int err = errno;
        if (fd.valid()) fd.close();
        ::unlink(temp.c_str());
        return std::string(step) + " " + temp.string() + " failed: " + errnoText(err);
    };
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd.get(), bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("writing");
        }
        bytes.remove_prefix(size_t(n));
    }
    if (::fsync(fd.get()) != 0) return fail("fsync of");
    if (fd.close() != 0) return fail("closing");
    if (::rename(temp.c_str(), file.c_str()) != 0) return fail("renaming");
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
        unreadable_ = shownText(file_.string(), 2 * kShownTextBytes) + ": " + file.problem;
        report("cannot read " + unreadable_ + "; nothing in " + folder_.string() + " was changed");
        return;
    }
    // A temporary file is only ever half of an interrupted flush: the real file is still whole.
    if (::unlink(temp_.c_str()) != 0) {
        const int err = errno;
        if (err != ENOENT && err != ENOTDIR)
            report("cannot remove the leftover " + temp_.string() + ": " + errnoText(err));
    }
    if (file.status == FileRead::Status::Missing) {
        dirty_ = true; // the first flush writes the file even when nothing was set
        return;
    }
    std::string problem = file.ok() ? parse(file.bytes, values_, others_) : file.problem;
    if (problem.empty()) return;
    values_.clear();
    others_.clear();
    dirty_ = true;
    keepAside(problem);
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
            if (auto syncProblem = syncFolder(folder_); !syncProblem.empty()) report(syncProblem);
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
    if (!dirty_ || !unreadable_.empty()) return;
    std::string problem;
    try {
        problem = replaceFile(folder_, file_, temp_, serialize(values_, others_));
    } catch (const std::exception& e) {
        problem = std::string("preparing the contents failed: ") + e.what();
    }
    lastFlushFailed_ = !problem.empty();
    if (lastFlushFailed_) {
        report("cannot save " + file_.string() + ": " + problem +
               "; the values stay in memory and the next flush tries again");
        return;
    }
    dirty_ = false;
}

} // namespace lifesim
