/* The one guard at every C entry, host and plug-in alike: no C++ exception crosses the
 * boundary. An allocation failure answers SL_ERR_NO_MEMORY; any other exception answers the
 * entry's fallback (SL_ERR_BAD_STATE unless the entry names another). Entries that answer a
 * value instead of an error code use slGuardValue with the value they answer on failure.
 * Entries that answer nothing (notify and destroy procedures) give slGuard a body without a
 * result and drop its answer: the exception stops there and the procedure simply returns.
 *
 * C++ only, header only; C code never needs it. */
#ifndef SL_GUARD_H
#define SL_GUARD_H

#ifdef __cplusplus

#include <new>
#include <type_traits>
#include <utility>

#include "sl_types.h"

template <class Body>
SLErr slGuard(Body&& body, SLErr fallback = SL_ERR_BAD_STATE) noexcept {
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Body>>) {
            std::forward<Body>(body)();
            return SL_ERR_NONE;
        } else {
            return std::forward<Body>(body)();
        }
    } catch (const std::bad_alloc&) {
        return SL_ERR_NO_MEMORY;
    } catch (...) {
        return fallback;
    }
}

template <class T, class Body>
T slGuardValue(T onFailure, Body&& body) noexcept {
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        return onFailure;
    }
}

/* Early return of a failing step, so each check stays one line. */
#define SL_TRY(expr)                                  \
    do {                                              \
        if (const SLErr slTryErr_ = (expr)) return slTryErr_; \
    } while (0)

#endif /* __cplusplus */
#endif /* SL_GUARD_H */
