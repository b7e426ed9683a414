// Plays the whole game with the autoplay player, drawn offscreen with the real renderer, and
// reports per screen the frame with the most draw calls: its draw list, one line per batch with
// the texture, blend and shader that broke it. This is how to see which textures split batches.
//   build-bench/draw_list [every-nth-frame] [--images]   (--images: atlas pages off, so the
//   list names each image; the page each would be on follows it from res/atlas.tsv)
//   build-bench/draw_list --state TEXT   (the scene states whose name holds TEXT, as the
//   draw-call test draws them: a second of frames from the first, each frame's count, and the
//   list of the first and of the busiest)
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "activity/autoplay.h"
#include "app/app_delegate.h"
#include "app/shared_state.h"
#include "engine/headless.h"
#include "engine/platform/offscreen.h"
#include "engine/render_texture.h"
#include "engine/texture.h"
#include "tools/scene_states/scene_states.h"

using namespace engine;

namespace {

// Forwards to the GL renderer and notes every draw's batch key, as the batcher sees it.
class Tracer : public Renderer {
 public:
  explicit Tracer(GLRenderer& gl) : gl_(gl) {}
  struct Draw {
    std::string texture;
    BlendFunc blend;
    Shader shader;
    int target;
  };
  std::vector<std::string> batches;
  void begin() {
    batches.clear();
    last_ = {};
    depth_ = 0;
    have_ = false;
  }
  void note(Texture* t, BlendFunc b, Shader s) {
    Shader eff = (s == Shader::Textured && !t) ? Shader::Color : s;
    Draw d{t ? t->name() : std::string("-"), b, eff, depth_};
    if (eff == Shader::Color) d.texture = "-";
    if (have_ && d.texture == last_.texture && d.blend == last_.blend && d.shader == last_.shader &&
        d.target == last_.target)
      return;
    have_ = true;
    last_ = d;
    char line[512];
    const char* shader = eff == Shader::Color ? "color" : eff == Shader::AlphaTest ? "alpha-test" : "tex";
    const char* blend = b == BlendFunc::premultiplied() ? "over"
                        : b == BlendFunc::opaque()      ? "opaque"
                        : b == BlendFunc::additive()    ? "additive"
                        : b == BlendFunc::multiply()    ? "multiply"
                        : b == BlendFunc::erase()       ? "erase"
                                                        : "other";
    std::snprintf(line, sizeof line, "%*s%s  %s %s", depth_ * 2, "", d.texture.c_str(), blend, shader);
    batches.push_back(line);
  }
  void drawQuads(Texture* t, std::span<const Vertex> v, BlendFunc b, Shader s) override {
    note(t, b, s);
    gl_.drawQuads(t, v, b, s);
  }
  void drawTriangles(Texture* t, std::span<const Vertex> v, std::span<const uint16_t> i, BlendFunc b,
                     Shader s) override {
    note(t, b, s);
    gl_.drawTriangles(t, v, i, b, s);
  }
  void flush() override { gl_.flush(); }
  void beginClipMask(float a, bool inv) override {
    have_ = false;
    batches.push_back("  [clip mask]");
    gl_.beginClipMask(a, inv);
  }
  void endClipMask() override {
    have_ = false;
    gl_.endClipMask();
  }
  void endClip() override {
    have_ = false;
    batches.push_back("  [clip end]");
    gl_.endClip();
  }
  void pushTarget(RenderTarget* t) override {
    ++depth_;
    have_ = false;
    gl_.pushTarget(t);
  }
  void popTarget() override {
    --depth_;
    have_ = false;
    gl_.popTarget();
  }
  void clear(Color4F c) override { gl_.clear(c); }
  void setScissor(std::optional<Rect> b) override {
    have_ = false;
    gl_.setScissor(b);
  }
  bool pushClipRect(const Rect& box) override {
    have_ = false;
    batches.push_back("  [scissor clip]");
    return gl_.pushClipRect(box);
  }
  void popClipRect() override {
    have_ = false;
    batches.push_back("  [scissor clip end]");
    gl_.popClipRect();
  }
  bool captureScreen(ScreenCapture& into) override {
    have_ = false;
    bool ok = gl_.captureScreen(into);
    batches.push_back(ok ? "  [picture kept]" : "  [picture not kept]");
    return ok;
  }
  bool drawScreenCapture(const ScreenCapture& c) override {
    have_ = false;
    bool ok = gl_.drawScreenCapture(c);
    if (ok) batches.push_back("kept picture  opaque tex");
    return ok;
  }
  void prepare(Texture* t) override { gl_.prepare(t); }
  Rect viewport() const override { return gl_.viewport(); }
  const FrameStats& stats() const override { return gl_.stats(); }
  int maxTextureSide() const override { return gl_.maxTextureSide(); }
  bool readPixels(RenderTarget* t, int x, int y, int w, int h, std::vector<uint8_t>& out) override {
    return gl_.readPixels(t, x, y, w, h, out);
  }

