// The outcome of an operation that can fail: success (with a value, for Result), or what went
// wrong as one readable text that names the file, object, field and what was expected where
// those are known.
//
//   Status check(...) { if (bad) return fail("the range is empty"); return {}; }
//   Result<std::shared_ptr<const XmlNode>> parsed = engine().xml().parse(text);
//   if (!parsed) log(parsed.error());
#pragma once

#include <string>
#include <utility>

namespace lifesim {

// What went wrong; converts to a failed Status or Result.
struct Failure {
    std::string error;
};

inline Failure fail(std::string error) {
    return Failure{std::move(error)};
}

class [[nodiscard]] Status {
public:
    Status() = default; // success
    Status(Failure failure) : failed_(true), error_(std::move(failure.error)) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    // Empty on success.
    const std::string& error() const { return error_; }

private:
    bool failed_ = false;
    std::string error_;
};

template <class T> class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Failure failure) : status_(std::move(failure)) {}

    bool ok() const { return status_.ok(); }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return status_.error(); }
    const Status& status() const { return status_; }

    // The value; a default one when the operation failed.
    T& value() { return value_; }
    const T& value() const { return value_; }
    T& operator*() { return value_; }
    const T& operator*() const { return value_; }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }

private:
    T value_{};
    Status status_;
};

} // namespace lifesim
