#include "engine/platform/gl_renderer.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/log.h"
#include "engine/render_texture.h"
#include "engine/texture.h"

namespace engine {

namespace {

// 16-bit indices: one batch holds at most this many vertices.
constexpr size_t kMaxBatchVertices = 65536;
constexpr int kMaxClipDepth = 8;  // one stencil bit per nesting level

// Every GL object remembers which renderer made it; once that renderer is gone (its context may
// be too) the object is not deleted through GL, and a new renderer makes its own.
using Token = std::shared_ptr<int>;
using WeakToken = std::weak_ptr<int>;

struct GLTexture : GpuResource {
  WeakToken owner;
  GLuint id = 0;
  uint32_t version = 0;
  bool allocated = false;
  ~GLTexture() override {
    if (id && !owner.expired()) glDeleteTextures(1, &id);
  }
};

struct GLFramebuffer : GpuResource {
  WeakToken owner;
  GLuint fbo = 0;
  GLuint stencil = 0;
  bool complete = false;
  bool stencilDirty = false;  // some stencil bits may be set
  ~GLFramebuffer() override {
    if (owner.expired()) return;
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (stencil) glDeleteRenderbuffers(1, &stencil);
  }
};

class GLProgram {
 public:
  GLProgram() = default;
  GLProgram(const GLProgram&) = delete;
  GLProgram& operator=(const GLProgram&) = delete;
  ~GLProgram() {
    if (id) glDeleteProgram(id);
  }
  GLuint id = 0;
  GLint proj = -1, tex = -1, threshold = -1;
};

class GLBuffer {
 public:
  GLBuffer() { glGenBuffers(1, &id); }
  GLBuffer(const GLBuffer&) = delete;
  GLBuffer& operator=(const GLBuffer&) = delete;
  ~GLBuffer() {
    if (id) glDeleteBuffers(1, &id);
  }
  GLuint id = 0;
};

const char* kVertexShader = R"(
attribute vec2 a_pos;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform vec4 u_proj;
varying vec2 v_uv;
varying lowp vec4 v_color;
void main() {
  gl_Position = vec4(a_pos * u_proj.xy + u_proj.zw, 0.0, 1.0);
  v_uv = a_uv;
  v_color = a_color;
}
)";

const char* kTexturedFragment = R"(
precision mediump float;
uniform sampler2D u_tex;
varying vec2 v_uv;
varying lowp vec4 v_color;
void main() { gl_FragColor = texture2D(u_tex, v_uv) * v_color; }
)";

// The same without the colour: most sprites are drawn untinted at full opacity, and on a
// fill-bound software rasteriser the per-pixel multiply is measurable.
const char* kTexturedWhiteFragment = R"(
precision mediump float;
uniform sampler2D u_tex;
varying vec2 v_uv;
void main() { gl_FragColor = texture2D(u_tex, v_uv); }
)";

const char* kColorFragment = R"(
precision mediump float;
varying lowp vec4 v_color;
void main() { gl_FragColor = v_color; }
)";

const char* kAlphaTestFragment = R"(
precision mediump float;
uniform sampler2D u_tex;
uniform float u_threshold;
varying vec2 v_uv;
varying lowp vec4 v_color;
void main() {
  vec4 c = texture2D(u_tex, v_uv) * v_color;
  if (c.a <= u_threshold) discard;
  gl_FragColor = c;
}
)";

GLenum glFactor(BlendFactor f) {
  switch (f) {
    case BlendFactor::Zero:
      return GL_ZERO;
    case BlendFactor::One:
      return GL_ONE;
    case BlendFactor::SrcColor:
      return GL_SRC_COLOR;
    case BlendFactor::OneMinusSrcColor:
      return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::SrcAlpha:
      return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha:
      return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DstColor:
      return GL_DST_COLOR;
    case BlendFactor::OneMinusDstColor:
      return GL_ONE_MINUS_DST_COLOR;
    case BlendFactor::DstAlpha:
      return GL_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha:
      return GL_ONE_MINUS_DST_ALPHA;
  }
  return GL_ONE;
}

GLuint compile(GLenum type, const char* src, std::string& error) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char msg[512] = {};
    glGetShaderInfoLog(s, sizeof msg, nullptr, msg);
    error = std::string("shader does not compile: ") + msg;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

bool link(GLProgram& p, const char* fragment, std::string& error) {
  GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader, error);
  if (!vs) return false;
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  p.id = glCreateProgram();
  glAttachShader(p.id, vs);
  glAttachShader(p.id, fs);
  // Fixed locations, so one attribute setup serves every program.
  glBindAttribLocation(p.id, 0, "a_pos");
  glBindAttribLocation(p.id, 1, "a_uv");
  glBindAttribLocation(p.id, 2, "a_color");
  glLinkProgram(p.id);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char msg[512] = {};
    glGetProgramInfoLog(p.id, sizeof msg, nullptr, msg);
    error = std::string("shader program does not link: ") + msg;
    return false;
  }
  p.proj = glGetUniformLocation(p.id, "u_proj");
  p.tex = glGetUniformLocation(p.id, "u_tex");
  p.threshold = glGetUniformLocation(p.id, "u_threshold");
  return true;
}