 private:
  GLRenderer& gl_;
  Draw last_;
  int depth_ = 0;
  bool have_ = false;
};

struct Worst {
  uint32_t calls = 0;
  double at = 0;
  std::vector<std::string> list;
  std::set<std::string> textures;
};

// The scene states as the draw-call test draws them, each frame's list noted.
int states(const std::string& filter, const char* res) {
  for (const salon::SceneState& s : salon::sceneStates()) {
    if (s.name.find(filter) == std::string::npos) continue;
    Headless app{Headless::Options{res ? res : SALON_SOURCE_DIR "/res", {}, 1}};
    auto screen = Offscreen::create(768, 1024);
    if (!screen) {
      std::fprintf(stderr, "draw_list: no GL\n");
      return 1;
    }
    Director& d = app.director();
    screen->attach(d);
    Tracer tracer(screen->renderer());
    auto next = s.reach(app, nullptr);
    Worst first, most, last;
    std::string counts;
    for (int i = 0; i < 60; ++i) {
      if (i > 0) next();
      // As Offscreen::draw does, through the tracer.
      GLRenderer& gl = screen->renderer();
      d.setRenderer(&tracer);
      tracer.begin();
      gl.setDesignSize(d.winSize());
      gl.setScreenViewport(d.viewportInFrame());
      gl.beginFrame();
      d.drawScene();
      gl.flush();
      uint32_t calls = screen->renderer().stats().drawCalls;
      counts += " " + std::to_string(calls);
      if (i == 0) first = {calls, 0, tracer.batches, {}};
      last = {calls, double(i), tracer.batches, {}};
      if (calls > most.calls) most = {calls, double(i), tracer.batches, {}};
    }
    std::printf("%s: frames%s\n  first frame, %u calls:\n", s.name.c_str(), counts.c_str(), first.calls);
    for (const std::string& b : first.list) std::printf("    %s\n", b.c_str());
    std::printf("  busiest, frame %d, %u calls:\n", int(most.at), most.calls);
    for (const std::string& b : most.list) std::printf("    %s\n", b.c_str());
    std::printf("  last, %u calls:\n", last.calls);
    for (const std::string& b : last.list) std::printf("    %s\n", b.c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::string(argv[1]) == "--state") return states(argv[2], std::getenv("SALON_RES_DIR"));
  int every = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
  bool images = argc > 2 && std::string(argv[2]) == "--images";
  const char* res = std::getenv("SALON_RES_DIR");
  Headless app{Headless::Options{res ? res : SALON_SOURCE_DIR "/res", {}, 1}};
  auto screen = Offscreen::create(768, 1024);
  if (!screen) {
    std::fprintf(stderr, "draw_list: no GL\n");
    return 1;
  }
  salon::resetSharedState();
  Director& d = app.director();
  if (images) d.textureCache().setAtlasEnabled(false);
  screen->attach(d);
  Tracer tracer(screen->renderer());
  d.setRenderer(&tracer);
  salon::Autoplay player({nullptr, [](const std::string& why) { std::fprintf(stderr, "demo failed: %s\n", why.c_str()); }},
                         1);
  salon::AppDelegate().applicationDidFinishLaunching();
  std::map<std::string, Worst> worst;
  std::vector<std::string> order;
  double t = 0;
  for (uint64_t frame = 0; t < 3600 && !player.finished() && !d.hasEnded(); ++frame) {
    app.step();
    player.tick(Headless::kFrame);
    t += Headless::kFrame;
    if (frame % uint64_t(every) != 0) continue;
    tracer.begin();
    screen->renderer().beginFrame();
    d.drawScene();
    screen->renderer().flush();
    std::string name = salon::Autoplay::screenName(d.runningScene());
    if (!worst.count(name)) order.push_back(name);
    Worst& w = worst[name];
    uint32_t calls = screen->renderer().stats().drawCalls;
    for (const std::string& b : tracer.batches) w.textures.insert(b);
    if (calls > w.calls) {
      w.calls = calls;
      w.at = t;
      w.list = tracer.batches;
    }
  }
  for (const std::string& name : order) {
    const Worst& w = worst[name];
    std::printf("%s: %u draw calls at %.1f s\n", name.c_str(), w.calls, w.at);
    for (const std::string& b : w.list) std::printf("    %s\n", b.c_str());
    // Images it drew on their own at some time: a missing atlas group member shows here.
    std::string alone;
    for (const std::string& b : w.textures)
      if (b.find(".png  over") != std::string::npos && b.find("atlas:") == std::string::npos) alone += " " + b.substr(0, b.find("  "));
    if (!alone.empty()) std::printf("  drawn on their own:%s\n", alone.c_str());
  }
  return 0;
}
