#pragma once
// Shared values the bridge writes.

// The host has reported a loaded rewarded video since the process started. Starts false and only
// ever becomes true; written on the main thread only (the host's notification is queued there).
extern bool LockManange;