bool hasExtension(const char* name) {
  const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (!ext) return false;
  size_t n = std::strlen(name);
  for (const char* p = ext; (p = std::strstr(p, name)); p += n)
    if ((p == ext || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  return false;
}

}  // namespace

struct GLRenderer::Impl {
  Token token = std::make_shared<int>(0);
  GLProgram programs[3];
  GLProgram texturedWhite;
  bool batchWhite = true;  // every vertex of the pending batch is opaque white
  float batchWhiteArea = 0;  // what of the pending batch would be drawn without its colour
  GLBuffer vbo, ibo;
  GLTexture white;  // stands in for "no texture" where a sampler is required
  FrameStats* stats = nullptr;  // the renderer's, which counts uploads too
  GLint screenFbo = 0;
  int screenW = 768, screenH = 1024;
  // The letterbox: where on the screen the design goes (pixels, origin bottom-left).
  bool boxed = false;
  GLint vx = 0, vy = 0;
  GLsizei vw = 768, vh = 1024;
  Color4F bars{0, 0, 0, 1};
  bool screenAlpha = true;  // the screen keeps alpha, so captures copy it too

  struct Key {
    GLuint texture = 0;
    BlendFunc blend;
    Shader shader = Shader::Textured;
    bool operator==(const Key&) const = default;
  };
  Key key;
  std::vector<Vertex> vertices;
  std::vector<uint16_t> indices;

  struct Batch {
    Key key;
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
  };
  struct Clip {
    bool inverted;
    float threshold;
    std::vector<Batch> mask;  // kept to erase exactly the mask's bit again at the end
    bool boxed = false;       // a box round the mask limits its content (see endClipMask)
  };
  struct Level {
    RenderTarget* target = nullptr;  // null: the screen
    GLuint fbo = 0;
    int w = 0, h = 0;
    std::vector<Clip> clips;
    bool* stencilDirty = nullptr;
    bool scissor = false;  // drawing limited to the box below (pixels)
    GLint sx = 0, sy = 0;
    GLsizei sw = 0, sh = 0;
    struct PixelBox {
      int x0, y0, x1, y1;
    };
    std::vector<PixelBox> clipRects;  // rectangular clips, each within the one before
    bool drew = false;                // a draw or clear went into this level
  };
  bool screenStencilDirty = true;  // a new surface's stencil is undefined
  std::vector<Level> levels;       // levels[0] is the screen
  bool maskPass = false;
  float threshold = 0;

  // Cached GL state, to skip redundant calls between batches.
  GLuint boundProgram = 0;
  int blendMode = -1;  // -1 unknown, 0 off, 1 on
  BlendFunc appliedBlend{BlendFactor::Zero, BlendFactor::Zero};
  bool appliedSeparate = false;

  Level& top() { return levels.back(); }

  // Where the current level's space lies in its pixels: what the projection maps it onto.
  struct Viewport {
    GLint x = 0, y = 0, w = 1, h = 1;
  };
  Viewport viewportPixels() const {
    GLint v[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, v);
    return {v[0], v[1], std::max(1, v[2]), std::max(1, v[3])};
  }

  GLuint ensureTexture(Texture* t) {
    if (!t) return white.id;
    auto* g = dynamic_cast<GLTexture*>(t->gpu());
    if (!g || g->owner.lock() != token) {
      // Made by another renderer that may still live in another context: never delete its
      // object from ours, just forget it.
      if (g) g->id = 0;
      auto fresh = std::make_unique<GLTexture>();
      fresh->owner = token;
      glGenTextures(1, &fresh->id);
      g = fresh.get();
      t->setGpu(std::move(fresh));
    }
    if (g->version != t->version()) {
      glBindTexture(GL_TEXTURE_2D, g->id);
      GLint filter = t->nearest() ? GL_NEAREST : GL_LINEAR;
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
      // Non-power-of-two textures in ES 2 need clamping and no mipmaps.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      const std::vector<uint8_t>& px = t->pixels();
      size_t need = size_t(t->width()) * size_t(t->height()) * 4;
      if (px.size() == need) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        g->allocated = true;
        ++stats->uploads;
        // The GPU has them now; what can be read again from its file or source is not kept twice.
        if (t->reloadable()) t->releasePixels();
      } else if (!g->allocated) {
        // A render target's colour (or an image with no pixels): starts transparent.
        std::vector<uint8_t> zeros(need, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, zeros.data());
        g->allocated = true;
        ++stats->uploads;
      }
      g->version = t->version();
    }
    return g->id;
  }

  void applyBlend(BlendFunc b, bool intoTarget) {
    if (b == BlendFunc::opaque()) {
      if (blendMode != 0) glDisable(GL_BLEND);
      blendMode = 0;
      return;
    }
    if (blendMode != 1) glEnable(GL_BLEND);
    blendMode = 1;
    // Into a target, draws that add their source keep the target's alpha as "over" would
    // (a + dst * (1 - a)), so the picture composites right when shown later. Draws that
    // scale the destination (multiply, erase) apply the same factors to alpha: a transparent
    // multiply stamp must clear alpha too.
    bool adds = (b.src == BlendFactor::One || b.src == BlendFactor::SrcAlpha) &&
                (b.dst == BlendFactor::OneMinusSrcAlpha || b.dst == BlendFactor::One);
    bool separate = intoTarget && adds;
    if (b == appliedBlend && separate == appliedSeparate) return;
    if (separate)
      glBlendFuncSeparate(glFactor(b.src), glFactor(b.dst), GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else
      glBlendFunc(glFactor(b.src), glFactor(b.dst));
    appliedBlend = b;
    appliedSeparate = separate;
  }

  void submit(const Key& k, const std::vector<Vertex>& verts, const std::vector<uint16_t>& idx, bool white,
              FrameStats& stats) {
    bool plain = white && k.shader == Shader::Textured;
    GLProgram& p = plain ? texturedWhite : programs[int(k.shader)];
    if (boundProgram != p.id) {
      glUseProgram(p.id);
      boundProgram = p.id;
    }
    setProjection(p);
    if (p.threshold >= 0) glUniform1f(p.threshold, threshold);
    if (k.shader != Shader::Color) {
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, k.texture);
    }
    if (maskPass) {
      if (blendMode != 0) glDisable(GL_BLEND);
      blendMode = 0;
    } else {
      applyBlend(k.blend, top().target != nullptr);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo.id);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(Vertex)), verts.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo.id);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint16_t)), idx.data(), GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
    glDrawElements(GL_TRIANGLES, GLsizei(idx.size()), GL_UNSIGNED_SHORT, nullptr);
    top().drew = true;
    ++stats.drawCalls;
  }

  void clearStencilIfDirty() {
    Level& l = top();
    if (!l.stencilDirty || !*l.stencilDirty) return;
    glStencilMask(0xFF);
    glDepthMask(GL_TRUE);
    glClearStencil(0);
    // Depth is cleared with it though we never test depth: both share one packed buffer, and
    // clearing only the stencil half costs a read-modify-write of every pixel.
    clearWhole(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glStencilMask(0);
    *l.stencilDirty = false;
  }

  // The screen's level, letterboxed: it is the design's box, and the bars are not its own.
  bool letterboxed(const Level& l) const { return boxed && !l.target; }

  // glClear obeys the scissor; ours always clear the whole level.
  void clearWhole(GLbitfield bits) {
    if (letterboxed(top())) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(vx, vy, vw, vh);
      glClear(bits);
      applyScissor();
    } else {
      bool limited = top().scissor || !top().clipRects.empty();
      if (limited) glDisable(GL_SCISSOR_TEST);
      glClear(bits);
      if (limited) glEnable(GL_SCISSOR_TEST);
    }
    top().drew = true;
  }

  void applyScissor() {
    const Level& l = top();
    // Clip-space clipping keeps triangles off the bars; the box keeps clears off them.
    bool boxed = letterboxed(l);
    if (!l.scissor && l.clipRects.empty() && !boxed) {
      glDisable(GL_SCISSOR_TEST);
      return;
    }
    int x0 = INT32_MIN, y0 = INT32_MIN, x1 = INT32_MAX, y1 = INT32_MAX;
    if (boxed) {
      x0 = vx;
      y0 = vy;
      x1 = vx + vw;
      y1 = vy + vh;
    }
    if (l.scissor) {
      x0 = std::max(x0, l.sx);
      y0 = std::max(y0, l.sy);
      x1 = std::min(x1, l.sx + l.sw);
      y1 = std::min(y1, l.sy + l.sh);
    }
    if (!l.clipRects.empty()) {
      const Level::PixelBox& c = l.clipRects.back();
      x0 = std::max(x0, c.x0);
      y0 = std::max(y0, c.y0);
      x1 = std::min(x1, c.x1);
      y1 = std::min(y1, c.y1);
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
  }

  void setProjection(GLProgram& p) {
    const Level& l = top();
    float w = float(l.w), h = float(l.h);
    glUniform4f(p.proj, 2.0f / w, 2.0f / h, -1.0f, -1.0f);
  }

  void bindLevel() {
    Level& l = top();
    glBindFramebuffer(GL_FRAMEBUFFER, l.fbo);
    if (l.target)
      glViewport(0, 0, l.target->width(), l.target->height());
    else if (boxed)
      glViewport(vx, vy, vw, vh);
    else
      glViewport(0, 0, screenW, screenH);
    applyScissor();
    applyClipTest();
  }

  // Content passes where, for every level of clipping, the stencil bit is set (or clear, if
  // that level is inverted).
  void applyClipTest() {
    auto& clips = top().clips;
    glStencilMask(0);
    if (clips.empty()) {
      glDisable(GL_STENCIL_TEST);
      return;
    }
    GLuint pattern = 0, mask = 0;
    for (size_t i = 0; i < clips.size() && i < size_t(kMaxClipDepth); ++i) {
      mask |= 1u << i;
      if (!clips[i].inverted) pattern |= 1u << i;
    }
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, GLint(pattern), mask);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  }
};

