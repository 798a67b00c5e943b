#include "engine/unavailable_network.h"

namespace lifesim {

namespace {

class NoHttp : public HttpClient {
public:
    std::shared_ptr<HttpRequest> get(std::string_view address) override {
        auto request = std::make_shared<HttpRequest>(std::string(address));
        request->fail(0, "GET " + std::string(address) + ": this build has no network");
        return request;
    }
};

class NoXml : public XmlReader {
public:
    std::shared_ptr<const XmlNode> parse(std::string_view, std::string& error) const override {
        error = "this build reads no XML";
        return nullptr;
    }
};

class NoImages : public ImageDecoder {
public:
    bool decode(std::string_view, DecodedImage&, std::string& error) const override {
        error = "this build decodes no pictures";
        return false;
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
