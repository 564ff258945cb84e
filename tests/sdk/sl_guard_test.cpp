// The boundary guard: what each kind of entry answers when its body returns, fails or throws.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "sl_guard.h"

namespace {

enum class Outcome { Returns, ThrowsBadAlloc, ThrowsOther };

// Outcome::Returns matches neither test and falls through, so the caller's body goes on to its own
// result.
void act(Outcome outcome) {
    if (outcome == Outcome::ThrowsBadAlloc) throw std::bad_alloc();
    if (outcome == Outcome::ThrowsOther) throw std::runtime_error("our own fault");
}

struct GuardCase {
    const char* name;
    Outcome outcome;
    SLErr fallback;
    SLErr withResult;  // a body that answers SL_ERR_NOT_FOUND when it returns
    SLErr withoutResult;
};

// The fallback varies to show when it counts: a failed allocation answers SL_ERR_NO_MEMORY even
// with SL_ERR_BAD_PARAMETER as fallback, while another exception answers whichever fallback was
// passed.
const GuardCase kCases[] = {
    {"returns", Outcome::Returns, SL_ERR_BAD_STATE, SL_ERR_NOT_FOUND, SL_ERR_NONE},
    {"allocation fails", Outcome::ThrowsBadAlloc, SL_ERR_BAD_STATE, SL_ERR_NO_MEMORY,
     SL_ERR_NO_MEMORY},
    {"allocation fails, own fallback", Outcome::ThrowsBadAlloc, SL_ERR_BAD_PARAMETER,
     SL_ERR_NO_MEMORY, SL_ERR_NO_MEMORY},
    {"other exception", Outcome::ThrowsOther, SL_ERR_BAD_STATE, SL_ERR_BAD_STATE, SL_ERR_BAD_STATE},
    {"other exception, own fallback", Outcome::ThrowsOther, SL_ERR_BAD_PARAMETER,
     SL_ERR_BAD_PARAMETER, SL_ERR_BAD_PARAMETER},
};

TEST(SlGuard, AnswersTheBodysCodeMemoryOrTheFallback) {
    for (const GuardCase& c : kCases) {
        SCOPED_TRACE(c.name);
        int ran = 0;
        EXPECT_EQ(slGuard(
                      [&] {
                          ++ran;
                          act(c.outcome);
                          // This code differs from success, from the memory error and from both
                          // fallbacks, so seeing it proves the body's own result came through.
                          return SLErr{SL_ERR_NOT_FOUND};
                      },
                      c.fallback),
                  c.withResult);
        // A body without a result (a notify or destroy procedure's) answers 0 when it returns.
        EXPECT_EQ(slGuard(
                      [&] {
                          ++ran;
                          act(c.outcome);
                      },
                      c.fallback),
                  c.withoutResult);
        // Counted before act() can throw, so 2 means each guard ran its body exactly once, even
        // when it failed.
        EXPECT_EQ(ran, 2);
    }
}

// 7 is a value the returning body does not give, so it can only come from the guard. Unlike
// slGuard, a failed allocation gets no code of its own here.
TEST(SlGuard, ValueEntriesAnswerTheirFailureValueForAnyException) {
    EXPECT_EQ(slGuardValue<SLBool>(7, [] { return SLBool{1}; }), 1);
    EXPECT_EQ(slGuardValue<SLBool>(7, []() -> SLBool { throw std::bad_alloc(); }), 7);
    // An int is not a std::exception, so a handler for that class alone would let it escape.
    EXPECT_EQ(slGuardValue<SLBool>(7, []() -> SLBool { throw 42; }), 7);
}

// SL_TRY returns from this function on a failing code, so `reached` keeps the number of steps that
// passed.
SLErr steps(SLErr first, SLErr second, int& reached) {
    SL_TRY(first);
    reached = 1;
    SL_TRY(second);
    reached = 2;
    return SL_ERR_NONE;
}

TEST(SlTry, ReturnsTheFirstFailingStepAndStopsThere) {
    int reached = 0;
    EXPECT_EQ(steps(SL_ERR_NONE, SL_ERR_NONE, reached), SL_ERR_NONE);
    EXPECT_EQ(reached, 2);
    // The assignment in the argument resets the counter and still binds to the int& parameter; 0
    // afterwards shows the first step stopped the function.
    EXPECT_EQ(steps(SL_ERR_BAD_HANDLE, SL_ERR_NONE, reached = 0), SL_ERR_BAD_HANDLE);
    EXPECT_EQ(reached, 0);
    EXPECT_EQ(steps(SL_ERR_NONE, SL_ERR_NOT_FOUND, reached = 0), SL_ERR_NOT_FOUND);
    EXPECT_EQ(reached, 1);
}

}  // namespace
