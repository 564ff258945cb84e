// How the host's C++ code reports failure: a value, or an error saying what is wrong and
// where. Used by the loader, the document formats and exports, the dialog scripts and the
// host session alike; none of them throws to its callers. Error codes (SLErr) stay at the C
// boundary, where the suites answer the plug-in; exceptions stay inside the tool's front door.
//
// The error is one line of text meant for a user ("file.json:3:14: 'width' must be a number")
// unless a caller needs more (e.g. the position of a refused script action): then it names
// its own error type as the second argument.
#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace sl::host {

// A failure on its way into a Result; `fail(...)` builds one.
template <class E>
struct Failure {
    E error;
};

using Error = Failure<std::string>;

inline Error fail(std::string message) { return Error{std::move(message)}; }

// Errors of a type of their own; text goes to the overload above.
template <class E>
requires(!std::is_convertible_v<E, std::string>) Failure<E> fail(E error) {
    return Failure<E>{std::move(error)};
}

template <class T, class E = std::string>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}                     // NOLINT: implicit on purpose
    Result(Failure<E> failure) : error_(std::move(failure.error)) {}  // NOLINT

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    T& value() & { return *value_; }               // valid only when ok()
    const T& value() const& { return *value_; }    // valid only when ok()
    T&& value() && { return std::move(*value_); }  // valid only when ok()
    const E& error() const { return error_; }      // empty when ok()
    // The error again, to return it from a function of another result type.
    Failure<E> failure() const { return Failure<E>{error_}; }

private:
    std::optional<T> value_;
    E error_{};
};

template <class E>
class [[nodiscard]] Result<void, E> {
public:
    Result() = default;
    Result(Failure<E> failure) : failed_(true), error_(std::move(failure.error)) {}  // NOLINT

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const E& error() const { return error_; }  // empty when ok()
    Failure<E> failure() const { return Failure<E>{error_}; }

private:
    bool failed_ = false;
    E error_{};
};

using Status = Result<void>;

}  // namespace sl::host

// Early return of a failed step, one line each: `SL_PROPAGATE(readHeader(in));`, or with a
// result kept for its value, `auto text = readWholeFile(path, cap); SL_PROPAGATE(text);`. The
// enclosing function returns a Result with the same error type.
#define SL_PROPAGATE(result)                                \
    do {                                                    \
        const auto& slPropagated_ = (result);               \
        if (!slPropagated_) return slPropagated_.failure(); \
    } while (0)
