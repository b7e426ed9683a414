#include "engine/renderer.h"

#include "engine/texture.h"

namespace engine {

BlendFactor blendFactorFromGL(int e, BlendFactor fallback) {
  switch (e) {
    case 0: return BlendFactor::Zero;
    case 1: return BlendFactor::One;
    case 0x0300: return BlendFactor::SrcColor;
    case 0x0301: return BlendFactor::OneMinusSrcColor;
    case 0x0302: return BlendFactor::SrcAlpha;
    case 0x0303: return BlendFactor::OneMinusSrcAlpha;
    case 0x0304: return BlendFactor::DstAlpha;
    case 0x0305: return BlendFactor::OneMinusDstAlpha;
    case 0x0306: return BlendFactor::DstColor;
    case 0x0307: return BlendFactor::OneMinusDstColor;
    default: return fallback;
  }
}

}  // namespace engine

namespace engine {

ScreenCapture::ScreenCapture() = default;
ScreenCapture::~ScreenCapture() = default;
ScreenCapture::ScreenCapture(ScreenCapture&&) noexcept = default;
ScreenCapture& ScreenCapture::operator=(ScreenCapture&&) noexcept = default;

}  // namespace engine
