#pragma once
// Persistent integers and bools by key. Every write reaches the disk before it returns, through
// an atomic replace, so a crash leaves either the old or the new file, never a torn one.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine {

class Store {
 public:
  // Loads <dir>/<file>. An unreadable or corrupt file is renamed aside and defaults are used.
  explicit Store(std::filesystem::path dir, std::string file = "store.txt");

  int getInteger(const std::string& key, int fallback = 0) const;
  bool getBool(const std::string& key, bool fallback = false) const;
  void setInteger(const std::string& key, int value);
  void setBool(const std::string& key, bool value);
  bool has(const std::string& key) const { return values_.count(key) != 0; }
  // False after a write that could not reach the disk (the value is still kept in memory).
  bool lastWriteOk() const { return lastWriteOk_; }
  const std::filesystem::path& path() const { return path_; }

  // The folder a player's data lives in: $SALON_DATA_DIR, else $XDG_DATA_HOME/<app>, else
  // ~/.local/share/<app>.
  static std::filesystem::path defaultDir(const std::string& app);

  // File format, exposed for the fuzzer: returns nullopt on any malformed content.
  static std::optional<std::map<std::string, std::string>> parse(const std::string& text);
  static std::string serialize(const std::map<std::string, std::string>& values);

 private:
  void load();
  void save();
  std::filesystem::path dir_, path_;
  std::map<std::string, std::string> values_;  // "i:<n>" or "b:0/1"
  bool lastWriteOk_ = true;
  bool warnedWrite_ = false;
};

}  // namespace engine
