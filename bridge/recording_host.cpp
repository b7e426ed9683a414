#include "bridge/recording_host.h"

#include <algorithm>

namespace salon {

std::vector<std::string> RecordingHost::methods() const {
  std::vector<std::string> out;
  for (const Call& c : calls_) out.push_back(c.method);
  return out;
}

size_t RecordingHost::count(const std::string& method) const {
  return size_t(std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.method == method; }));
}

std::string RecordingHost::callString(const char* cls, const char* method, const char* sig) {
  calls_.push_back({cls, method, sig, {}});
  if (auto q = queued_.find(method); q != queued_.end() && !q->second.empty()) {
    std::string text = std::move(q->second.front());
    q->second.pop_front();
    return text;
  }
  auto f = fixed_.find(method);
  return f == fixed_.end() ? std::string() : f->second;
}

void RecordingHost::callVoid(const char* cls, const char* method, const char* sig) {
  calls_.push_back({cls, method, sig, {}});
}

void RecordingHost::callVoidInt(const char* cls, const char* method, const char* sig, int a) {
  calls_.push_back({cls, method, sig, {a}});
}

void RecordingHost::callVoidInts(const char* cls, const char* method, const char* sig, int a, int b, int c, int d) {
  calls_.push_back({cls, method, sig, {a, b, c, d}});
}

}  // namespace salon
