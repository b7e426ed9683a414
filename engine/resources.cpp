#include "engine/resources.h"

#include <fstream>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

Resources::Resources(fs::path root) : root_(std::move(root)) {}

void Resources::setRoot(fs::path root) {
  root_ = std::move(root);
  sizes_.clear();
  loadManifest();
}

fs::path Resources::find(const std::string& name) const {
  // Resource names are file names from the game's own tables; anything that could reach
  // outside the folder is refused.
  if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
      name == "." || name == ".." || name.find('\0') != std::string::npos)
    return {};
  fs::path p = root_ / name;
  std::error_code ec;
  if (fs::is_regular_file(p, ec)) return p;
  return {};
}

std::optional<std::vector<uint8_t>> Resources::readBytes(const std::string& name) const {
  fs::path p = find(name);
  if (p.empty()) return std::nullopt;
  std::ifstream f(p, std::ios::binary);
  if (!f) return std::nullopt;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

std::optional<std::string> Resources::readText(const std::string& name) const {
  auto b = readBytes(name);
  if (!b) return std::nullopt;
  return std::string(b->begin(), b->end());
}

std::optional<Size> Resources::intendedSize(const std::string& name) const {
  auto it = sizes_.find(name);
  if (it == sizes_.end()) return std::nullopt;
  return it->second;
}

void Resources::loadManifest() {
  auto text = readText("manifest.tsv");
  if (!text) return;
  std::istringstream in(*text);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream row(line);
    std::string name, kind, w, h;
    if (!std::getline(row, name, '\t') || !std::getline(row, kind, '\t') || !std::getline(row, w, '\t') ||
        !std::getline(row, h, '\t'))
      continue;
    if (kind != "image") continue;
    try {
      sizes_[name] = Size(std::stof(w), std::stof(h));
    } catch (...) {
    }
  }
}

}  // namespace engine
