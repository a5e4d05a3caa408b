/*
 * Tests GuardedExport. Given a failure value, it returns the work's result, or the failure value
 * for anything thrown, whether a standard exception or not. Without one, it runs the work once and
 * stops it at a throw, which does not escape the guard.
 */
#include "common/exports/export_guard.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace lithonote {
namespace {

TEST(GuardedExport, AnswersTheWorksResultWhenNothingIsRaised) {
    EXPECT_EQ(GuardedExport(kBadArgument, [] { return 0x1001100; }), 0x1001100);
    int runs = 0;
    GuardedExport([&runs] { ++runs; });
    EXPECT_EQ(runs, 1);
}

TEST(GuardedExport, TurnsAnythingRaisedIntoTheFailureValue) {
    EXPECT_EQ(GuardedExport(kFalse, []() -> std::int32_t { throw std::runtime_error("x"); }),
              kFalse);
    EXPECT_EQ(GuardedExport(kBadArgument, []() -> std::int32_t { throw std::bad_alloc(); }),
              kBadArgument);
    // A thrown int is caught as well, so the guard's catch is not limited to std::exception.
    EXPECT_EQ(GuardedExport(kFalse, []() -> std::int32_t { throw 7; }), kFalse);
}

TEST(GuardedExport, StopsTheWorkOfAnExportWithoutResultAtTheException) {
    int steps = 0;
    GuardedExport([&steps] {
        ++steps;
        throw std::logic_error("stop");
    });
    EXPECT_EQ(steps, 1);
}

}  // namespace
}  // namespace lithonote
