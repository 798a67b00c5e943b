/*
 * Drives a file-backed key-value store against real folders and checks what it keeps, reports and
 * leaves on disk. A typical test sets values, flushes, and then opens a second store on the same
 * folder or reads the raw JSON, so that what is checked has come from the file and not from
 * memory. The fixture gives each test its own temporary folder, and the store under test makes the
 * save folder inside it. Two tables feed parametrised tests, one of unreadable file contents and
 * one of paths that make a flush fail. Cases that need other rights, a private mount or a sudden
 * death run in a forked child, whose exit status or file the parent then examines. The last tests
 * cover the in-memory store and the shared-store binding.
 */
#include "engine/file_key_value_store.h"
#include "engine/memory_key_value_store.h"
#include "forked_child.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

namespace lifesim {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using test::ForkedChild;

// Both ends of the 32-bit range have to survive a round trip and a hand-written file; the corrupt
// cases below step one past each.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// A fresh folder under the system's temporary folder, removed with all it holds afterwards.
class TempFolder {
public:
    // mkdtemp writes the chosen name over the X's in place, so the pattern has to be a writable
    // string and is copied to path_ only after the call has succeeded.
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "lifesim-store-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    // Not copyable: two owners of one path would mean that the first to go removes the folder
    // under the other.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    // The error_code overload keeps a failed removal from throwing out of a destructor; the folder
    // is then simply left behind.
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Reads in binary so that the bytes compare exactly. A file that cannot be opened throws, so a
// missing file is not mistaken for an empty one.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file; its folder must exist already. The flush comes before the check because
// a write error may show only when the buffer goes out.
void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

// Looks at the path itself without following a link, so a dangling link counts as there. A path
// that leads through a plain file counts as absent, which the flush failure tests rely on.
bool isThere(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// Runs the action and returns what it wrote to stderr. GoogleTest allows one stderr capture at a
// time, so calls must not be nested, and the action has to return normally for the capture to be
// ended.
std::string stderrOf(const std::function<void()>& action) {
    ::testing::internal::CaptureStderr();
    action();
    return ::testing::internal::GetCapturedStderr();
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Lists the files set aside as corrupt, in no particular order, so callers compare the count. The
// folder must exist, or the iterator throws.
std::vector<fs::path> keptAsideFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("progress.json.corrupt-"))
            found.push_back(entry.path());
    return found;
}

// The paths are built from temp, so temp must stay declared first: members are initialised in
// order of declaration. Stores local to a test body are gone before the fixture removes the
// folder.
class FileKeyValueStoreTest : public ::testing::Test {
protected:
    TempFolder temp;
    // Not there yet: the store makes it.
    fs::path folder = temp.path() / "saves" / "slot";
    fs::path file = folder / "progress.json";
};

// --- Values, keys and the file ----------------------------------------------------------------

TEST_F(FileKeyValueStoreTest, ValuesAndAwkwardKeysSurviveANewStore) {
    // The s suffix keeps the bytes after a NUL. The two "nul" keys differ only there, so a store
    // that cut keys at the NUL would merge them and lose the 8.
    const std::vector<std::pair<std::string, std::int32_t>> entries = {
        {"plain", 1},
        {"", 2},
        {" ", 3},
        {"with spaces inside", 4},
        {"quote\"d", 5},
        {"back\\slash", 6},
        {"line\nbreak\ttab", 7},
        {"nul\0byte"s, 8},
        {"nul\0other"s, 9},
        {"Case", 10},
        {"case", 11},
        {"CASE", 12},
        {"{\"looks\": [\"like json\"]}", 13},
        {"ünïcødé", 14},
        {"日本語のキー", 15},
        {"emoji 😀", 16},
        {"lowest", kMin},
        {"highest", kMax},
        {"zero", 0},
        {"minus one", -1},
        // Not UTF-8: a stray continuation byte, an overlong NUL, a surrogate, a cut-off sequence.
        {"\x80", 17},
        {"\xc0\x80", 18},
        {"\xed\xa0\x80", 19},
        {"cut \xe6\x97", 20},
        {"\xff\xfe", 21},
    };
    {
        // The inner scope ends this store before the next one opens, so the values can only have
        // come through the file.
        FileKeyValueStore store(folder);
        EXPECT_TRUE(fs::is_directory(folder));
        for (const auto& [key, value] : entries) store.setInt(key, value);
        store.flush();
        ASSERT_FALSE(store.lastFlushFailed());
    }
    FileKeyValueStore reopened(folder);
    EXPECT_FALSE(reopened.keptAsidePath());
    for (const auto& [key, value] : entries) {
        EXPECT_TRUE(reopened.hasKey(key)) << testing::PrintToString(key);
        // The default 99 is none of the stored values, so a lost key cannot pass for a found one.
        EXPECT_EQ(reopened.getInt(key, 99), value) << testing::PrintToString(key);
    }

    // Anything else that reads the file finds the UTF-8 keys as they are.
    const auto document = nlohmann::json::parse(readBytes(file));
    EXPECT_EQ(document.at("format"), "lifesim-progress");
    EXPECT_EQ(document.at("version"), 1);
    EXPECT_EQ(document.at("values").at("日本語のキー"), 15);
    // A NUL is valid UTF-8, so this key belongs under "values" and needs no byte spelling.
    EXPECT_EQ(document.at("values").at("nul\0byte"s), 8);
}

TEST_F(FileKeyValueStoreTest, AbsentKeysGiveTheDefault) {
    FileKeyValueStore store(folder);
    store.setInt("zero", 0);
    store.setInt("abc", 5);

    EXPECT_EQ(store.getInt("missing"), 0);
    EXPECT_EQ(store.getInt("missing", -7), -7);
    EXPECT_FALSE(store.hasKey("missing"));
    // A stored zero is a value, not an absence.
    EXPECT_TRUE(store.hasKey("zero"));
    // The default differs from the stored 0, so returning the default here would be noticed.
    EXPECT_EQ(store.getInt("zero", 42), 0);
    // Keys are whole strings: neither a prefix nor a longer string matches, and a view into a
    // longer buffer is only its own characters.
    EXPECT_FALSE(store.hasKey("ab"));
    EXPECT_FALSE(store.hasKey("abcd"));
    EXPECT_EQ(store.getInt(std::string_view("abcdef", 3), -1), 5);
}

TEST_F(FileKeyValueStoreTest, HandWrittenFileInTheDocumentedLayoutLoads) {
    fs::create_directories(folder);
    writeBytes(file, R"({
  "format": "lifesim-progress",
  "version": 1,
  "values": {"coins": 250, "lowest": -2147483648, "highest": 2147483647, "minus zero": -0},
  "byteKeys": {"ff00": 3, "C080": 4},
  "comment": "members this build does not know are ignored"
})");
    FileKeyValueStore store(folder);
    EXPECT_FALSE(store.keptAsidePath());
    EXPECT_EQ(store.getInt("coins"), 250);
    EXPECT_EQ(store.getInt("lowest"), kMin);
    EXPECT_EQ(store.getInt("highest"), kMax);
    // The default is 1, so a result of 0 shows that the member was read, with -0 taken as the
    // integer 0.
    EXPECT_EQ(store.getInt("minus zero", 1), 0);
    // Byte keys are spelled in hex, two digits a byte: "ff00" is FF 00 and "C080" is C0 80, so
    // digits of either case are accepted. The s suffix keeps the closing NUL in the key looked up.
    EXPECT_EQ(store.getInt("\xff\x00"s), 3);
    EXPECT_EQ(store.getInt("\xc0\x80"), 4);
    // An ignored top-level member must not turn into a key.
    EXPECT_FALSE(store.hasKey("comment"));
}

TEST_F(FileKeyValueStoreTest, SameValuesGiveTheSameBytes) {
    const fs::path otherFolder = temp.path() / "other";
    const std::vector<std::pair<std::string, std::int32_t>> entries = {
        {"b", 2}, {"a", 1}, {"\xff", 3}, {"c", 4}, {"\x80", 5}, {"A", 6}};
    FileKeyValueStore forward(folder), backward(otherFolder);
    for (const auto& [key, value] : entries) forward.setInt(key, value);
    // The second store first gets each key in reverse order with a 0, then its real value. Equal
    // files therefore show that neither the order of insertion nor earlier values leave a trace in
    // the bytes.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) backward.setInt(it->first, 0);
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        backward.setInt(it->first, it->second);
    forward.flush();
    backward.flush();
    EXPECT_EQ(readBytes(forward.filePath()), readBytes(backward.filePath()));
}

TEST_F(FileKeyValueStoreTest, DeleteAllAndFlushEmptyTheFile) {
    {
        FileKeyValueStore store(folder);
        // One UTF-8 key and one that is not, so that deleteAll has to clear both kinds.
        store.setInt("a", 1);
        store.setInt("\xff", 2);
        store.flush();
        store.deleteAll();
        EXPECT_FALSE(store.hasKey("a"));
        store.flush();
        ASSERT_FALSE(store.lastFlushFailed());
    }
    const auto document = nlohmann::json::parse(readBytes(file));
    EXPECT_TRUE(document.at("values").empty());
    // With no such keys left the member is left out altogether, while "values" stays as an empty
    // object.
    EXPECT_FALSE(document.contains("byteKeys"));
    FileKeyValueStore reopened(folder);
    EXPECT_FALSE(reopened.hasKey("a"));
    EXPECT_FALSE(reopened.hasKey("\xff"));
}

TEST_F(FileKeyValueStoreTest, WritesNotFlushedStayOutOfTheFile) {
    auto store = std::make_unique<FileKeyValueStore>(folder);
    store->setInt("a", 1);
    store->flush();
    store->setInt("a", 2);
    store->setInt("b", 3);
    {
        // A second store reads the folder while the first still holds its changes, and must see
        // the state of the last flush: a is 1 and b is absent.
        FileKeyValueStore meanwhile(folder);
        EXPECT_EQ(meanwhile.getInt("a"), 1);
        EXPECT_FALSE(meanwhile.hasKey("b"));
    }
    // Nor does destroying the store save them.
    store.reset();
    FileKeyValueStore after(folder);
    EXPECT_EQ(after.getInt("a"), 1);
    EXPECT_FALSE(after.hasKey("b"));
}

TEST_F(FileKeyValueStoreTest, FlushWithoutChangesLeavesTheFileAlone) {
    // The inode number tells whether the file was replaced: a flush that writes puts a new file in
    // place of the old one, even where the bytes would be equal. It gives 0 when the file cannot
    // be examined.
    auto inode = [&] {
        struct stat info {};
        return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
    };
    FileKeyValueStore store(folder);
    // A first flush writes the file even with nothing set.
    store.flush();
    ASSERT_TRUE(isThere(file));

    store.setInt("a", 1);
    store.flush();
    const auto written = inode();
    store.setInt("a", 1); // the same value again is no change
    EXPECT_FALSE(store.hasUnflushedChanges());
    store.flush();
    EXPECT_EQ(inode(), written);

    // The counterpart to the check above: a real change must give a new inode, or the equal inodes
    // would prove nothing.
    store.setInt("a", 2);
    EXPECT_TRUE(store.hasUnflushedChanges());
    store.flush();
    EXPECT_NE(inode(), written);
}

// --- Unreadable files -------------------------------------------------------------------------

struct CorruptCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    // A std::string and not a C string, because some contents hold NUL bytes and their full length
    // matters.
    std::string bytes;
    const char* reason; // part of the report
};

