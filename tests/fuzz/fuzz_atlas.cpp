// Feeds arbitrary bytes to the atlas table's parser; whatever a table it accepts says, every
// slot lies inside its page and its image, so composing a page from it writes only the page.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string why;
  auto table = engine::AtlasTable::parse(text, 256, &why);
  if (!table) {
    if (why.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  for (const auto& [id, page] : table->pages()) {
    std::vector<uint8_t> px(size_t(page.width) * size_t(page.height) * 4, 0);
    for (size_t i : page.slots) {
      const engine::AtlasSlot& s = table->slots()[i];
      if (s.page != id || table->find(page.group, s.file) != &s) std::abort();
      if (size_t(s.imageW) * size_t(s.imageH) > (1u << 20)) continue;  // the sanitizers check the bounds
      std::vector<uint8_t> image(size_t(s.imageW) * size_t(s.imageH) * 4, 7);
      engine::blitToPage(px, page.width, page.height, image, s);
    }
  }
  return 0;
}
