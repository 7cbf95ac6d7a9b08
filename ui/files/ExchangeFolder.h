/// The inbound side of the exchange with other applications: a poller thread notices the request
/// file "Exchange/import.txt" and the frame step carries the request out on the main thread.
#pragma once

#include "framework/core/cStr.h"

#include <atomic>

struct ExchangeRequest;

/// Poller state: the poller has been started; a request file was seen (the only state shared
/// with the poller thread); the absolute path of the request file.
extern bool ThreadIsRun;
extern std::atomic<bool> FileFound;
extern comms::cStr ImpCheckPath;

/// The question "MERGE_OR_NEW" asked when a request's model meets a scene that is not empty:
/// 1 "Merge", 2 "NewScane", anything else "Cancel". Tests replace it.
extern int (*AskMergeOrNewFn)();

/// Once per frame on the main thread: starts the poller on the first call and carries out a
/// pending request. A request file of 0 bytes or of `kExchangeRequestLimit` bytes or more is left
/// in place; any other is deleted before its operation runs.
void ProcessExternalFiles();
/// Body of the poller thread: every second, sets `FileFound` when the request file can be opened.
void CheckFileThread(void*);

/// Carries out a request already read and deleted: its options, then its mode's operation. A
/// request whose paths leave the user folder does nothing but its options and a log line.
void RunExchangeRequest(const ExchangeRequest& request);