// GoogleTest finds this overload by the argument's type and prints the name; the contents can run
// to more than 4 MiB.
void PrintTo(const CorruptCase& c, std::ostream* os) {
    *os << c.name;
}

// Left open after its comma: each case adds its members and the closing brace. It must be defined
// before the table, which is built from it when the program starts, in order of definition.
const std::string kHeader = R"({"format":"lifesim-progress","version":1,)";
// A complete, loadable file. Some cases spoil it by cutting off its end or adding bytes after it.
const std::string kGood = kHeader + R"("values":{"a":1}})";

// Where a value is bad, a good "a" comes first: none of a bad file may be taken.
const CorruptCase kCorruptCases[] = {
    {"garbage", "this is not a save file", "not valid JSON"},
    {"empty", "", "empty"},
    {"binary", "\0\xff\xfe\x01\0"s, "not valid JSON"},
    {"truncated_in_a_key", kHeader + R"("values":{"a":1,"b)", "not valid JSON"},
    {"truncated_before_the_last_brace", kGood.substr(0, kGood.size() - 1), "not valid JSON"},
    {"trailing_bytes", kGood + "}", "not valid JSON"},
    {"invalid_utf8_in_a_key", kHeader + "\"values\":{\"a\":1,\"\xff\":2}}", "not valid JSON"},
    {"top_level_array", "[1, 2, 3]", "not a JSON object"},
    {"foreign_format", R"({"format":"someone-else","version":1,"values":{"a":1}})", "\"format\""},
    {"no_format", R"({"version":1,"values":{"a":1}})", "\"format\""},
    {"no_version", R"({"format":"lifesim-progress","values":{"a":1}})", "\"version\""},
    {"version_as_text", R"({"format":"lifesim-progress","version":"1","values":{}})",
     "\"version\""},
    {"newer_version", R"({"format":"lifesim-progress","version":2,"values":{"a":1}})", "version 2"},
    {"no_values", R"({"format":"lifesim-progress","version":1})", "\"values\""},
    {"values_as_array", kHeader + R"("values":[1, 2]})", "\"values\""},
    {"text_value", kHeader + R"("values":{"a":1,"b":"2"}})", "not an integer"},
    {"fractional_value", kHeader + R"("values":{"a":1,"b":1.5}})", "not an integer"},
    {"whole_float_value", kHeader + R"("values":{"a":1,"b":2.0}})", "not an integer"},
    {"boolean_value", kHeader + R"("values":{"a":1,"b":true}})", "not an integer"},
    {"null_value", kHeader + R"("values":{"a":1,"b":null}})", "not an integer"},
    {"nested_value", kHeader + R"("values":{"a":1,"b":{"c":1}}})", "not an integer"},
    {"just_above_int32", kHeader + R"("values":{"a":1,"b":2147483648}})", "out of 32-bit range"},
    {"just_below_int32", kHeader + R"("values":{"a":1,"b":-2147483649}})", "out of 32-bit range"},
    {"beyond_int64", kHeader + R"("values":{"a":1,"b":99999999999999999999}})", "not an integer"},
    {"byte_key_not_hex", kHeader + R"("values":{"a":1},"byteKeys":{"zz":1}})", "not hex"},
    {"byte_key_odd_length", kHeader + R"("values":{"a":1},"byteKeys":{"fff":1}})", "not hex"},
    {"byte_value_out_of_range", kHeader + R"("values":{"a":1},"byteKeys":{"ff":4294967296}})",
     "out of 32-bit range"},
    // Two members for one key: taking either would drop the other's value unseen.
    {"byte_key_also_in_values",
     kHeader + R"("values":{"a":1,"coins":500},"byteKeys":{"636f696e73":9}})",
     "byte key \"636f696e73\" names a key that another member already holds (in \"values\")"},
    {"byte_key_in_two_spellings", kHeader + R"("values":{"a":1},"byteKeys":{"ff":5,"FF":6}})",
     "names a key that another member already holds (another spelling in \"byteKeys\")"},
    {"number_beyond_a_double", kHeader + R"("values":{"a":1},"x":1e400})", "number overflow"},
    {"nested_100000_deep",
     kHeader + R"("values":{"a":1},"x":)" + std::string(100000, '[') + std::string(100000, ']') +
         "}",
     "it holds arrays and objects nested deeper than 128 levels"},
    {"values_twice", kHeader + R"("values":{"a":1},"values":{"b":2}})",
     ": the key \"values\" appears twice"},
    {"nul_and_garbage", kGood + "\0garbage"s, "a NUL byte"},
    {"over_the_size_limit", kGood + std::string(4 << 20, ' '), "larger than the limit of 4 MiB"},
};

