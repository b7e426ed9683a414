#pragma once
// One-line messages for failures a player or developer can meet. The game keeps running.
#include <string>

namespace engine::log {
void warn(const std::string& line);
void info(const std::string& line);
// Same message only once per process (missing files are reported once, not per use).
void warnOnce(const std::string& line);
// Tests silence or capture the output.
void setSink(void (*sink)(const std::string& line));
}  // namespace engine::log
