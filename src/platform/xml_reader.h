// Reading XML documents, with elements selected by a relative path of element names.
//
//   Result<std::shared_ptr<const XmlNode>> doc = engine().xml().parse(text);
//   for (const auto& game : (*doc)->selectNodes("games/game"))
//       std::optional<std::string> id = game->attribute("id");
//
// A path is element names joined by "/", each step taking the child elements of that name, so
// "games/game" is every `game` element of every `games` element, in document order. Names are
// compared exactly (case matters). A node keeps what it needs of its document alive.
#pragma once

#include "platform/result.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lifesim {

class XmlNode;
using XmlNodeList = std::vector<std::shared_ptr<const XmlNode>>;

class XmlNode {
public:
    virtual ~XmlNode() = default;

    // The element's name; empty for the document itself.
    virtual std::string name() const = 0;
    // The attribute's value; nothing when the element has no such attribute.
    virtual std::optional<std::string> attribute(std::string_view name) const = 0;
    // The element's text: that of its first text or CDATA child, empty when it has none.
    virtual std::string text() const = 0;
    // The child elements of that name, in document order.
    virtual XmlNodeList childElements(std::string_view name) const = 0;

    // The elements at the path below this node, in document order; none when the path is empty
    // or has an empty step.
    XmlNodeList selectNodes(std::string_view path) const {
        std::size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        if (step.empty()) return {};
        XmlNodeList children = childElements(step);
        if (slash == std::string_view::npos) return children;
        XmlNodeList found;
        for (const auto& child : children) {
            XmlNodeList below = child->selectNodes(path.substr(slash + 1));
            found.insert(found.end(), below.begin(), below.end());
        }
        return found;
    }
    // The first of them, or null.
    std::shared_ptr<const XmlNode> selectSingleNode(std::string_view path) const {
        XmlNodeList found = selectNodes(path);
        return found.empty() ? nullptr : found.front();
    }
};

class XmlReader {
public:
    virtual ~XmlReader() = default;
    // The document node (a path from it starts with the root element's name); fails with what is
    // wrong and where when the text is not a well-formed document.
    virtual Result<std::shared_ptr<const XmlNode>> parse(std::string_view text) const = 0;
};

} // namespace lifesim
