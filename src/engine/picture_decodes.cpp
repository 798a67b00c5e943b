/*
 * Passes pictures through one worker thread and back. A job goes from waiting_ to the worker and
 * on to done_, where deliver() collects it; mutex_ guards both queues and ending_. The count
 * inFlight_ changes without the lock, so begin() and deliver() belong on one thread.
 */
#include "engine/picture_decodes.h"

namespace lifesim {

PictureDecodes::~PictureDecodes() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock: otherwise the worker could miss the notify between its test and its
        // sleep, and join() would hang.
        ending_ = true;
    }
    queued_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void PictureDecodes::begin(const ImageDecoder& decoder,
                           const std::shared_ptr<TextureDecode>& decode, std::string picture) {
    // The thread first: one that cannot start leaves nothing queued or counted.
    if (!thread_.joinable()) thread_ = std::thread([this] { work(); });
    {
        std::lock_guard lock(mutex_);
        waiting_.push_back(Job{decode, &decoder, std::move(picture), std::nullopt});
    }
    ++inFlight_;
    queued_.notify_one();
}

void PictureDecodes::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        queued_.wait(lock, [this] { return ending_ || !waiting_.empty(); });
        if (ending_) return;
        Job job = std::move(waiting_.front());
        waiting_.pop_front();
        lock.unlock();
        // Nobody waits for it any more (its sequence ended with its scene): not worth decoding.
        if (!job.decode.expired()) job.result = job.decoder->decode(job.picture);
        job.picture = {};
        lock.lock();
        // A skipped job lands here too, without a result, so that deliver() still takes it off
        // inFlight_.
        done_.push_back(std::move(job));
        finished_.notify_all();
    }
}

void PictureDecodes::deliver(const Finish& finish) {
    if (inFlight_ == 0) return;
    std::vector<Job> done;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole batch lets finish run without the lock.
        done.swap(done_);
    }
    for (Job& job : done) {
        --inFlight_;
        std::shared_ptr<TextureDecode> decode = job.decode.lock();
        if (decode && job.result) finish(*decode, *job.result);
    }
}

void PictureDecodes::waitForAny(std::chrono::milliseconds limit) {
    if (inFlight_ == 0) return;
    std::unique_lock lock(mutex_);
    finished_.wait_for(lock, limit, [this] { return !done_.empty(); });
}

} // namespace lifesim
