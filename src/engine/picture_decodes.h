// The pictures being decoded for run-time textures, on a thread of their own so that no frame
// waits for one. The frame loop hands a picture in with begin() and takes the finished ones back
// with deliver(), in the platform phase; only the decoding itself runs on the thread, one picture
// at a time, in the order they were begun. A picture whose decode nobody holds any more by the
// time its turn comes is skipped.
//
// The thread starts with the first picture and ends with this object, which waits for the
// picture being decoded (the decoder bounds what one can cost) and drops the ones still queued.
#pragma once

#include "platform/image_decoder.h"
#include "platform/texture_decode.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace lifesim {

class PictureDecodes {
public:
    PictureDecodes() = default;
    ~PictureDecodes();
    PictureDecodes(const PictureDecodes&) = delete;
    PictureDecodes& operator=(const PictureDecodes&) = delete;

    // Queues the picture; the decoder must outlive this object.
    void begin(const ImageDecoder& decoder, const std::shared_ptr<TextureDecode>& decode,
               std::string picture);

    // Hands each finished decode that someone still holds, with what its picture came to, to
    // `finish`. Never waits.
    using Finish = std::function<void(TextureDecode&, Result<DecodedImage>&)>;
    void deliver(const Finish& finish);

    // Decodes begun and not yet delivered.
    std::size_t inFlight() const { return inFlight_; }
    // Waits at most `limit` until a decode has finished (for a host with nothing else to do
    // between frames). Never called inside a frame.
    void waitForAny(std::chrono::milliseconds limit);

private:
    struct Job {
        std::weak_ptr<TextureDecode> decode;
        const ImageDecoder* decoder = nullptr;
        std::string picture;
        std::optional<Result<DecodedImage>> result;
    };

    void work();

    std::mutex mutex_;
    std::condition_variable queued_;   // a job is waiting, or the thread is to end
    std::condition_variable finished_; // a job has finished
    std::deque<Job> waiting_;
    std::vector<Job> done_;
    bool ending_ = false;
    std::thread thread_;
    std::size_t inFlight_ = 0; // the frame loop's count
};

} // namespace lifesim
