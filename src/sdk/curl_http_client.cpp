/*
 * Runs HTTP GET requests on one curl multi handle: get() starts a transfer, poll() moves all of
 * them forward and finish() puts the outcome into the HttpRequest shared with the caller. Curl
 * delivers the bytes through the static callbacks of Transfer while poll() runs, so nothing
 * advances unless poll() is called regularly. Transfer does not clean up its easy handle itself;
 * wherever one is dropped, the handle must first leave the multi handle and then be cleaned up.
 */
#include "sdk/curl_http_client.h"

#include <curl/curl.h>

#include <mutex>

namespace lifesim {

namespace {

// Curl's global setup has to come before its other calls; the flag lets several clients share one
// setup.
void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURLM* multiOf(void* m) {
    return static_cast<CURLM*>(m);
}

} // namespace

Status checkFetchable(std::string_view address) {
    // The cast matters where char is signed: bytes above 0x7f would be negative and be refused as
    // control characters.
    for (char c : address)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
            return fail("the address holds a space or a control character");
    CURLU* url = curl_url();
    std::string text(address);
    std::string reason;
    // The flag lets curl parse schemes it does not support, so that they are refused below with
    // their name instead of as no address at all.
    if (curl_url_set(url, CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        reason = "it is not an address";
    } else {
        // Curl hands out copies that curl_free() must release. Both start as null because the host
        // is not asked for when the scheme is refused.
        char* scheme = nullptr;
        char* host = nullptr;
        curl_url_get(url, CURLUPART_SCHEME, &scheme, 0);
        std::string name = scheme ? scheme : "";
        if (name != "http" && name != "https")
            reason = "only http and https addresses are fetched, not " + name + ":";
        else if (curl_url_get(url, CURLUPART_HOST, &host, 0) != CURLUE_OK || !host || !*host)
            reason = "the address names no host";
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(url);
    if (!reason.empty()) return fail(reason);
    return {};
}

// Curl keeps raw pointers to this object and to errorText, so it must stay at one address for as
// long as its easy handle exists.
struct CurlHttpClient::Transfer {
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    std::string body;
    std::size_t cap = 0;
    bool overCap = false;
    char errorText[CURL_ERROR_SIZE] = {};

    static size_t write(char* data, size_t size, size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        size_t bytes = size * count;
        // body never exceeds cap, so the subtraction cannot wrap, while adding the sizes could.
        // With a cap of 100 and 90 bytes held, 10 more fit and 11 end the transfer.
        if (bytes > t.cap - t.body.size()) {
            t.overCap = true;
            return 0; // ends the transfer with a write error
        }
        t.body.append(data, bytes);
        return bytes;
    }

    static int progress(void* self, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
        auto& t = *static_cast<Transfer*>(self);
        // total is 0 while the length is unknown, and then no progress is reported.
        if (total > 0) t.request->setProgress(double(now) / double(total));
        return 0;
    }
};

CurlHttpClient::CurlHttpClient(HttpSettings settings) : settings_(settings) {
    initialiseCurlOnce();
    multi_ = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    for (auto& [easy, transfer] : transfers_) {
        curl_multi_remove_handle(multiOf(multi_), transfer->easy);
        curl_easy_cleanup(transfer->easy);
        // Holders may keep the request longer than the client lives, so it is failed here and not
        // left pending for good.
        transfer->request->fail(0, "GET " + transfer->request->address() +
                                       ": abandoned, the game is closing");
    }
    transfers_.clear();
    curl_multi_cleanup(multiOf(multi_));
}

std::shared_ptr<HttpRequest> CurlHttpClient::get(std::string_view address) {
    auto request = std::make_shared<HttpRequest>(std::string(address));
    ++changes_;
    // A refused address still returns a request, already failed, so callers learn of errors in one
    // way.
    if (Status fetchable = checkFetchable(address); !fetchable) {
        request->fail(0, "GET " + std::string(address) + ": " + fetchable.error());
        return request;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->cap = settings_.maxBodyBytes;
    CURL* easy = curl_easy_init();
    transfer->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, request->address().c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // The target of a redirect does not pass through checkFetchable(), so curl is held to the same
    // two schemes here.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, settings_.maxRedirects);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(settings_.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(settings_.totalTimeout.count()));
    // This stops a body whose size the server announces; write() catches one that grows past the
    // limit unannounced.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(settings_.maxBodyBytes));
    // Keeps curl from using signals for timeouts, which do not mix with threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "lifesim");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
    // Curl calls the progress function only when this is switched to 0.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    if (curl_multi_add_handle(multiOf(multi_), easy) != CURLM_OK) {
        // The easy handle goes first, since it points into transfer, which is destroyed on return.
        curl_easy_cleanup(easy);
        request->fail(0, "GET " + request->address() + ": the download could not start");
        return request;
    }
    transfers_.emplace(easy, std::move(transfer));
    return request;
}

void CurlHttpClient::poll() {
    // A download whose every holder has gone (its sequence ended with its scene) stops here.
    for (auto it = transfers_.begin(); it != transfers_.end();) {
        // One reference is the transfer's own, so a count of 1 means that nobody else can see the
        // result.
        if (it->second->request.use_count() > 1) {
            ++it;
            continue;
        }
        curl_multi_remove_handle(multiOf(multi_), it->second->easy);
        curl_easy_cleanup(it->second->easy);
        it = transfers_.erase(it);
    }
    if (transfers_.empty()) return;
    int running = 0;
    // Does the work that is ready now and returns without waiting for the network.
    curl_multi_perform(multiOf(multi_), &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multiOf(multi_), &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto it = transfers_.find(message->easy_handle);
        if (it == transfers_.end()) continue;
        // The result is read before the handle is removed, because the message is not valid
        // afterwards, and finish() still asks the easy handle for the response code.
        finish(*it->second, message->data.result);
        ++changes_;
        curl_multi_remove_handle(multiOf(multi_), it->second->easy);
        curl_easy_cleanup(it->second->easy);
        transfers_.erase(it);
    }
}

void CurlHttpClient::finish(Transfer& t, int result) {
    long responseCode = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &responseCode);
    std::string what = "GET " + t.request->address() + ": ";
    auto code = static_cast<CURLcode>(result);
    // Checked first: write() stopping at the cap reaches curl as a plain write error, whose text
    // would hide the real reason.
    if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        t.request->fail(responseCode, what + "the body is larger than " +
                                          std::to_string(settings_.maxBodyBytes) + " bytes");
    } else if (code != CURLE_OK) {
        // Curl may leave the error buffer empty; the general text for the code then stands in.
        t.request->fail(responseCode,
                        what + (t.errorText[0] ? t.errorText : curl_easy_strerror(code)));
    } else if (responseCode < 200 || responseCode > 299) {
        // To curl an answer such as 404 is a completed transfer, so the status is checked here and
        // only 200 to 299 succeed.
        t.request->fail(responseCode, what + "the server answered " + std::to_string(responseCode));
    } else {
        // The body can be moved out because poll() erases the transfer right after this.
        t.request->succeed(responseCode, std::move(t.body));
    }
}

void CurlHttpClient::waitForNetwork(std::chrono::milliseconds limit) {
    if (transfers_.empty()) return;
    // Returns early when a connection has something to do, so limit is only the longest wait. The
    // data is handled by the next poll().
    curl_multi_poll(multiOf(multi_), nullptr, 0, int(limit.count()), nullptr);
}

} // namespace lifesim