class CorruptFileTest : public FileKeyValueStoreTest,
                        public ::testing::WithParamInterface<CorruptCase> {};

// Follows one bad file through its whole course: set aside unchanged with a report, then replaced
// by a good file that later stores load as usual.
TEST_P(CorruptFileTest, IsKeptAsideAndTheStoreStartsEmpty) {
    const CorruptCase& c = GetParam();
    fs::create_directories(folder);
    writeBytes(file, c.bytes);

    // Made inside the captured action, yet needed after it, hence the pointer declared outside.
    std::unique_ptr<FileKeyValueStore> store;
    const std::string report =
        stderrOf([&] { store = std::make_unique<FileKeyValueStore>(folder); });

    // An assertion that stops the test, since the next line dereferences the path.
    ASSERT_TRUE(store->keptAsidePath());
    const fs::path aside = *store->keptAsidePath();
    EXPECT_EQ(aside.parent_path(), folder);
    EXPECT_TRUE(aside.filename().string().starts_with("progress.json.corrupt-")) << aside;
    EXPECT_EQ(readBytes(aside), c.bytes);
    // The file is moved and not copied, so its old name is free for the next flush.
    EXPECT_FALSE(isThere(file));
    // Many of the cases hold a good "a" before the fault; finding it here would mean that a
    // rejected file had been partly loaded.
    EXPECT_FALSE(store->hasKey("a"));
    EXPECT_TRUE(contains(report, file.string())) << report;
    EXPECT_TRUE(contains(report, aside.string())) << report;
    EXPECT_TRUE(contains(report, c.reason)) << report;

    // Even with nothing set, the next flush puts a good file back.
    store->flush();
    EXPECT_FALSE(store->lastFlushFailed());
    store.reset();
    FileKeyValueStore reopened(folder);
    EXPECT_FALSE(reopened.keptAsidePath());
    reopened.setInt("after", 5);
    reopened.flush();
    EXPECT_EQ(FileKeyValueStore(folder).getInt("after"), 5);
    // Later stores and flushes must leave the kept file untouched, and a count of one shows that
    // reopening set nothing further aside.
    EXPECT_EQ(readBytes(aside), c.bytes);
    EXPECT_EQ(keptAsideFiles(folder).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Contents, CorruptFileTest, ::testing::ValuesIn(kCorruptCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileKeyValueStoreTest, SaveFileThatIsAFolderIsKeptAside) {
    // Makes progress.json itself a folder with something in it, so keeping it aside has to carry
    // the contents along.
    fs::create_directories(file / "inside");
    std::unique_ptr<FileKeyValueStore> store;
    const std::string report =
        stderrOf([&] { store = std::make_unique<FileKeyValueStore>(folder); });
    ASSERT_TRUE(store->keptAsidePath()) << report;
    EXPECT_TRUE(fs::is_directory(*store->keptAsidePath() / "inside"));
    EXPECT_TRUE(contains(report, "not a regular file")) << report;
    store->setInt("a", 1);
    store->flush();
    EXPECT_FALSE(store->lastFlushFailed());
}

TEST_F(FileKeyValueStoreTest, MembersThisVersionDoesNotKnowAreWrittenBackByteForByte) {
    // Numbers no integer type holds, spellings a writer would normalise: each kept as it was.
    const std::vector<std::string> unknown = {
        R"("zBig": 123456789012345678901234567890)",
        R"("zFuture" : {"slots":[1, {"b":null}],  "s":"a\"]}"})",
        R"("aNote":"x\u00e9\/")",
        R"("mFloat": 1.50E+3)",
        R"("nNegative": -0)",
    };
    fs::create_directories(folder);
    // The members are joined as raw text; going through a JSON library would normalise the very
    // spellings under test.
    std::string text = kHeader + R"("values":{"a":1})";
    for (const std::string& member : unknown) text += ",\n " + member;
    writeBytes(file, text + "}");
    {
        FileKeyValueStore store(folder);
        EXPECT_FALSE(store.keptAsidePath());
        store.setInt("b", 2);
        store.flush();
    }
    const std::string saved = readBytes(file);
    // The values are compared as parsed JSON, whatever their layout, while the unknown members
    // must appear as the exact text, odd spaces included.
    EXPECT_EQ(nlohmann::json::parse(saved)["values"], nlohmann::json::parse(R"({"a":1,"b":2})"));
    for (const std::string& member : unknown) EXPECT_TRUE(contains(saved, member)) << saved;
    // And again after a second save.
    FileKeyValueStore again(folder);
    again.setInt("c", 3);
    again.flush();
    EXPECT_EQ(readBytes(file), [&] {
        std::string expected = saved;
        // Builds the expected file from the first save: the six characters "b": 2 become that
        // member, a comma, and "c": 3 on a new line indented by four spaces. Comparing the whole
        // file shows that nothing else moved, so a change to the indentation or key order has to
        // be made here too.
        expected.replace(expected.find("\"b\": 2"), 6, "\"b\": 2,\n    \"c\": 3");
        return expected;
    }());
}

