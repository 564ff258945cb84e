// Results of the document readers and writers: a value, or a one-line message saying what is
// wrong and where. Nothing in host/io throws to its callers; every failure is reported here.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace sl::host::io {

// One line of text, meant for a user: "file.json:3:14: 'width' must be a number".
struct Error {
    std::string message;
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}  // NOLINT: implicit on purpose
    Result(Error error) : error_(std::move(error.message)) {}  // NOLINT

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    T& value() & { return *value_; }                // valid only when ok()
    const T& value() const& { return *value_; }     // valid only when ok()
    T&& value() && { return std::move(*value_); }   // valid only when ok()
    const std::string& error() const { return error_; }  // empty when ok()

private:
    std::optional<T> value_;
    std::string error_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : failed_(true), error_(std::move(error.message)) {}  // NOLINT

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }  // empty when ok()

private:
    bool failed_ = false;
    std::string error_;
};

using Status = Result<void>;

inline Error fail(std::string message) { return Error{std::move(message)}; }

}  // namespace sl::host::io
