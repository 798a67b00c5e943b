// The XML reader on pugixml. Documents are parsed whole; nodes share the parsed document, so a
// node kept after the others are gone still reads. Entities other than the five of XML and
// numeric ones are not expanded (pugixml knows no DTDs), so a document cannot make the reader
// fetch files or grow without bound.
#pragma once

#include "platform/xml_reader.h"

namespace lifesim {

class PugiXmlReader : public XmlReader {
public:
    Result<std::shared_ptr<const XmlNode>> parse(std::string_view text) const override;
};

} // namespace lifesim