GLRenderer::GLRenderer() : impl_(std::make_unique<Impl>()) {}

GLRenderer::~GLRenderer() {
  // The shared white texture belongs to this renderer alone; delete it while the context lives.
  if (impl_) {
    if (impl_->white.id) glDeleteTextures(1, &impl_->white.id);
    impl_->white.id = 0;
  }
}

std::unique_ptr<GLRenderer> GLRenderer::create(std::string* error) {
  std::string why;
  if (!glGetString(GL_VERSION)) {
    if (error) *error = "no current GL context";
    return nullptr;
  }
  std::unique_ptr<GLRenderer> r(new GLRenderer());
  Impl& m = *r->impl_;
  m.stats = &r->stats_;
  const char* fragments[3] = {kTexturedFragment, kColorFragment, kAlphaTestFragment};
  for (int i = 0; i < 3; ++i) {
    if (!link(m.programs[i], fragments[i], why)) {
      if (error) *error = why;
      return nullptr;
    }
    glUseProgram(m.programs[i].id);
    if (m.programs[i].tex >= 0) glUniform1i(m.programs[i].tex, 0);
  }
  if (!link(m.texturedWhite, kTexturedWhiteFragment, why)) {
    if (error) *error = why;
    return nullptr;
  }
  glUseProgram(m.texturedWhite.id);
  glUniform1i(m.texturedWhite.tex, 0);
  m.white.owner = m.token;
  glGenTextures(1, &m.white.id);
  glBindTexture(GL_TEXTURE_2D, m.white.id);
  const uint8_t white[4] = {255, 255, 255, 255};
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // Ownership of the white texture stays with the renderer, not with a Texture.
  m.white.owner.reset();

  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m.screenFbo);
  GLint alphaBits = 0;
  glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
  m.screenAlpha = alphaBits > 0;
  GLint vp[4] = {0, 0, 768, 1024};
  glGetIntegerv(GL_VIEWPORT, vp);
  m.screenW = std::max(1, vp[2]);
  m.screenH = std::max(1, vp[3]);
  r->packedSupported_ = hasExtension("GL_OES_packed_depth_stencil");
  const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  std::string device = name ? name : "";
  r->finishTargetPasses_ = device.find("llvmpipe") != std::string::npos ||
                           device.find("softpipe") != std::string::npos ||
                           device.find("SwiftShader") != std::string::npos;
  r->packedDepthStencil_ = r->packedSupported_;

  m.vertices.reserve(4096);
  m.indices.reserve(6144);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DITHER);
  r->beginFrame();
  return r;
}

