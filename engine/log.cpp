/*
 * Sends each message to stderr, or to a sink when one is set; repeats are filtered before
 * emission.
 */
#include "engine/log.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace engine::log {

namespace {
void (*gSink)(const std::string&) = nullptr;
std::mutex gMutex;
std::set<std::string> gSeen;
void emit(const char* prefix, const std::string& line) {
  if (gSink) {
    gSink(line);
    return;
  }
  std::fprintf(stderr, "salon: %s%s\n", prefix, line.c_str());
}
}  // namespace

void warn(const std::string& line) { emit("", line); }
void info(const std::string& line) { emit("", line); }
void warnOnce(const std::string& line) {
  {
    // The lock ends before warn runs, so a sink may itself call warnOnce without deadlocking on
    // this non-recursive mutex.
    std::lock_guard<std::mutex> lock(gMutex);
    if (!gSeen.insert(line).second) return;
  }
  warn(line);
}
void setSink(void (*sink)(const std::string&)) { gSink = sink; }

}  // namespace engine::log
