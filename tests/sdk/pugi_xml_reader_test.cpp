// The XML reader: element selection by relative path, attributes, element text, and documents
// that are not well-formed.
#include "sdk/pugi_xml_reader.h"

#include <gtest/gtest.h>

namespace lifesim::test {
namespace {

// An element without an id yields "-" instead of being skipped, so the result keeps one entry per
// node and a wrongly selected element shows up in the comparison.
std::vector<std::string> ids(const XmlNodeList& nodes) {
    std::vector<std::string> found;
    for (const auto& n : nodes) found.push_back(n->attribute("id").value_or("-"));
    return found;
}

TEST(PugiXmlReader, SelectsElementsByRelativePathInDocumentOrder) {
    PugiXmlReader reader;
    auto parsed = reader.parse(R"(<games>
        <count id="9"/><game id="1"><Link>a</Link></game>
        <Game id="x"/><count id="2"/>
        <game id="2"><Link><![CDATA[b&c]]></Link><Link>second</Link></game>
        <group><game id="deep"/></group>
      </games>)");
    ASSERT_TRUE(parsed) << parsed.error();
    auto doc = *parsed;
    // A path starts with the name of the root element itself. The counts 9 and 2 come out together
    // although game elements stand between them.
    EXPECT_EQ(ids(doc->selectNodes("games/count")), (std::vector<std::string>{"9", "2"}));
    // Names are exact: Game is not game, and only children are taken, not deeper elements.
    EXPECT_EQ(ids(doc->selectNodes("games/game")), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(ids(doc->selectNodes("games/group/game")), (std::vector<std::string>{"deep"}));
    // A path that is empty, has a stray slash, leaves out the root or names nothing gives an empty
    // list, not an error.
    for (const char* path : {"", "games/", "/games", "games//game", "game", "games/nothing"})
        EXPECT_TRUE(doc->selectNodes(path).empty()) << path;

    auto second = doc->selectNodes("games/game").at(1);
    EXPECT_EQ(second->selectSingleNode("Link")->text(), "b&c"); // the first one counts
    EXPECT_EQ(second->name(), "game");
    // Attribute names are case-sensitive too: this element has id but no ID, and absence is
    // nullopt, distinct from an empty value.
    EXPECT_EQ(second->attribute("ID"), std::nullopt);
    EXPECT_EQ(second->selectSingleNode("promoText"), nullptr);
}

TEST(PugiXmlReader, ElementTextIsItsFirstTextChild) {
    PugiXmlReader reader;
    auto parsed = reader.parse("<a><t>Tom &amp; Jerry&#33;</t><e/><n><i/>after</n></a>");
    ASSERT_TRUE(parsed) << parsed.error();
    auto doc = *parsed;
    EXPECT_EQ(doc->selectSingleNode("a/t")->text(), "Tom & Jerry!");
    EXPECT_EQ(doc->selectSingleNode("a/e")->text(), "");
    // The text need not be the first child: the i element before it is passed over.
    EXPECT_EQ(doc->selectSingleNode("a/n")->text(), "after");
}

TEST(PugiXmlReader, NodesOutliveTheirDocument) {
    PugiXmlReader reader;
    std::shared_ptr<const XmlNode> game;
    {
        auto doc = reader.parse(R"(<games><game id="7"/></games>)");
        // The parse result and its document die at the end of this block, so the node alone must
        // keep alive what it reads from.
        game = (*doc)->selectSingleNode("games/game");
    }
    EXPECT_EQ(game->attribute("id"), "7");
}

TEST(PugiXmlReader, RefusesDocumentsThatAreNotWellFormed) {
    PugiXmlReader reader;
    for (const char* text : {"", "   ", "<games>", "<games></game>", "<a/><b/>", "just text",
                             "<games><game id=1/></games>"}) {
        SCOPED_TRACE(text);
        auto parsed = reader.parse(text);
        // After a failure the result may still be dereferenced: it holds a null document beside a
        // message that is not empty.
        EXPECT_FALSE(parsed);
        EXPECT_EQ(*parsed, nullptr);
        EXPECT_NE(parsed.error(), "");
    }
}

} // namespace
} // namespace lifesim::test
