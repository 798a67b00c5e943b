// Hostile files in every place the game reads one: special files where a regular file belongs,
// and JSON beyond what the game accepts. Each is refused with a message naming the file; none
// crashes, hangs or is read without bound.
#include "engine/asset_file.h"
#include "engine/file_key_value_store.h"
#include "engine/memory_key_value_store.h"
#include "engine/scene_catalog.h"
#include "engine/scene_loader.h"
#include "engine/world.h"
#include "host/lifesim_process.h"
#include "host/script_parser.h"

#include <gmock/gmock.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace lifesim::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using ::testing::HasSubstr;

// One place where the game reads a file: prepare puts what surrounds it in dir and returns where
// the file itself goes; read returns what the game says (empty when it accepted the file).
struct Reader {
    // Also a key: the JSON test looks readers up by this text and the special-file test singles
    // out "progress file", so a rename has to be made in those places too.
    const char* name;
    // Runs before read, with the same dir and leaf. It only returns the path of the file under
    // test, so the caller decides what to put there.
    std::function<fs::path(const fs::path& dir, const std::string& leaf)> prepare;
    std::function<std::string(const fs::path& dir, const std::string& leaf)> read;
};

// A folder whose name may be too long to make: then the file in it cannot be made either.
void makeFolder(const fs::path& path) {
    // The error_code overload keeps a failed creation from throwing. With a 300-letter leaf the
    // folder cannot be made, and the test must still go on to read and see the refusal.
    std::error_code ec;
    fs::create_directories(path, ec);
}

// Ends each line with a newline and gives an empty string for no lines, which is how the readers
// built on it report an accepted file.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

const Reader kReaders[] = {
    {"scene file",
     [](const fs::path& dir, const std::string& leaf) {
         // The leaf doubles as the scene's name, so the catalog lists the scene whose file is
         // under test: leaf "target" goes with scenes/target.json.
         writeFile(dir / "build.json", R"({"scenes": [")" + leaf + R"("]})");
         fs::create_directories(dir / "scenes");
         return dir / "scenes" / (leaf + ".json");
     },
     [](const fs::path& dir, const std::string& leaf) {
         Result<SceneCatalog> catalog = SceneCatalog::open(dir);
         if (!catalog) return catalog.error();
         return catalog->document(leaf).error();
     }},
    {"build.json",
     [](const fs::path& dir, const std::string& leaf) {
         // Here the leaf names the folder and the file name stays fixed, so the overlong name is
         // met in the middle of the path rather than at its end.
         makeFolder(dir / leaf);
         return dir / leaf / "build.json";
     },
     [](const fs::path& dir, const std::string& leaf) {
         return SceneCatalog::open(dir / leaf).error();
     }},
    {"assets.json",
     [](const fs::path& dir, const std::string& leaf) {
         makeFolder(dir / leaf);
         return dir / leaf / "assets.json";
     },
     [](const fs::path& dir, const std::string& leaf) {
         AssetRegistry assets;
         return joined(loadAssetFile(dir / leaf, assets));
     }},
    {"texture",
     [](const fs::path& dir, const std::string& leaf) {
         // The texture is reached through a good assets.json that names it, which is why read
         // below needs only the folder and ignores the leaf.
         writeFile(dir / "assets.json",
                   R"({"Texture": [{"name": "T", "file": ")" + leaf + R"("}]})");
         return dir / leaf;
     },
     [](const fs::path& dir, const std::string&) {
         AssetRegistry assets;
         return joined(loadAssetFile(dir, assets));
     }},
    {"script", [](const fs::path& dir, const std::string& leaf) { return dir / leaf; },
     [](const fs::path& dir, const std::string& leaf) {
         return joined(loadScript(dir / leaf).errors);
     }},
    {"progress file",
     [](const fs::path& dir, const std::string& leaf) {
         makeFolder(dir / leaf);
         return dir / leaf / "progress.json";
     },
     [](const fs::path& dir, const std::string& leaf) {
         ::testing::internal::CaptureStderr();
         // Only the constructor runs under the capture, so the report holds what the store printed
         // while opening. The two prefixes added below let the special-file test tell a store that
         // could not be read from one whose file was moved aside.
         FileKeyValueStore store(dir / leaf);
         std::string report = ::testing::internal::GetCapturedStderr();
         if (!store.readable()) return "unreadable: " + store.readable().error();
         if (store.keptAsidePath()) return "kept aside: " + report;
         return std::string();
     }},
};

struct SpecialFile {
    const char* name;
    std::function<void(const fs::path&)> make; // null: the name itself is the problem
    // Matched as a part of the message, so each reader may put its own words around it.
    const char* reason;
};