TEST_F(FileKeyValueStoreTest, AReadOnlySaveFolderReportsOnlyWhatFailed) {
    // A read-only mount in a mount namespace of the child's own; skipped where none can be made.
    fs::create_directories(folder);
    writeBytes(file, kGood);
    ForkedChild child([&](const ForkedChild::Link&) {
        // The steps depend on their order: a namespace of its own, then private propagation so
        // that no mount reaches the parent, then the folder bound onto itself to become a mount
        // point, which alone can be remounted read-only. Exit code 77 tells the parent to skip.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) !=
                0)
            return 77;
        // The inner action cannot return a code for the child, so it leaves through _exit, which
        // also skips cleanup inherited from the parent. The different codes show which step
        // failed.
        std::string report = stderrOf([&] {
            FileKeyValueStore store(folder);
            if (store.getInt("a") != 1) ::_exit(4);
            store.setInt("a", 2);
            store.flush();
            if (!store.lastFlushFailed()) ::_exit(5);
        });
        // There was no leftover temp file, so a report about removing one would be a false alarm.
        if (contains(report, "leftover")) return 6;
        return contains(report, "Read-only file system") ? 0 : 7;
    });
    const int status = child.wait();
    // The exit code means something only if the child ended by itself, so this is checked first.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no read-only mount can be made here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readBytes(file), kGood);
}

