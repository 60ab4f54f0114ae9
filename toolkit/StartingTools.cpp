// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

#include "StartingTools.h"

#include "RuntimeServices.h"

#include <utility>

// Keeps one start record per tool id, stamped with a deadline taken from the injected clock, so
// that mayStillBeStarting can answer without changing anything; this constructor supplies the real
// process check and steady clock, the other accepts substitutes.
StartingTools::StartingTools(Clock::duration allowance)
    : StartingTools(allowance, runtime::isProgramRunning, Clock::now) {}

StartingTools::StartingTools(Clock::duration allowance, IsRunning isRunning, Now now)
    : allowance_(allowance), isRunning_(std::move(isRunning)), now_(std::move(now)) {}

void StartingTools::started(int id, qint64 processId) { starts_[id] = {processId, now_() + allowance_}; }

void StartingTools::forget(int id) { starts_.erase(id); }

bool StartingTools::mayStillBeStarting(int id) const {
  const auto start = starts_.find(id);
  return start != starts_.end() && now_() < start->second.deadline && isRunning_(start->second.processId);
}