void GLRenderer::setScreenSize(int w, int h) {
  if (w != impl_->screenW || h != impl_->screenH) impl_->screenStencilDirty = true;
  impl_->screenW = std::max(1, w);
  impl_->screenH = std::max(1, h);
  if (!impl_->levels.empty() && impl_->levels.size() == 1) impl_->bindLevel();
}

void GLRenderer::setScreenViewport(std::optional<Rect> box, Color4F bars) {
  Impl& m = *impl_;
  m.bars = bars;
  GLint was[4] = {m.boxed ? m.vx : 0, m.boxed ? m.vy : 0, m.boxed ? m.vw : m.screenW, m.boxed ? m.vh : m.screenH};
  m.boxed = false;
  if (box) {
    m.vx = std::clamp(GLint(std::lround(box->minX())), 0, m.screenW - 1);
    m.vy = std::clamp(GLint(std::lround(box->minY())), 0, m.screenH - 1);
    m.vw = std::clamp(GLsizei(std::lround(box->size.width)), 1, m.screenW - m.vx);
    m.vh = std::clamp(GLsizei(std::lround(box->size.height)), 1, m.screenH - m.vy);
    m.boxed = m.vx != 0 || m.vy != 0 || m.vw != m.screenW || m.vh != m.screenH;
  }
  GLint now[4] = {m.boxed ? m.vx : 0, m.boxed ? m.vy : 0, m.boxed ? m.vw : m.screenW, m.boxed ? m.vh : m.screenH};
  // Stencil outside the old box was never cleared.
  if (!std::equal(was, was + 4, now)) m.screenStencilDirty = true;
  if (m.levels.size() == 1) m.bindLevel();
}

void GLRenderer::setDesignSize(Size points) {
  if (points.width > 0 && points.height > 0) design_ = points;
  if (!impl_->levels.empty()) {
    impl_->levels[0].w = int(design_.width);
    impl_->levels[0].h = int(design_.height);
  }
}

