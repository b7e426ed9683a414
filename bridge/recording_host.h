#pragma once
// A host for tests: answers queries from a script and keeps every call it was given.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "bridge/host.h"

namespace salon {

class RecordingHost : public Host {
 public:
  struct Call {
    std::string cls, method, sig;
    std::vector<int> args;
    bool operator==(const Call&) const = default;
  };

  // Every query of `method` answers `text` (after any queued answers are used up).
  void answer(const std::string& method, std::string text) { fixed_[method] = std::move(text); }
  // The next queries of `method` answer these in order, then the fixed answer again.
  void answerInTurn(const std::string& method, std::vector<std::string> texts) {
    auto& q = queued_[method];
    q.insert(q.end(), texts.begin(), texts.end());
  }
  // Unscripted methods answer "", as a method the host cannot find.

  const std::vector<Call>& calls() const { return calls_; }
  // Just the method names, in call order.
  std::vector<std::string> methods() const;
  size_t count(const std::string& method) const;
  void clearCalls() { calls_.clear(); }

  std::string callString(const char* cls, const char* method, const char* sig) override;
  void callVoid(const char* cls, const char* method, const char* sig) override;
  void callVoidInt(const char* cls, const char* method, const char* sig, int a) override;
  void callVoidInts(const char* cls, const char* method, const char* sig, int a, int b, int c, int d) override;

 private:
  std::vector<Call> calls_;
  std::map<std::string, std::string> fixed_;
  std::map<std::string, std::deque<std::string>> queued_;
};

}  // namespace salon
