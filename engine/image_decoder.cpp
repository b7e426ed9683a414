// stb_image built here from its header, PNG only: image bytes come from outside the game (files
// in res/, pictures inline in particle descriptions), so the sanitizers and the fuzzer's
// coverage must see inside the decoder, which a prebuilt library would hide from both.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 16384
// Pages decode their images on several threads: no shared failure string to race on.
#define STBI_NO_FAILURE_STRINGS
#include <fcntl.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstring>

#include "engine/texture.h"

namespace engine {

namespace {

void premultiply(std::vector<uint8_t>& rgba) {
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    unsigned a = rgba[i + 3];
    rgba[i] = uint8_t((rgba[i] * a + 127) / 255);
    rgba[i + 1] = uint8_t((rgba[i + 1] * a + 127) / 255);
    rgba[i + 2] = uint8_t((rgba[i + 2] * a + 127) / 255);
  }
}

constexpr size_t kMaxImageFile = 64u << 20;

}  // namespace

bool imageSize(const uint8_t* bytes, size_t size, int& w, int& h) {
  int n = 0;
  if (!bytes || size == 0 || size > kMaxImageFile) return false;
  return stbi_info_from_memory(bytes, int(size), &w, &h, &n) && w > 0 && h > 0;
}

bool imageFileSize(const std::string& path, int& w, int& h) {
  // A PNG gives its size in the header chunk right after the signature; the rest of the file
  // is not read (a paletted image would make stb_image scan on to its palette).
  uint8_t head[24];
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  ssize_t n = ::read(fd, head, sizeof head);
  ::close(fd);
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (n != ssize_t(sizeof head) || std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
    return false;
  auto be32 = [&](int at) {
    return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 |
           uint32_t(head[at + 3]);
  };
  uint32_t width = be32(16), height = be32(20);
  if (width == 0 || height == 0 || width > (1u << 24) || height > (1u << 24)) return false;
  w = int(width);
  h = int(height);
  return true;
}

// Every chunk lies inside the bytes and the image data ends. stb_image grows its buffer to a
// chunk's claimed length before it reads a byte of it, so a lying length would cost gigabytes.
static bool chunksFit(const std::vector<uint8_t>& b) {
  size_t at = 8;
  while (at + 12 <= b.size()) {
    uint32_t len = uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | uint32_t(b[at + 3]);
    if (len > b.size() - at - 12) return false;
    if (std::memcmp(&b[at + 4], "IEND", 4) == 0) return true;
    at += 12 + size_t(len);
  }
  return false;
}

bool decodeImage(const std::vector<uint8_t>& bytes, int& w, int& h, std::vector<uint8_t>& rgba, int maxSide) {
  // Refuse absurd dimensions and lying chunks before allocating.
  if (!imageSize(bytes.data(), bytes.size(), w, h) || w > maxSide || h > maxSide || !chunksFit(bytes)) return false;
  int n = 0;
  unsigned char* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &n, 4);
  if (!data) return false;
  rgba.assign(data, data + size_t(w) * size_t(h) * 4);
  stbi_image_free(data);
  premultiply(rgba);
  return true;
}

}  // namespace engine