void GLRenderer::beginFrame() {
  Impl& m = *impl_;
  m.vertices.clear();
  m.indices.clear();
  m.batchWhite = true;
  // Clips left open last frame leave stencil bits behind.
  if (!m.levels.empty() && !m.levels[0].clips.empty()) m.screenStencilDirty = true;
  m.levels.clear();
  Impl::Level screen;
  screen.stencilDirty = &m.screenStencilDirty;
  screen.fbo = GLuint(m.screenFbo);
  screen.w = int(design_.width);
  screen.h = int(design_.height);
  m.levels.push_back(screen);
  m.maskPass = false;
  // Other code may have used the context since the last frame: forget what we think is bound.
  m.boundProgram = 0;
  m.blendMode = -1;
  m.appliedBlend = {BlendFactor::Zero, BlendFactor::Zero};
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  if (m.boxed) {
    // The bars, once a frame over the whole drawable; the design's box is the scene's to clear.
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(m.screenFbo));
    glClearColor(m.bars.r * m.bars.a, m.bars.g * m.bars.a, m.bars.b * m.bars.a, m.bars.a);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  m.bindLevel();
  stats_ = {};
}

int GLRenderer::maxTextureSide() const {
  GLint side = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
  return int(side);
}

void GLRenderer::prepare(Texture* t) {
  if (t) impl_->ensureTexture(t);
}

void GLRenderer::finish() {
  flush();
  glFinish();
}

void GLRenderer::drawQuads(Texture* texture, std::span<const Vertex> verts, BlendFunc blend, Shader shader) {
  Impl& m = *impl_;
  size_t quads = verts.size() / 4;
  if (quads == 0) return;
  Impl::Key k;
  if (m.maskPass) {
    // Only the stencil is written: every mask draw is an alpha test, colour and blend do not matter.
    k.shader = Shader::AlphaTest;
    k.blend = BlendFunc::premultiplied();
    k.texture = m.ensureTexture(texture);
  } else {
    k.shader = (shader == Shader::Textured && !texture) ? Shader::Color : shader;
    k.blend = blend;
    k.texture = k.shader == Shader::Color ? 0 : m.ensureTexture(texture);
  }
  // One tinted or faded quad makes its whole batch multiply by the colour, which a software
  // rasteriser pays for per pixel: a big untinted area and a tinted one go out apart, small ones
  // ride along with whichever batch is open.
  bool white = true;
  float area = 0;
  for (size_t q = 0; q < quads; ++q) {
    const Vertex* v = &verts[q * 4];
    for (int i = 0; i < 4 && white; ++i) white = (v[i].r & v[i].g & v[i].b & v[i].a) == 255;
    area += std::abs((v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[1].y - v[0].y) * (v[2].x - v[0].x));
  }
  constexpr float kSplitArea = 384 * 384;
  bool split = !m.indices.empty() && k == m.key &&
               (m.batchWhite ? !white && m.batchWhiteArea > kSplitArea : white && area > kSplitArea);
  if (split) flush();
  if (white) m.batchWhiteArea += area;
  size_t done = 0;
  while (done < quads) {
    if (!(k == m.key) || m.vertices.size() + 4 > kMaxBatchVertices) {
      flush();
      m.key = k;
      if (white) m.batchWhiteArea = area;
    }
    size_t room = (kMaxBatchVertices - m.vertices.size()) / 4;
    size_t n = std::min(room, quads - done);
    size_t base = m.vertices.size();
    m.vertices.insert(m.vertices.end(), verts.begin() + done * 4, verts.begin() + (done + n) * 4);
    if (m.batchWhite)
      for (size_t i = done * 4; i < (done + n) * 4 && m.batchWhite; ++i)
        m.batchWhite = (verts[i].r & verts[i].g & verts[i].b & verts[i].a) == 255;
    for (size_t q = 0; q < n; ++q) {
      auto b = uint16_t(base + q * 4);
      uint16_t idx[6] = {b, uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 2), uint16_t(b + 1), uint16_t(b + 3)};
      m.indices.insert(m.indices.end(), idx, idx + 6);
    }
    done += n;
  }
  stats_.quads += uint32_t(quads);
}