// Opening a FIFO for reading normally waits for a writer, and /dev/zero never reaches an end, so a
// reader that did not check the file type first would hang or read on. The loop is a link whose
// target is its own name. The last two reasons are the system's own error texts.
const SpecialFile kSpecialFiles[] = {
    {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
     "it is a FIFO, not a regular file"},
    {"device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
     "it is a character device, not a regular file"},
    {"folder", [](const fs::path& p) { fs::create_directories(p); },
     "it is a folder, not a regular file"},
    {"symbolic link loop", [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
     "Too many levels of symbolic links"},
    {"name too long", nullptr, "File name too long"},
};

// Crosses each reader with each special file, 6 by 5, so an entry added to either table is tried
// against the whole of the other.
TEST(BadFiles, ASpecialFileWhereAFileBelongsIsRefusedWithoutWaitingOnIt) {
    for (const Reader& reader : kReaders) {
        for (const SpecialFile& special : kSpecialFiles) {
            SCOPED_TRACE(std::string(reader.name) + ", " + special.name);
            TempFolder t;
            // 300 letters exceed the 255 bytes that common Linux file systems allow for one name.
            // In that case nothing is created at the target, as the name alone must cause the
            // refusal.
            std::string leaf = special.make ? "target" : std::string(300, 'n');
            fs::path target = reader.prepare(t.path(), leaf);
            if (special.make) special.make(target);
            std::string said = reader.read(t.path(), leaf);
            EXPECT_THAT(said, HasSubstr(special.reason));
            // A progress file that is in the way but holds no progress is moved aside; one that
            // cannot even be opened is left alone and stops the game.
            if (std::string(reader.name) == "progress file") {
                // True for the FIFO, the device and the folder, which expect "kept aside". The
                // link loop and the overlong name fail at the path itself and expect "unreadable".
                bool opened = special.make && std::string(special.name) != "symbolic link loop";
                EXPECT_THAT(said, HasSubstr(opened ? "kept aside" : "unreadable"));
            }
        }
    }
}

// nested(2) gives [[0]]: valid JSON at any depth, so only a depth limit can refuse it.
std::string nested(size_t depth) {
    return std::string(depth, '[') + "0" + std::string(depth, ']');
}

// One class of bad JSON content: text builds a file from a good one with a slot for a value.
struct BadContent {
    const char* name;
    // Returns the whole file: before, the bad value, then after. With before {"first": and after }
    // the first entry yields {"first": 1e400}.
    std::function<std::string(const std::string& before, const std::string& after)> text;
    const char* reason;
};

// Each entry breaks one rule only. 1e400 is well-formed but above the largest double, about
// 1.8e308. The s suffix keeps the NUL inside "\0junk", where a plain literal would end at it. 4 <<
// 20 is 4,194,304 spaces, harmless to JSON, so with the text around them the file is over 4 MiB by
// size alone.
const BadContent kBadContents[] = {
    {"number beyond a double", [](auto& b, auto& a) { return b + "1e400" + a; }, "number overflow"},
    {"arrays 100,000 deep", [](auto& b, auto& a) { return b + nested(100000) + a; },
     "nested deeper than 128 levels"},
    {"duplicate key", [](auto& b, auto& a) { return b + R"({"k": 1, "k": 2})" + a; },
     "the key \"k\" appears twice"},
    {"NUL and garbage after the document", [](auto& b, auto& a) { return b + "0" + a + "\0junk"s; },
     "a NUL byte"},
    {"over the size limit",
     [](auto& b, auto& a) { return b + "0" + std::string(4 << 20, ' ') + a; },
     "larger than the limit of 4 MiB"},
};

TEST(BadFiles, JsonBeyondTheLimitsIsRefusedInEveryDataFile) {
    struct DataFile {
        // Must equal a reader's name exactly, because the lookup below dereferences its result
        // without checking for the end.
        const char* reader; // one of kReaders
        std::string before, after;
    };
    // Each pair is a good document cut open where a member's value belongs, so the reader gets as
    // far as the bad value inside otherwise ordinary data.
    const DataFile files[] = {
        {"scene file", R"({"objects": [{"name": "A", "components": [{"type": "Text", "text": )",
         "}]}]}"},
        {"build.json", R"({"scenes": ["A"], "first": )", "}"},
        {"assets.json", R"({"AudioClip": [{"name": "Click", "length": )", "}]}"},
    };
    for (const DataFile& file : files) {
        const Reader& reader =
            *std::find_if(std::begin(kReaders), std::end(kReaders),
                          [&](const Reader& r) { return r.name == std::string(file.reader); });
        for (const BadContent& content : kBadContents) {
            SCOPED_TRACE(std::string(file.reader) + ", " + content.name);
            TempFolder t;
            // "A" is also the scene that prepare lists in build.json for the scene file reader, so
            // its target is scenes/A.json and the message must contain "A.json: ".
            fs::path target = reader.prepare(t.path(), "A");
            writeFile(target, content.text(file.before, file.after));
            std::string said = reader.read(t.path(), "A");
            EXPECT_THAT(said, HasSubstr(target.filename().string() + ": "));
            EXPECT_THAT(said, HasSubstr(content.reason));
        }
    }
}

// The world is constructed from the catalog, types and store, so they are declared before it. That
// catalog stays empty; the scene text under test goes into a separate one in errors().
struct SceneFixture {
    TypeRegistry types;
    SceneCatalog catalog = SceneCatalog::inMemory({}, "", {});
    MemoryKeyValueStore store;
    World world{catalog, types, store};
    SceneFixture() { registerEngineComponents(types); }

    // A scene can be refused while its document is read or while its objects are built. Both
    // routes return newline-ended lines, so a test need not know which one spoke.
    std::string errors(const std::string& text) {
        SceneCatalog scenes = SceneCatalog::inMemory({"S"}, "", {{"S", text}});
        Result<const SceneDocument*> doc = scenes.document("S");
        if (!doc) return doc.error() + "\n";
        return joined(buildScene(**doc, world, types, &world.assets()).errors);
    }
};

TEST(BadFiles, ADuplicateKeyInASceneIsNamedByItsObjectComponentAndField) {
    SceneFixture f;
    const std::pair<std::string, std::string> cases[] = {
        {R"({"objects": [], "objects": [{"name": "Half"}]})",
         "scene S: the key \"objects\" appears twice"},
        {R"({"objects": [{"name": "Canvas", "children": [{"name": "Bar", "active": true,
            "components": [{"type": "Slider", "value": 0, "value": 1}]}]}]})",
         "scene S: object Canvas/Bar, component Slider: the key \"value\" appears twice"},
        {R"({"objects": [{"name": "Canvas", "children": [], "children": []}]})",
         "scene S: object Canvas: the key \"children\" appears twice"},
        {R"({"objects": [{"name": "Canvas", "components": [{"type": "Button", "onClick": [
            {"target": "Canvas", "target": "Canvas"}]}]}]})",
         "scene S: object Canvas, component Button, field onClick: the key \"target\" appears "
         "twice"},
        // The first duplicate is named where it is, not by what a later one holds.
        {R"({"objects": [{"name": "First", "tag": "a", "tag": "b"}], "objects": [{"name": "X"}]})",
         "scene S: object First: the key \"tag\" appears twice"},
    };
    // Compares the whole text, so a second message after the first would also fail the case.
    for (const auto& [text, expected] : cases) EXPECT_EQ(f.errors(text), expected + "\n");
}

