/*
 * Answers downloads, XML parsing and picture decoding with an immediate error, through the same
 * return types a working implementation uses, so callers need no special case.
 */
#include "engine/unavailable_network.h"

namespace lifesim {

namespace {

class NoHttp : public HttpClient {
public:
    std::shared_ptr<HttpRequest> get(std::string_view address) override {
        auto request = std::make_shared<HttpRequest>(std::string(address));
        // The request has already failed when the caller receives it; it is never null and never
        // pending.
        request->fail(0, "GET " + std::string(address) + ": this build has no network");
        return request;
    }
};

class NoXml : public XmlReader {
public:
    // The input is not looked at: a valid document gets the same error as a broken one.
    Result<std::shared_ptr<const XmlNode>> parse(std::string_view) const override {
        return fail("this build reads no XML");
    }
};

class NoImages : public ImageDecoder {
public:
    Result<DecodedImage> decode(std::string_view) const override {
        return fail("this build decodes no pictures");
    }
};

} // namespace

HttpClient& unavailableHttp() {
    static NoHttp none;
    return none;
}

const XmlReader& unavailableXml() {
    static const NoXml none;
    return none;
}

const ImageDecoder& unavailableImageDecoder() {
    static const NoImages none;
    return none;
}

} // namespace lifesim
