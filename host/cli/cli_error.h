// How the tool's commands fail: bad input (exit status 1) or a failure of the plug-in or the
// host (exit status 2). Commands throw these; the dispatcher prints the one line to stderr and
// turns it into the exit status, so no command prints its own failure.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "session/session_error.h"

namespace sl::cli {

enum ExitStatus : int {
    kExitSuccess = 0,
    kExitBadInput = 1,
    kExitHostFailure = 2,
};

// Something the user gave (an option value, a file) is wrong; nothing has been drawn or
// written yet.
class BadInput : public std::runtime_error {
public:
    explicit BadInput(const std::string& message) : std::runtime_error(message) {}
};

// The plug-in or the host failed; the message is what the plug-in showed (its error box) or
// what the host reported.
class HostFailure : public std::runtime_error {
public:
    explicit HostFailure(const std::string& message) : std::runtime_error(message) {}
};

// Runs `body` and answers its exit status; a failure it throws (these, an allocation failure,
// any other exception) is printed as one line "stormlace: ..." on stderr and answered with its
// status instead. The tool's dispatcher and its worker processes both end this way.
int exitStatusOf(const std::function<int()>& body);

// The host's answer at the front door: its value, or the exception for its cause.
[[noreturn]] inline void raise(const host::SessionError& error) {
    if (error.cause == host::SessionError::Cause::HostFailure) throw HostFailure(error.message);
    throw BadInput(error.message);
}

template <class T>
T orThrow(host::SessionResult<T> result) {
    if (!result) raise(result.error());
    return std::move(result).value();
}

inline void orThrow(const host::SessionResult<>& result) {
    if (!result) raise(result.error());
}

// A host step whose failure is the user's to mend: its value, or BadInput with the message
// after `prefix` ("--save-preset 'Mine': ").
template <class T>
T orBadInput(host::Result<T> result, const std::string& prefix = {}) {
    if (!result) throw BadInput(prefix + result.error());
    return std::move(result).value();
}

inline void orBadInput(const host::Status& status, const std::string& prefix = {}) {
    if (!status) throw BadInput(prefix + status.error());
}

}  // namespace sl::cli