TEST_F(FileKeyValueStoreTest, AFileThatCannotBeOpenedIsLeftAloneAndNeverWritten) {
    // Without the right to read it, even as root: the check runs as an ordinary user.
    fs::create_directories(folder);
    writeBytes(file, kGood);
    const fs::path leftover = folder / "progress.json.tmp";
    writeBytes(leftover, "half of a flush");
    ::chmod(file.c_str(), 0);
    // The folders are opened to everyone so that the file's own mode is the one obstacle. The
    // child could rename or delete in the folder, so finding the files untouched shows that the
    // store held back.
    for (const fs::path& f : {temp.path(), temp.path() / "saves", folder}) ::chmod(f.c_str(), 0777);
    ForkedChild child([&](const ForkedChild::Link&) {
        // The group is changed first: once the user id is given up, the process no longer has the
        // right to change its group.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 3;
        std::string report = stderrOf([&] {
            FileKeyValueStore store(folder);
            // A file that cannot be read is a different case from a corrupt one: the store reports
            // itself unreadable and moves nothing aside.
            if (store.readable() || store.keptAsidePath()) ::_exit(4);
            store.setInt("a", 2);
            store.flush();
        });
        return contains(report, "Permission denied") ? 0 : 5;
    });
    const int status = child.wait();
    ::chmod(file.c_str(), 0644);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readBytes(file), kGood);
    // With the save file unreadable, even the leftover temp file stays, though other stores remove
    // one on opening.
    EXPECT_EQ(readBytes(leftover), "half of a flush");
    EXPECT_TRUE(keptAsideFiles(folder).empty());
}

