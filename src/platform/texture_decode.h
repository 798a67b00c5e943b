// Decoding a picture (the bytes of a PNG or JPEG file, such as a download) into a run-time
// texture, away from the frame loop: a large picture takes tens of milliseconds to decode, more
// than a frame has.
//
//   std::shared_ptr<TextureDecode> decoding = engine().decodeTexture(name, download->text());
//   co_await WaitFor(decoding);
//   if (!decoding->status()) log(decoding->status().error());   // why not, as text
//
// The engine delivers finished decodes in the platform phase of a frame, where the texture takes
// its new pixels; a sequence waiting on one resumes in the sequence phase that follows. A decode
// that nobody holds any more is dropped unfinished or its pixels are thrown away.
#pragma once

#include "platform/result.h"
#include "platform/sequence.h"

#include <string>

namespace lifesim {

class Texture;

class TextureDecode : public AsyncOperation {
public:
    explicit TextureDecode(std::string name) : name_(std::move(name)) {}

    // The texture that takes the pixels.
    const std::string& name() const { return name_; }
    bool isDone() const override { return done_; }
    // What the decode came to once done: success, or why the picture was not taken. A success
    // while it runs.
    const Status& status() const { return status_; }
    // The texture holding the pixels, once done with success; null before and on failure.
    Texture* texture() const { return texture_; }

    // The engine's side.
    void succeed(Texture& texture) {
        if (done_) return;
        done_ = true;
        texture_ = &texture;
    }
    void fail(std::string error) {
        if (done_) return;
        done_ = true;
        status_ = lifesim::fail(std::move(error));
    }

private:
    std::string name_;
    bool done_ = false;
    Status status_;
    Texture* texture_ = nullptr;
};

} // namespace lifesim
