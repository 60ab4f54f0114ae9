// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// The tools a window started that have shown no window yet. A click on a tool's button while
// the copy started last may still be starting starts no second copy, so that a double click
// gives one tool; a copy that has ended, or that has taken longer than its allowance, no
// longer counts.
#pragma once

#include <QtGlobal>

#include <chrono>
#include <functional>
#include <map>

class StartingTools {
public:
  using Clock = std::chrono::steady_clock;
  // Whether the process of a started tool still runs, and the time of now: the system's,
  // unless a test gives its own.
  using IsRunning = std::function<bool(qint64 processId)>;
  using Now = std::function<Clock::time_point()>;

  explicit StartingTools(Clock::duration allowance);
  StartingTools(Clock::duration allowance, IsRunning isRunning, Now now);

  // Tool `id` was started as process `processId` and has no window yet.
  void started(int id, qint64 processId);

  // Tool `id` is not starting any more: its window is there, or it is being started anew.
  void forget(int id);

  // True while the copy of tool `id` started last runs, has no window and is within its
  // allowance.
  bool mayStillBeStarting(int id) const;

private:
  struct Start {
    qint64 processId = 0;
    Clock::time_point deadline;
  };

  Clock::duration allowance_;
  IsRunning isRunning_;
  Now now_;
  std::map<int, Start> starts_;
};
