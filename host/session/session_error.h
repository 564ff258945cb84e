// Why a step of a front end's work with the plug-in failed: what the user gave is wrong (the
// tool answers exit status 1), or the plug-in or the host failed (exit status 2). The message
// is one line meant for the user either way.
#pragma once

#include <string>
#include <utility>

#include "platform/result.h"

namespace sl::host {

struct SessionError {
    enum class Cause { BadInput, HostFailure };
    Cause cause = Cause::BadInput;
    std::string message;
};

template <class T = void>
using SessionResult = Result<T, SessionError>;

inline Failure<SessionError> badInput(std::string message) {
    return Failure<SessionError>{{SessionError::Cause::BadInput, std::move(message)}};
}
inline Failure<SessionError> hostFailure(std::string message) {
    return Failure<SessionError>{{SessionError::Cause::HostFailure, std::move(message)}};
}

}  // namespace sl::host
