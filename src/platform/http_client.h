// Downloads over HTTP: a GET that completes some frames later, without ever holding up a frame.
//
//   std::shared_ptr<HttpRequest> feed = engine().http().get(address);
//   co_await WaitFor(feed);
//   if (!feed->status()) log(feed->status().error());   // why it failed, as text
//   use(feed->text());
//
// The client delivers finished downloads in the platform phase of a frame; a sequence waiting on
// one resumes in the sequence phase that follows. Only http and https addresses are fetched, also
// when a server redirects. A download that nobody holds any more is abandoned.
#pragma once

#include "platform/result.h"
#include "platform/sequence.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

namespace lifesim {

class HttpRequest : public AsyncOperation {
public:
    explicit HttpRequest(std::string address) : address_(std::move(address)) {}

    const std::string& address() const { return address_; }
    bool isDone() const override { return done_; }
    // What the download came to once done: success, or what went wrong. A success while it runs.
    const Status& status() const { return status_; }
    // The share of the body received, from 0 to 1. Exactly 1 only once the whole body has
    // arrived with a success status; a failed download stays below 1.
    double progress() const { return progress_; }
    // The HTTP status code of the last response, 0 when none arrived.
    long responseCode() const { return responseCode_; }
    // The body as received (bytes; a picture too).
    const std::string& text() const { return body_; }

    // The client's side. The progress reaches 1 only with succeed(): a body can be complete and
    // the download still fail (a cut-off transfer, a server error).
    void setProgress(double share) {
        if (!done_) progress_ = share >= 0 ? std::min(share, 0.999) : 0.0;
    }
    void succeed(long responseCode, std::string body) {
        if (done_) return;
        done_ = true;
        responseCode_ = responseCode;
        body_ = std::move(body);
        progress_ = 1;
    }
    void fail(long responseCode, std::string error) {
        if (done_) return;
        done_ = true;
        responseCode_ = responseCode;
        status_ =
            lifesim::fail(error.empty() ? std::string("the download failed") : std::move(error));
    }

private:
    std::string address_;
    bool done_ = false;
    double progress_ = 0;
    long responseCode_ = 0;
    Status status_;
    std::string body_;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Begins a GET and returns at once. An address that cannot be fetched completes failed.
    virtual std::shared_ptr<HttpRequest> get(std::string_view address) = 0;
};

} // namespace lifesim