TEST_F(FileKeyValueStoreTest, EachKeptAsideFileGetsItsOwnName) {
    // Three in a row land in the same second, so the names have to differ by more than the time.
    fs::create_directories(folder);
    const std::vector<std::string> contents = {"first bad", "second bad", "third bad"};
    std::vector<fs::path> asides;
    for (const auto& bytes : contents) {
        writeBytes(file, bytes);
        // Captured just to keep the expected reports out of the test output; the text is dropped.
        stderrOf([&] {
            FileKeyValueStore store(folder);
            if (store.keptAsidePath()) asides.push_back(*store.keptAsidePath());
        });
    }
    ASSERT_EQ(asides.size(), contents.size());
    // Checking each file's contents, and not just the count, shows that no later one took the
    // place of an earlier one.
    for (size_t i = 0; i < contents.size(); ++i) EXPECT_EQ(readBytes(asides[i]), contents[i]);
    EXPECT_EQ(keptAsideFiles(folder).size(), contents.size());
}

// --- Leftovers of an interrupted flush --------------------------------------------------------

TEST_F(FileKeyValueStoreTest, LeftoverTempFileIsRemovedUnread) {
    // Whole and newer-looking, yet never the store.
    const std::string temptingTemp = kHeader + R"("values":{"a":2,"fromTemp":1}})";
    {
        FileKeyValueStore store(folder);
        store.setInt("a", 1);
        store.flush();
    }
    writeBytes(folder / "progress.json.tmp", temptingTemp);
    FileKeyValueStore store(folder);
    EXPECT_EQ(store.getInt("a"), 1);
    EXPECT_FALSE(store.hasKey("fromTemp"));
    EXPECT_FALSE(isThere(store.tempPath()));
    EXPECT_TRUE(keptAsideFiles(folder).empty());
}

TEST_F(FileKeyValueStoreTest, LeftoverTempFileWithoutASaveFileIsNotTakenForOne) {
    fs::create_directories(folder);
    writeBytes(folder / "progress.json.tmp", kGood);
    FileKeyValueStore store(folder);
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_FALSE(isThere(store.tempPath()));
    // Opening a store creates no save file; that waits for a flush.
    EXPECT_FALSE(isThere(file));
}

// --- Failing flushes --------------------------------------------------------------------------

// The tests run as root, where permission bits stop nothing: each case breaks the path instead.
struct FlushFailureCase {
    const char* name;
    // Run after one good flush, so the failure meets a store that already has a file.
    std::function<void(const fs::path& folder)> breakIt;
    // Has to leave the path fit for a flush again, as the test then expects one to succeed.
    std::function<void(const fs::path& folder)> repair;
    // The errno value whose system message must appear in the report.
    int error;
};

void PrintTo(const FlushFailureCase& c, std::ostream* os) {
    *os << c.name;
}

// In the first two cases no file can be opened under the folder: its path is missing (ENOENT) or
// leads through a plain file (ENOTDIR). In the third the folder is fine, but a file cannot replace
// a folder of that name (EISDIR).
const FlushFailureCase kFlushFailures[] = {
    {"folder_removed", [](const fs::path& folder) { fs::remove_all(folder); },
     [](const fs::path& folder) { fs::create_directories(folder); }, ENOENT},
    {"folder_replaced_by_a_file",
     [](const fs::path& folder) {
         fs::remove_all(folder);
         writeBytes(folder, "in the way");
     },
     [](const fs::path& folder) {
         fs::remove(folder);
         fs::create_directories(folder);
     },
     ENOTDIR},
    {"save_file_replaced_by_a_folder",
     [](const fs::path& folder) {
         fs::remove(folder / "progress.json");
         fs::create_directories(folder / "progress.json" / "inside");
     },
     [](const fs::path& folder) { fs::remove_all(folder / "progress.json"); }, EISDIR},
};

