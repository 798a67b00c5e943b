// The downloads, XML reader and picture decoder of a host that has none: every download fails at
// once, every document and every picture is refused. The engine hands these out until the host
// provides real ones, so the game can always call.
#pragma once

#include "platform/http_client.h"
#include "platform/image_decoder.h"
#include "platform/xml_reader.h"

namespace lifesim {

HttpClient& unavailableHttp();
const XmlReader& unavailableXml();
const ImageDecoder& unavailableImageDecoder();

} // namespace lifesim
