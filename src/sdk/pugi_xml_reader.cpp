/*
 * Parses a text into one pugixml document and hands out nodes that share its ownership. The caller
 * starts from the document itself and goes down through childElements(), where each step makes new
 * node objects on the same document.
 */
#include "sdk/pugi_xml_reader.h"

#include <pugixml.hpp>

namespace lifesim {

namespace {

class PugiNode : public XmlNode {
public:
    PugiNode(std::shared_ptr<const pugi::xml_document> document, pugi::xml_node node)
        : document_(std::move(document)), node_(node) {}

    std::string name() const override { return node_.name(); }

    std::optional<std::string> attribute(std::string_view name) const override {
        // The names are compared as views, since the one asked for need not end in a null. An
        // attribute that is present but empty gives an empty string, not nullopt.
        for (pugi::xml_attribute a : node_.attributes())
            if (name == a.name()) return std::string(a.value());
        return std::nullopt;
    }

    std::string text() const override {
        // Only the first text or CDATA child counts: <a>x<b/>y</a> gives "x".
        for (pugi::xml_node child : node_.children())
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
                return child.value();
        return {};
    }

    XmlNodeList childElements(std::string_view name) const override {
        XmlNodeList found;
        for (pugi::xml_node child : node_.children())
            if (child.type() == pugi::node_element && name == child.name())
                found.push_back(std::make_shared<PugiNode>(document_, child));
        return found;
    }

private:
    // node_ is a bare handle into the document's memory, so this pointer must live as long as it
    // does.
    std::shared_ptr<const pugi::xml_document> document_;
    pugi::xml_node node_;
};

} // namespace

Result<std::shared_ptr<const XmlNode>> PugiXmlReader::parse(std::string_view text) const {
    auto document = std::make_shared<pugi::xml_document>();
    pugi::xml_parse_result result = document->load_buffer(text.data(), text.size());
    if (!result)
        return fail(std::string(result.description()) + " at byte " +
                    std::to_string(result.offset));
    // pugixml accepts several elements at the top level, so they are counted here.
    int roots = 0;
    for (pugi::xml_node child : document->children()) roots += child.type() == pugi::node_element;
    if (roots != 1)
        return fail(roots == 0 ? "the document has no root element"
                               : "the document has more than one root element");
    // The node returned stands for the document, one level above the root element.
    return std::shared_ptr<const XmlNode>(std::make_shared<PugiNode>(document, *document));
}

} // namespace lifesim