void GLRenderer::drawTriangles(Texture* texture, std::span<const Vertex> verts, std::span<const uint16_t> indices,
                               BlendFunc blend, Shader shader) {
  Impl& m = *impl_;
  if (verts.empty() || indices.size() < 3) return;
  if (verts.size() > kMaxBatchVertices) {
    log::warnOnce("a triangle mesh with more than 65536 vertices was not drawn");
    return;
  }
  for (uint16_t i : indices)
    if (i >= verts.size()) {
      log::warnOnce("a triangle mesh with an index out of range was not drawn");
      return;
    }
  Impl::Key k;
  if (m.maskPass) {
    k.shader = Shader::AlphaTest;
    k.blend = BlendFunc::premultiplied();
    k.texture = m.ensureTexture(texture);
  } else {
    k.shader = (shader == Shader::Textured && !texture) ? Shader::Color : shader;
    k.blend = blend;
    k.texture = k.shader == Shader::Color ? 0 : m.ensureTexture(texture);
  }
  if (!(k == m.key) || m.vertices.size() + verts.size() > kMaxBatchVertices) {
    flush();
    m.key = k;
  }
  size_t base = m.vertices.size();
  m.vertices.insert(m.vertices.end(), verts.begin(), verts.end());
  for (size_t i = 0; i < verts.size() && m.batchWhite; ++i)
    m.batchWhite = (verts[i].r & verts[i].g & verts[i].b & verts[i].a) == 255;
  size_t count = indices.size() / 3 * 3;
  for (size_t i = 0; i < count; ++i) m.indices.push_back(uint16_t(base + indices[i]));
  stats_.triangles += uint32_t(count / 3);
}

void GLRenderer::flush() {
  Impl& m = *impl_;
  if (m.indices.empty()) {
    m.vertices.clear();
    m.batchWhite = true;
    m.batchWhiteArea = 0;
    return;
  }
  m.submit(m.key, m.vertices, m.indices, m.batchWhite, stats_);
  if (m.maskPass && !m.top().clips.empty()) m.top().clips.back().mask.push_back({m.key, m.vertices, m.indices});
  m.vertices.clear();
  m.indices.clear();
  m.batchWhite = true;
  m.batchWhiteArea = 0;
}

void GLRenderer::beginClipMask(float alphaThreshold, bool inverted) {
  Impl& m = *impl_;
  flush();
  if (m.top().clips.empty()) m.clearStencilIfDirty();
  auto& clips = m.top().clips;
  size_t bit = clips.size();
  clips.push_back({inverted, alphaThreshold, {}});
  if (m.top().stencilDirty) *m.top().stencilDirty = true;
  if (bit >= size_t(kMaxClipDepth)) {
    log::warnOnce("clipping nested deeper than 8 levels: the inner levels do not clip");
    m.maskPass = true;
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilMask(0);
    return;
  }
  m.maskPass = true;
  m.threshold = alphaThreshold;
  glEnable(GL_STENCIL_TEST);
  glStencilMask(1u << bit);
  glStencilFunc(GL_ALWAYS, 0xFF, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
}

void GLRenderer::endClipMask() {
  Impl& m = *impl_;
  flush();
  m.maskPass = false;
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // Nothing outside the mask can pass the stencil, so a scissor box round it changes no pixel;
  // but it spares the rasteriser every fragment outside, which a full-screen canvas clipped to
  // a small nail otherwise pays for in full.
  Impl::Level& l = m.top();
  if (maskBoxes_ && !l.clips.empty() && !l.clips.back().inverted && l.clips.size() <= size_t(kMaxClipDepth)) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Impl::Batch& b : l.clips.back().mask)
      for (const Vertex& v : b.vertices) {
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
      }
    Impl::Viewport vp = m.viewportPixels();
    float kx = float(vp.w) / float(std::max(1, l.w)), ky = float(vp.h) / float(std::max(1, l.h));
    auto out = [](double v, bool up) {
      return int(std::clamp(up ? std::ceil(v) + 1 : std::floor(v) - 1, -1e9, 1e9));
    };
    Impl::Level::PixelBox b{0, 0, 0, 0};
    if (x0 <= x1 && y0 <= y1)
      b = {out(double(x0) * kx + vp.x, false), out(double(y0) * ky + vp.y, false), out(double(x1) * kx + vp.x, true),
           out(double(y1) * ky + vp.y, true)};
    if (!l.clipRects.empty()) {
      const Impl::Level::PixelBox& o = l.clipRects.back();
      b = {std::max(b.x0, o.x0), std::max(b.y0, o.y0), std::min(b.x1, o.x1), std::min(b.y1, o.y1)};
    }
    l.clipRects.push_back(b);
    l.clips.back().boxed = true;
    m.applyScissor();
  }
  m.applyClipTest();
}

