// The HTTP client on libcurl's multi interface. get() only sets a transfer up; poll(), which the
// host calls once a frame in the platform phase (host/sdk_hookup.h), moves every transfer on as far
// as the network allows without waiting and delivers the finished ones. No call ever blocks on the
// network, and name look-ups run on libcurl's own resolver threads.
//
// Only http and https are spoken, on the first request and on every redirect (a server cannot
// send the game to file:, ftp: or anything else). Each download ends at the latest after its
// connect timeout (no connection yet), its total timeout (a server that never answers or trickles)
// or its body cap (a body larger than the game ever needs), failed with the reason as text. A
// response outside 200-299 fails too, with its status.
#pragma once

#include "platform/http_client.h"

#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <string>

namespace lifesim {

struct HttpSettings {
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{30'000}; // the whole download, redirects included
    std::size_t maxBodyBytes = 4 * 1024 * 1024;
    long maxRedirects = 5;
};

class CurlHttpClient : public HttpClient {
public:
    explicit CurlHttpClient(HttpSettings settings = {});
    ~CurlHttpClient() override; // abandons the downloads still running; they fail
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::shared_ptr<HttpRequest> get(std::string_view address) override;

    // Moves the transfers on and completes the finished ones; never waits. Downloads that nobody
    // holds any more are abandoned here.
    void poll();
    std::size_t inFlight() const { return transfers_.size(); }
    // Counts the downloads begun and the ones ended (also those refused at once). A host that
    // waits for the game's downloads runs frames until one passes with nothing in flight and no
    // change here: then no sequence is about to resume on a download either.
    unsigned long long changes() const { return changes_; }
    // Waits at most `limit` until some transfer may move on (for a host with nothing else to do
    // between frames, such as a script waiting for downloads). Never called inside a frame.
    void waitForNetwork(std::chrono::milliseconds limit);

    const HttpSettings& settings() const { return settings_; }

private:
    struct Transfer;
    void finish(Transfer& transfer, int result);

    HttpSettings settings_;
    void* multi_ = nullptr;                                // CURLM
    std::map<void*, std::unique_ptr<Transfer>> transfers_; // by CURL easy handle
    unsigned long long changes_ = 0;
};

// Success when the client fetches the address, else why not ("only http and https addresses are
// fetched, not file:").
Status checkFetchable(std::string_view address);

} // namespace lifesim
