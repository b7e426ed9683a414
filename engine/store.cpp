#include "engine/store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
constexpr const char* kHeader = "salon-store 1";
constexpr size_t kMaxFile = 1 << 20;

bool validKey(const std::string& k) {
  if (k.empty() || k.size() > 200) return false;
  for (unsigned char c : k)
    if (c <= ' ' || c == '=' || c >= 127) return false;
  return true;
}

bool validValue(const std::string& v) {
  if (v == "b:0" || v == "b:1") return true;
  if (v.size() < 3 || v.compare(0, 2, "i:") != 0) return false;
  size_t i = 2;
  if (v[i] == '-') ++i;
  if (i >= v.size() || v.size() - i > 10) return false;
  for (; i < v.size(); ++i)
    if (v[i] < '0' || v[i] > '9') return false;
  long long n = std::strtoll(v.c_str() + 2, nullptr, 10);
  return n >= INT32_MIN && n <= INT32_MAX;
}

bool writeAll(int fd, const std::string& s) {
  size_t off = 0;
  while (off < s.size()) {
    ssize_t n = ::write(fd, s.data() + off, s.size() - off);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    off += size_t(n);
  }
  return true;
}
}  // namespace

Store::Store(fs::path dir, std::string file) : dir_(std::move(dir)), path_(dir_ / file) { load(); }

fs::path Store::defaultDir(const std::string& app) {
  if (const char* d = std::getenv("SALON_DATA_DIR"); d && *d) return fs::path(d);
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / app;
  if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local" / "share" / app;
  return fs::path(".") / app;
}

std::optional<std::map<std::string, std::string>> Store::parse(const std::string& text) {
  if (text.size() > kMaxFile) return std::nullopt;
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kHeader) return std::nullopt;
  std::map<std::string, std::string> out;
  bool sawEnd = false;
  while (std::getline(in, line)) {
    if (sawEnd) return std::nullopt;
    if (line == "end") {
      sawEnd = true;
      continue;
    }
    size_t eq = line.find('=');
    if (eq == std::string::npos) return std::nullopt;
    std::string k = line.substr(0, eq), v = line.substr(eq + 1);
    if (!validKey(k) || !validValue(v)) return std::nullopt;
    out[k] = v;
  }
  // The end marker proves the file was written whole.
  if (!sawEnd) return std::nullopt;
  return out;
}

std::string Store::serialize(const std::map<std::string, std::string>& values) {
  std::string s = std::string(kHeader) + "\n";
  for (auto& [k, v] : values) s += k + "=" + v + "\n";
  s += "end\n";
  return s;
}

void Store::load() {
  std::error_code ec;
  if (!fs::exists(path_, ec)) return;
  std::ifstream f(path_, std::ios::binary);
  std::string text;
  bool readOk = false;
  if (f) {
    text.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    readOk = !f.bad();
  }
  auto parsed = readOk ? parse(text) : std::nullopt;
  if (parsed) {
    values_ = std::move(*parsed);
    return;
  }
  // Keep the bad file for inspection; never delete a player's data.
  auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch()).count();
  fs::path aside = path_;
  aside += ".corrupt-" + std::to_string(stamp);
  fs::rename(path_, aside, ec);
  log::warn("saved game at " + path_.string() + " could not be read; kept it as " + aside.filename().string() +
            " and started fresh");
}

void Store::save() {
  std::error_code ec;
  fs::create_directories(dir_, ec);
  std::string text = serialize(values_);
  fs::path tmp = path_;
  tmp += ".tmp";
  bool ok = false;
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd >= 0) {
    ok = writeAll(fd, text) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(tmp.c_str(), path_.c_str()) == 0;
    if (ok) {
      // The rename is durable only once the folder itself is synced.
      int dfd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
      }
    } else {
      ::unlink(tmp.c_str());
    }
  }
  lastWriteOk_ = ok;
  if (!ok && !warnedWrite_) {
    warnedWrite_ = true;
    log::warn("cannot save progress to " + path_.string() + " (" + std::strerror(errno) +
              "); playing on without saving");
  }
  if (ok) warnedWrite_ = false;
}

int Store::getInteger(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end() || it->second.compare(0, 2, "i:") != 0) return fallback;
  return int(std::strtoll(it->second.c_str() + 2, nullptr, 10));
}

bool Store::getBool(const std::string& key, bool fallback) const {
  auto it = values_.find(key);
  if (it == values_.end() || it->second.compare(0, 2, "b:") != 0) return fallback;
  return it->second == "b:1";
}

void Store::setInteger(const std::string& key, int value) {
  if (!validKey(key)) {
    log::warnOnce("refusing to store key \"" + key + "\"");
    return;
  }
  values_[key] = "i:" + std::to_string(value);
  save();
}

void Store::setBool(const std::string& key, bool value) {
  if (!validKey(key)) {
    log::warnOnce("refusing to store key \"" + key + "\"");
    return;
  }
  values_[key] = value ? "b:1" : "b:0";
  save();
}

}  // namespace engine