void GLRenderer::endClip() {
  Impl& m = *impl_;
  flush();
  auto& clips = m.top().clips;
  if (clips.empty()) return;
  size_t bit = clips.size() - 1;
  if (bit < size_t(kMaxClipDepth)) {
    // Erase this level's bit by drawing the same mask again, so the cost is the mask's area,
    // not the whole target's.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    glStencilMask(1u << bit);
    glStencilFunc(GL_ALWAYS, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    bool wasMask = m.maskPass;
    float wasThreshold = m.threshold;
    m.maskPass = true;
    m.threshold = clips.back().threshold;
    for (const Impl::Batch& b : clips.back().mask) m.submit(b.key, b.vertices, b.indices, false, stats_);
    m.maskPass = wasMask;
    m.threshold = wasThreshold;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  }
  if (clips.back().boxed && !m.top().clipRects.empty()) {
    m.top().clipRects.pop_back();
    m.applyScissor();
  }
  clips.pop_back();
  if (clips.empty() && m.top().stencilDirty) *m.top().stencilDirty = false;
  m.applyClipTest();
}

void GLRenderer::pushTarget(RenderTarget* target) {
  Impl& m = *impl_;
  flush();
  if (!target) return;
  // Whatever shows this target shows something new from here on.
  target->texture()->markDrawnInto();
  GLuint tex = m.ensureTexture(target->texture().get());
  auto* fb = dynamic_cast<GLFramebuffer*>(target->gpu());
  bool fresh = false;
  if (!fb || fb->owner.lock() != m.token) {
    auto made = std::make_unique<GLFramebuffer>();
    made->owner = m.token;
    glGenFramebuffers(1, &made->fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, made->fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    glGenRenderbuffers(1, &made->stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, made->stencil);
    // Packed depth-stencil is what drivers support best; a lone 8-bit stencil is the fallback.
    if (packedDepthStencil_) {
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, target->width(), target->height());
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, made->stencil);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, made->stencil);
      made->complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
      if (!made->complete) {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
      }
    }
    if (!made->complete) {
      glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, target->width(), target->height());
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, made->stencil);
      made->complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (!made->complete) log::warnOnce("an off-screen render target could not be made; it stays empty");
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    fb = made.get();
    target->setGpu(std::move(made));
    fresh = true;
  }
  Impl::Level l;
  l.target = target;
  l.fbo = fb->fbo;
  l.stencilDirty = &fb->stencilDirty;
  l.w = target->width();
  l.h = target->height();
  m.levels.push_back(l);
  m.maskPass = false;
  m.bindLevel();
  if (fresh) {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(0, 0, 0, 0);
    glClearStencil(0);
    glDepthMask(GL_TRUE);
    m.clearWhole(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glStencilMask(0);
  }
}

void GLRenderer::popTarget() {
  Impl& m = *impl_;
  flush();
  if (m.levels.size() <= 1) return;
  // On a software rasteriser a target drawn into and then shown later in the frame makes the
  // driver flush the half-built screen and wait once the picture is sampled; waiting for the
  // target here is cheaper (measured by bench/brush_bench). A GPU would stall, so only there.
  if (m.top().drew && finishTargetPasses_) glFinish();
  m.levels.pop_back();
  m.maskPass = false;
  m.bindLevel();
}

void GLRenderer::clear(Color4F c) {
  Impl& m = *impl_;
  flush();
  if (!m.top().clips.empty()) {
    m.top().clips.clear();
    if (m.top().stencilDirty) *m.top().stencilDirty = true;
  }
  m.maskPass = false;
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(c.r * c.a, c.g * c.a, c.b * c.a, c.a);  // premultiplied, like everything we draw
  bool stencil = m.top().stencilDirty && *m.top().stencilDirty;
  if (stencil) {
    glStencilMask(0xFF);
    glDepthMask(GL_TRUE);
    glClearStencil(0);
    *m.top().stencilDirty = false;
  }
  // The stencil only when bits may be set: clips erase their own bits when they end.
  m.clearWhole(GL_COLOR_BUFFER_BIT | (stencil ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
  m.applyClipTest();
}

void GLRenderer::setScissor(std::optional<Rect> box) {
  Impl& m = *impl_;
  flush();  // what is pending was drawn under the old limit
  Impl::Level& l = m.top();
  l.scissor = box.has_value();
  if (box) {
    // Level units to pixels: 1:1 for targets, the design stretched over its box on screen.
    bool onBox = m.letterboxed(l);
    int ox = onBox ? m.vx : 0, oy = onBox ? m.vy : 0;
    int pw = l.target ? l.target->width() : onBox ? m.vw : m.screenW;
    int ph = l.target ? l.target->height() : onBox ? m.vh : m.screenH;
    float kx = float(pw) / float(std::max(1, l.w)), ky = float(ph) / float(std::max(1, l.h));
    auto px = [](float v, float k, int limit, bool up) {
      return std::clamp(int(up ? std::ceil(v * k) : std::floor(v * k)), 0, limit);
    };
    l.sx = ox + px(box->minX(), kx, pw, false);
    l.sy = oy + px(box->minY(), ky, ph, false);
    l.sw = std::max(0, ox + px(box->maxX(), kx, pw, true) - l.sx);
    l.sh = std::max(0, oy + px(box->maxY(), ky, ph, true) - l.sy);
  }
  m.applyScissor();
}

bool GLRenderer::pushClipRect(const Rect& box) {
  Impl& m = *impl_;
  if (!rectClipsAsScissor_) return false;
  flush();  // what is pending was drawn under the old clip
  Impl::Level& l = m.top();
  // A pixel is in when its centre is, as it would be under the stencil quad with these corners:
  // edges snapped to the rasteriser's 1/256 pixel, then the centre rule, left and bottom edges in.
  auto edge = [](float v, float k, GLint origin) {
    double e = std::round((double(v) * double(k) + double(origin)) * 256.0) / 256.0;
    double px = std::ceil(e - 0.5);
    return int(std::clamp(px, -1e9, 1e9));
  };
  Impl::Viewport vp = m.viewportPixels();
  float kx = float(vp.w) / float(std::max(1, l.w)), ky = float(vp.h) / float(std::max(1, l.h));
  Impl::Level::PixelBox b{edge(box.minX(), kx, vp.x), edge(box.minY(), ky, vp.y), edge(box.maxX(), kx, vp.x),
                          edge(box.maxY(), ky, vp.y)};
  if (!l.clipRects.empty()) {
    const Impl::Level::PixelBox& o = l.clipRects.back();
    b = {std::max(b.x0, o.x0), std::max(b.y0, o.y0), std::min(b.x1, o.x1), std::min(b.y1, o.y1)};
  }
  l.clipRects.push_back(b);
  m.applyScissor();
  return true;
}

void GLRenderer::popClipRect() {
  Impl& m = *impl_;
  flush();
  if (m.top().clipRects.empty()) return;
  m.top().clipRects.pop_back();
  m.applyScissor();
}

bool GLRenderer::captureScreen(ScreenCapture& into) {
  Impl& m = *impl_;
  flush();
  const Impl::Level& l = m.top();
  if (m.levels.size() != 1 || !l.clips.empty() || l.scissor || !l.clipRects.empty() || m.maskPass) return false;
  auto* g = dynamic_cast<GLTexture*>(into.gpu.get());
  if (!g || g->owner.lock() != m.token) {
    auto fresh = std::make_unique<GLTexture>();
    fresh->owner = m.token;
    glGenTextures(1, &fresh->id);
    g = fresh.get();
    into.gpu = std::move(fresh);
    into.width = into.height = 0;
  }
  Impl::Viewport vp = m.viewportPixels();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, g->id);
  if (into.width != vp.w || into.height != vp.h) {
    // One texel per pixel, sampled at texel centres: nearest gives back exactly what was copied.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    GLenum format = m.screenAlpha ? GL_RGBA : GL_RGB;
    glCopyTexImage2D(GL_TEXTURE_2D, 0, format, vp.x, vp.y, vp.w, vp.h, 0);
    into.width = vp.w;
    into.height = vp.h;
  } else {
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, vp.x, vp.y, vp.w, vp.h);
  }
  ++stats_.captures;
  return true;
}