class FlushFailureTest : public FileKeyValueStoreTest,
                         public ::testing::WithParamInterface<FlushFailureCase> {};

TEST_P(FlushFailureTest, IsReportedAndKeepsTheValues) {
    const FlushFailureCase& c = GetParam();
    FileKeyValueStore store(folder);
    store.setInt("kept", 1);
    store.flush();
    ASSERT_FALSE(store.lastFlushFailed());
    store.setInt("kept", 2);
    // One changed key and one new one, both still unsaved when the path breaks.
    store.setInt("added", 3);

    c.breakIt(folder);
    const std::string report = stderrOf([&] { store.flush(); });
    EXPECT_TRUE(store.lastFlushFailed());
    EXPECT_TRUE(store.hasUnflushedChanges());
    EXPECT_TRUE(contains(report, file.string())) << report;
    EXPECT_TRUE(contains(report, std::generic_category().message(c.error))) << report;
    EXPECT_EQ(store.getInt("kept"), 2);
    EXPECT_EQ(store.getInt("added"), 3);
    // This matters most where the save file has become a folder: the temp file can be written
    // there, and must not stay behind when it cannot take its place.
    EXPECT_FALSE(isThere(store.tempPath()));

    // Nothing new was written, yet the next flush must try again.
    c.repair(folder);
    // No value is set between the two flushes, so this one writes only if the failed one left the
    // changes marked as unsaved.
    store.flush();
    EXPECT_FALSE(store.lastFlushFailed());
    FileKeyValueStore reopened(folder);
    EXPECT_EQ(reopened.getInt("kept"), 2);
    EXPECT_EQ(reopened.getInt("added"), 3);
}

