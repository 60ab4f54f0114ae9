// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The rule that keeps a burst of clicks on a tool's button from starting a second copy, with
// a clock and a process table of the test's own: no process runs and nothing waits.
#include "StartingTools.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace std::chrono_literals;

constexpr auto kAllowance = 5s;
constexpr int kSarnique = 203;
constexpr int kBrimsey = 202;

class StartingToolsTest : public ::testing::Test {
protected:
  StartingTools::Clock::time_point now_{};
  std::set<qint64> running_;
  StartingTools tools_{kAllowance, [this](qint64 processId) { return running_.count(processId) != 0; },
                       [this] { return now_; }};

  void start(int id, qint64 processId) {
    running_.insert(processId);
    tools_.started(id, processId);
  }
};

TEST_F(StartingToolsTest, AToolThatWasNeverStartedIsNotStarting) { EXPECT_FALSE(tools_.mayStillBeStarting(kSarnique)); }

TEST_F(StartingToolsTest, AStartedToolHoldsItsButtonUntilItsAllowanceIsOver) {
  start(kSarnique, 100);
  EXPECT_TRUE(tools_.mayStillBeStarting(kSarnique)) << "a second click right after the first";
  now_ += kAllowance - 1ms;
  EXPECT_TRUE(tools_.mayStillBeStarting(kSarnique)) << "the last moment of the allowance";
  now_ += 1ms;
  EXPECT_FALSE(tools_.mayStillBeStarting(kSarnique)) << "the allowance is over";
}

TEST_F(StartingToolsTest, AToolThatEndedNoLongerHoldsItsButton) {
  start(kSarnique, 100);
  running_.erase(100);
  EXPECT_FALSE(tools_.mayStillBeStarting(kSarnique));
}

TEST_F(StartingToolsTest, AToolWhoseWindowIsThereIsForgotten) {
  start(kSarnique, 100);
  tools_.forget(kSarnique);
  EXPECT_FALSE(tools_.mayStillBeStarting(kSarnique));
}

// The copy started last counts: its process and its own allowance, from its own start.
TEST_F(StartingToolsTest, AStartAnewReplacesTheCopyStartedBefore) {
  start(kSarnique, 100);
  now_ += kAllowance;
  start(kSarnique, 101);
  running_.erase(100);
  now_ += kAllowance - 1ms;
  EXPECT_TRUE(tools_.mayStillBeStarting(kSarnique));
  running_.erase(101);
  EXPECT_FALSE(tools_.mayStillBeStarting(kSarnique));
}

TEST_F(StartingToolsTest, EachToolHoldsOnlyItsOwnButton) {
  start(kSarnique, 100);
  EXPECT_FALSE(tools_.mayStillBeStarting(kBrimsey));
  start(kBrimsey, 200);
  tools_.forget(kSarnique);
  EXPECT_TRUE(tools_.mayStillBeStarting(kBrimsey));
  EXPECT_FALSE(tools_.mayStillBeStarting(kSarnique));
}

}  // namespace