bool GLRenderer::drawScreenCapture(const ScreenCapture& c) {
  Impl& m = *impl_;
  const Impl::Level& l = m.top();
  auto* g = dynamic_cast<GLTexture*>(c.gpu.get());
  if (!g || g->owner.lock() != m.token || m.levels.size() != 1 || m.maskPass) return false;
  Impl::Viewport vp = m.viewportPixels();
  if (c.width != vp.w || c.height != vp.h) return false;
  flush();
  float w = float(l.w), h = float(l.h);
  // Copied rows run bottom to top, so v grows upward here.
  Vertex v[4] = {
      {0, 0, 0, 0, 255, 255, 255, 255},
      {w, 0, 1, 0, 255, 255, 255, 255},
      {0, h, 0, 1, 255, 255, 255, 255},
      {w, h, 1, 1, 255, 255, 255, 255},
  };
  m.key = {g->id, BlendFunc::opaque(), Shader::Textured};
  m.vertices.assign(v, v + 4);
  m.indices = {0, 1, 2, 2, 1, 3};
  m.batchWhite = true;
  stats_.quads += 1;
  flush();
  return true;
}

Rect GLRenderer::viewport() const {
  const Impl::Level& l = impl_->levels.back();
  return Rect(0, 0, float(l.w), float(l.h));
}

bool GLRenderer::readPixels(RenderTarget* target, int x, int y, int w, int h, std::vector<uint8_t>& out) {
  Impl& m = *impl_;
  flush();
  if (w <= 0 || h <= 0) return false;
  GLuint fbo = GLuint(m.screenFbo);
  if (target) {
    auto* fb = dynamic_cast<GLFramebuffer*>(target->gpu());
    if (!fb || fb->owner.lock() != m.token) {
      // Never drawn into here: it is as transparent as it was made.
      out.assign(size_t(w) * size_t(h) * 4, 0);
      return true;
    }
    fbo = fb->fbo;
  }
  while (glGetError() != GL_NO_ERROR) {
  }  // only this read's errors count
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  std::vector<uint8_t> raw(size_t(w) * size_t(h) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  bool ok = glGetError() == GL_NO_ERROR;
  glBindFramebuffer(GL_FRAMEBUFFER, m.top().fbo);
  // GL reads bottom row first; hand back rows top to bottom like an image file.
  out.resize(raw.size());
  size_t row = size_t(w) * 4;
  for (int r = 0; r < h; ++r) std::memcpy(&out[size_t(r) * row], &raw[size_t(h - 1 - r) * row], row);
  return ok;
}

}  // namespace engine