INSTANTIATE_TEST_SUITE_P(BrokenPaths, FlushFailureTest, ::testing::ValuesIn(kFlushFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileKeyValueStoreTest, FolderThatCannotBeMadeStillGivesAWorkingStore) {
    // A plain file where a parent folder is needed, so "blocker/saves" cannot be created, whoever
    // runs the test.
    const fs::path blocker = temp.path() / "blocker";
    writeBytes(blocker, "a file where the folder should go");
    std::unique_ptr<FileKeyValueStore> store;
    const std::string report =
        stderrOf([&] { store = std::make_unique<FileKeyValueStore>(blocker / "saves"); });
    EXPECT_TRUE(contains(report, (blocker / "saves").string())) << report;
    EXPECT_FALSE(store->keptAsidePath());

    // The store goes on working from memory; only its flushes fail.
    store->setInt("a", 1);
    EXPECT_EQ(store->getInt("a"), 1);
    stderrOf([&] { store->flush(); });
    EXPECT_TRUE(store->lastFlushFailed());
    EXPECT_EQ(store->getInt("a"), 1);
    EXPECT_EQ(readBytes(blocker), "a file where the folder should go");
}

// --- Killed processes -------------------------------------------------------------------------

bool killedBySigkill(int status) {
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST_F(FileKeyValueStoreTest, KillAfterAnUnflushedWriteLosesOnlyThatWrite) {
    ForkedChild child([&](const ForkedChild::Link& link) {
        FileKeyValueStore store(folder);
        store.setInt("flushed", 1);
        store.flush();
        if (store.lastFlushFailed()) return 2;
        store.setInt("unflushed", 2);
        store.setInt("flushed", 3);
        // Sent after both unflushed writes, so that the parent's kill cannot come before them. The
        // child then waits with its store still open.
        const char ready = 'r';
        if (!link.report(&ready, 1)) return 3;
        link.waitForParent();
        return 0;
    });
    ASSERT_TRUE(child.started());
    char ready = 0;
    ASSERT_TRUE(child.read(&ready, 1));
    ASSERT_TRUE(killedBySigkill(child.killAndWait()));

    FileKeyValueStore after(folder);
    EXPECT_FALSE(after.keptAsidePath());
    // The flushed 1 and not the later 3: the kill takes back the unflushed change to an old key as
    // well as the new key.
    EXPECT_EQ(after.getInt("flushed"), 1);
    EXPECT_FALSE(after.hasKey("unflushed"));
}

TEST_F(FileKeyValueStoreTest, KillDuringFlushesLeavesAWholeSnapshot) {
    // Enough keys that a flush takes a while, so that kills land inside one.
    constexpr int kKeys = 2000;
    constexpr int kRounds = 40;
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back("key number " + std::to_string(i));

    using Clock = std::chrono::steady_clock;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Each round's iterations count up from their own base, above every earlier round's.
        const std::int32_t base = (round + 1) * 1'000'000;
        ForkedChild child([&](const ForkedChild::Link& link) {
            FileKeyValueStore store(folder);
            for (std::int32_t value = base + 1; value < base + 1'000'000; ++value) {
                for (const auto& key : keys) store.setInt(key, value);
                store.flush();
                if (store.lastFlushFailed()) return 2;
                // Reported after the flush, so a number the parent has read is known to be in the
                // file already.
                if (!link.report(&value, sizeof value)) return 3;
            }
            return 0;
        });
        ASSERT_TRUE(child.started());

        // Time one iteration, then kill at a point that moves through it from round to round: the
        // moments where a careless writer leaves a torn file are a small part of an iteration.
        std::int32_t lastSeen = 0;
        // The first report also covers the child's start and the loading of the last round's file,
        // so the timing starts after it and measures the second iteration alone.
        ASSERT_TRUE(child.read(&lastSeen, sizeof lastSeen));
        const auto start = Clock::now();
        ASSERT_TRUE(child.read(&lastSeen, sizeof lastSeen));
        // Capped at 20 ms, which bounds the busy wait below on a slow machine.
        const auto iteration =
            std::min<Clock::duration>(Clock::now() - start, std::chrono::milliseconds(20));
        // Lets zero, one or two more iterations pass, so that kills do not all follow the same
        // flush.
        for (int extra = round % 3; extra > 0; --extra)
            ASSERT_TRUE(child.read(&lastSeen, sizeof lastSeen));
        // The delay grows from nothing in round 0 to 39/40 of an iteration in the last. With an
        // iteration of 8 ms, round 10 kills 2 ms in.
        const auto killAt = Clock::now() + iteration * round / kRounds;
        // Spins instead of sleeping, because a sleep may overrun by more than the step between two
        // rounds.
        while (Clock::now() < killAt) {
        }
        ASSERT_TRUE(killedBySigkill(child.killAndWait()));

        // Parsing without exceptions gives a discarded document for torn text, which the next line
        // can report.
        const auto document = nlohmann::json::parse(readBytes(file), nullptr, false);
        ASSERT_FALSE(document.is_discarded()) << "the file is torn";
        const auto& values = document.at("values");
        ASSERT_EQ(values.size(), size_t(kKeys));
        // Each flush gave all the keys one number, so the first value stands for the snapshot and
        // any different value means that two flushes were mixed.
        const std::int32_t snapshot = values.begin()->get<std::int32_t>();
        for (const auto& [key, value] : values.items())
            ASSERT_EQ(value, snapshot) << "mixed snapshot at " << key;
        // The file may be ahead of the last number read, since the child went on flushing until
        // the kill, but it may not be behind it.
        EXPECT_GE(snapshot, lastSeen);
        EXPECT_LT(snapshot, base + 1'000'000);

        FileKeyValueStore reopened(folder);
        EXPECT_FALSE(reopened.keptAsidePath());
        // The kill may have left a temp file; opening the store must have cleared it away.
        EXPECT_FALSE(isThere(reopened.tempPath()));
        EXPECT_EQ(reopened.getInt(keys.back()), snapshot);
    }
}

// --- The in-memory store and the shared store -------------------------------------------------

TEST(MemoryKeyValueStoreTest, FlushedValuesAreASnapshot) {
    // The flushed values are a copy taken at the flush: later writes change what getInt gives, but
    // not the snapshot.
    MemoryKeyValueStore store;
    store.setInt("a", 1);
    EXPECT_TRUE(store.flushedValues().empty());
    store.flush();
    store.setInt("a", 2);
    store.setInt("b", 3);
    EXPECT_EQ(store.flushedValues(), (MemoryKeyValueStore::Values{{"a", 1}}));
    EXPECT_EQ(store.getInt("a"), 2);
    EXPECT_EQ(store.flushCount(), 1);
}

TEST(SharedKeyValueStoreTest, FallsBackToOneMemoryStoreWhileNothingIsBound) {
    // Clears whatever binding an earlier test may have left, so that the fallback is what comes
    // back.
    KeyValueStore::bindShared(nullptr);
    KeyValueStore& fallback = KeyValueStore::shared();
    EXPECT_EQ(&KeyValueStore::shared(), &fallback);

    MemoryKeyValueStore bound;
    KeyValueStore::bindShared(&bound);
    EXPECT_EQ(&KeyValueStore::shared(), &bound);
    // The bound store is a local, so it has to be unbound before it goes out of scope. Getting the
    // same fallback address again shows that it was kept and not made anew.
    KeyValueStore::bindShared(nullptr);
    EXPECT_EQ(&KeyValueStore::shared(), &fallback);
}

} // namespace
} // namespace lifesim
