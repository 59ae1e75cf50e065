// Bounded waits for window tests that fail the test when they run out. Qt's
// QTRY_ macros only return from the function on failure, and the test would
// pass regardless.
#pragma once

#include <QTest>

#include <gtest/gtest.h>

// Processes events until `condition` holds, for at most `ms` milliseconds.
#define ASSERT_EVENTUALLY(condition, ms)                                                           \
    ASSERT_TRUE(QTest::qWaitFor([&] { return static_cast<bool>(condition); }, ms))                 \
        << "still false after " << (ms) << " ms: " #condition
#define EXPECT_EVENTUALLY(condition, ms)                                                           \
    EXPECT_TRUE(QTest::qWaitFor([&] { return static_cast<bool>(condition); }, ms))                 \
        << "still false after " << (ms) << " ms: " #condition