TEST(BadFiles, ASceneOfMoreObjectsThanTheLimitIsRefusedOnce) {
    SceneFixture f;
    std::string text = R"({"objects": [)";
    // Counting from 0 to 100000 inclusive makes 100,001 objects, one over the limit. The comma
    // precedes every object but the first.
    for (int i = 0; i <= 100000; ++i) text += (i ? "," : "") + std::string(R"({"name": "o"})");
    EXPECT_EQ(f.errors(text + "]}"), "scene S: more than 100000 objects (the limit of a scene)\n");
}

TEST(BadFiles, NamesAndValuesInMessagesAreEscapedAndCut) {
    SceneFixture f;
    // The doubled backslashes leave JSON escapes in the text, so the scene itself is valid and the
    // control characters appear only once the name is decoded.
    std::string evil = "Evil\\u001b]0;owned\\u0007\\n" + std::string(5000, 'A');
    std::string said = f.errors(R"({"objects": [{"name": ")" + evil +
                                R"(", "components": [{"type": ")" + evil + R"("}]}]})");
    EXPECT_THAT(said, HasSubstr("object Evil\\x1B]0;owned\\x07\\nAAA"));
    EXPECT_EQ(said.find('\x1b'), std::string::npos);
    // The first newline found must be the last character, so the one decoded from the name was not
    // printed raw.
    EXPECT_EQ(said.find('\n'), said.size() - 1); // one line
    // The name and the type are each over 5,000 characters, so a message under 600 shows that both
    // were cut.
    EXPECT_LT(said.size(), 600u);
}

} // namespace
} // namespace lifesim::test
