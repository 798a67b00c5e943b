// The save-folder KeyValueStore: one JSON file of integers, replaced atomically on every flush so
// that a crash leaves either the previous save or the new one, whole.
//
// The file is progress.json in the save folder:
//   {"format": "lifesim-progress", "version": 1, "values": {"key": 12, ...}}
// Keys are sorted by their bytes, so the same values always give the same file. A key that is not
// valid UTF-8 cannot be a JSON string; such keys go under an extra "byteKeys" member as lower-case
// hex of their bytes (the member is left out when there are none). Members this version does not
// know are kept as they are and written back by every flush (deleteAll forgets them too).
//
// Loading: a missing file means empty progress. A file that exists but cannot be opened or read
// (no permission, a symbolic link loop) is reported and left alone: readable() says why, and
// the store writes nothing, so the host stops before the game starts. A file that cannot be used
// (not a regular file, over the size limit, not JSON within the limits of json_document.h, a key
// twice in an object, wrong shape, a value that is not a 32-bit integer, truncated, empty, a newer
// version) is renamed to
// progress.json.corrupt-<UTC time>[-n] in the same folder, never over an earlier one, reported on
// stderr, and the store starts empty. If even that rename fails, it is reported and the next flush
// writes over the file. progress.json.tmp, left behind by a flush that was cut short, is deleted
// unread.
//
// Writes stay in memory until flush(). flush() writes progress.json.tmp, fsyncs it, renames it
// over progress.json and fsyncs the folder. It writes nothing when no value changed since the last
// successful flush or the load of a good file. A failure is reported on stderr with the file and
// the system's reason, never thrown: the values stay in memory, lastFlushFailed() turns true and
// the next flush tries again even without new writes. Only the constructor creates the folder; a
// flush does not bring back a folder removed from under the game.
//
// The destructor does not flush. The host flushes on an orderly exit, so whichever way the process
// ends, it loses exactly the writes made since the last flush.
//
// One store per folder at a time, used from one thread.
#pragma once

#include "engine/progress_file.h"
#include "platform/key_value_store.h"
#include "platform/result.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace lifesim {

class FileKeyValueStore final : public KeyValueStore {
public:
    static constexpr std::string_view kFileName = "progress.json";
    static constexpr std::string_view kFormat = progress_file::kFormat;
    static constexpr int kVersion = progress_file::kVersion;

    // Creates the folder if it is missing and loads the file. Problems are reported, not thrown:
    // the store then starts empty.
    explicit FileKeyValueStore(std::filesystem::path folder);
    FileKeyValueStore(const FileKeyValueStore&) = delete;
    FileKeyValueStore& operator=(const FileKeyValueStore&) = delete;

    std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const override;
    bool hasKey(std::string_view key) const override;
    void setInt(std::string_view key, std::int32_t value) override;
    void deleteAll() override;
    void flush() override;

    const std::filesystem::path& folder() const { return folder_; }
    const progress_file::Values& values() const { return values_; } // as the game sees them now
    const std::filesystem::path& filePath() const { return file_; }
    const std::filesystem::path& tempPath() const { return temp_; }
    // Where the load moved an unreadable file, if it did.
    const std::optional<std::filesystem::path>& keptAsidePath() const { return keptAside_; }
    bool lastFlushFailed() const override { return lastFlushFailed_; }
    bool hasUnflushedChanges() const { return dirty_; }
    // Whether the file could be read (or there is none); a failure says why the file that exists
    // could not be. Such a store never writes.
    const Status& readable() const { return readable_; }

private:
    using Values = progress_file::Values;

    void load();
    void keepAside(const std::string& problem);

    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::filesystem::path temp_;
    Values values_;
    progress_file::Others others_;
    std::optional<std::filesystem::path> keptAside_;
    Status readable_;
    bool dirty_ = false;
    bool lastFlushFailed_ = false;
};

} // namespace lifesim
