/*
 * Builds small PNG images and emitter descriptions in memory, turns them into particle systems,
 * steps a headless app through simulated time, and checks what the systems report and what they
 * draw. An image is packed as PNG bytes, optionally compressed, encoded as base64 and placed in
 * property-list XML, which the loader then has to undo in reverse order. Rig owns the app and the
 * scene, so the emitter pointers it hands out are valid only while the Rig lives and the emitter
 * stays in the scene. Log lines go to one global list, so a LogCapture has to exist before the
 * action whose messages are counted. Drawing is checked by visiting the scene with a renderer that
 * stores the quads it is given.
 */
#include "engine/particles.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/headless.h"
#include "engine/log.h"
#include "engine/texture.h"

using namespace engine;

namespace {

// ---- fixtures made here ------------------------------------------------------------------------

void put32(std::vector<uint8_t>& out, uint32_t v) {
  // Most significant byte first, the order PNG uses for lengths and checksums. The same order
  // makes 0xFF000080 come out as the pixel bytes FF 00 00 80, red to alpha. The counter is signed
  // so that the loop can end at -8.
  for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

// Compresses in a single call: the output buffer is made large enough up front, then cut down to
// the bytes really written.
std::vector<uint8_t> zlibBytes(const std::vector<uint8_t>& in, bool gzip) {
  z_stream zs{};
  // 15 selects the largest window with a zlib header; adding 16 asks zlib for a gzip header and
  // trailer instead.
  deflateInit2(&zs, 9, Z_DEFLATED, gzip ? 15 + 16 : 15, 8, Z_DEFAULT_STRATEGY);
  // The bound depends on the stream's settings, so it is asked for after the init call. With this
  // much room one Z_FINISH call can reach Z_STREAM_END, and no output loop is needed.
  std::vector<uint8_t> out(deflateBound(&zs, uLong(in.size())) + 32);
  zs.next_in = const_cast<Bytef*>(in.data());
  zs.avail_in = uInt(in.size());
  zs.next_out = out.data();
  zs.avail_out = uInt(out.size());
  EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

// An RGBA PNG whose pixel (x, y) is px(x, y); declared size may lie for the hostile cases.
std::vector<uint8_t> makePng(int w, int h, uint32_t rgba, uint32_t declaredW = 0, uint32_t declaredH = 0) {
  // Each row is one filter byte followed by four bytes per pixel, so a 4x2 image gives 2 * (1 +
  // 16) = 34 bytes before compression.
  std::vector<uint8_t> raw;
  for (int y = 0; y < h; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < w; ++x) put32(raw, rgba);
  }
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // Appends one chunk: data length, four-letter type, data, checksum. The length counts the data
  // alone, while the checksum covers type and data.
  auto chunk = [&](const char* type, const std::vector<uint8_t>& data) {
    put32(png, uint32_t(data.size()));
    // Kept as an index, not a pointer, because the inserts below may reallocate the vector.
    size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    put32(png, uint32_t(crc32(0, png.data() + start, uInt(png.size() - start))));
  };
  std::vector<uint8_t> ihdr;
  // Zero means the true size. Any other value changes only the header, so the pixel data no longer
  // matches what the header promises.
  put32(ihdr, declaredW ? declaredW : uint32_t(w));
  put32(ihdr, declaredH ? declaredH : uint32_t(h));
  // Eight bits per channel, colour type 6 for RGBA, then the standard compression and filter
  // methods and no interlacing.
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
  chunk("IHDR", ihdr);
  chunk("IDAT", zlibBytes(raw, false));
  chunk("IEND", {});
  return png;
}

// Turns three bytes into four characters, padding a short last group with '='. For example the two
// bytes 'h', 'e' become "aGU=".
std::string base64(const std::vector<uint8_t>& in) {
  static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < in.size(); i += 3) {
    // Bytes past the end of the input stay zero in the 24-bit group; the size checks below decide
    // which characters become padding.
    uint32_t v = uint32_t(in[i]) << 16;
    if (i + 1 < in.size()) v |= uint32_t(in[i + 1]) << 8;
    if (i + 2 < in.size()) v |= in[i + 2];
    out += abc[(v >> 18) & 63];
    out += abc[(v >> 12) & 63];
    out += i + 1 < in.size() ? abc[(v >> 6) & 63] : '=';
    out += i + 2 < in.size() ? abc[v & 63] : '=';
    // A line is 76 characters plus its newline, so the pattern repeats every 77. Output grows by
    // four at a time and 76 is 19 * 4, so the test meets each line end exactly.
    if (out.size() % 77 == 76) out += '\n';  // tools wrap lines; the reader must not mind
  }
  return out;
}

// A gravity-mode description of one still particle every 0.1 s that lives 5 s; `set` replaces
// or adds keys as raw XML values.
std::string emitterXml(const std::map<std::string, std::string>& set) {
  // Births per second are maxParticles / particleLifespan, here 50 / 5 = 10, and tests that change
  // either value change the rate too. The finish size of -1 keeps the start size, which is why the
  // drawing test still finds a 20-point quad after a second.
  std::map<std::string, std::string> keys = {
      {"emitterType", "<integer>0</integer>"},
      {"maxParticles", "<integer>50</integer>"},
      {"duration", "<real>-1</real>"},
      {"particleLifespan", "<real>5</real>"},
      {"particleLifespanVariance", "<real>0</real>"},
      {"startParticleSize", "<real>20</real>"},
      {"finishParticleSize", "<real>-1</real>"},
      {"startColorRed", "<real>1</real>"},
      {"startColorGreen", "<real>0.5</real>"},
      {"startColorBlue", "<real>0</real>"},
      {"startColorAlpha", "<real>0.5</real>"},
      {"finishColorRed", "<real>1</real>"},
      {"finishColorGreen", "<real>0.5</real>"},
      {"finishColorBlue", "<real>0</real>"},
      {"finishColorAlpha", "<real>0.5</real>"},
      {"speed", "<real>0</real>"},
      {"gravityx", "<real>0</real>"},
      {"gravityy", "<real>0</real>"},
      {"sourcePositionx", "<real>999</real>"},  // the node's position counts, not this
      {"sourcePositiony", "<real>999</real>"},
      {"blendFuncSource", "<integer>770</integer>"},
      {"blendFuncDestination", "<integer>771</integer>"},
  };
  for (auto& [k, v] : set) keys[k] = v;
  std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
  // The map is ordered by key, so the same settings give the same text on each run. A key whose
  // value is empty is left out altogether.
  for (auto& [k, v] : keys)
    if (!v.empty()) s += "  <key>" + k + "</key>" + v + "\n";
  return s + "</dict>\n</plist>\n";
}

// std::to_string writes six decimals and no exponent, so 0.05 becomes 0.050000. Cases that need
// exponents or non-finite values spell out their XML by hand.
std::string real(double v) { return "<real>" + std::to_string(v) + "</real>"; }

std::vector<std::string> gLog;
// Redirects the log for as long as the object lives. Two captures must not overlap: they share
// gLog, the later one clears it, and the first to end removes the sink for both.
struct LogCapture {
  LogCapture() {
    gLog.clear();
    log::setSink([](const std::string& line) { gLog.push_back(line); });
  }
  ~LogCapture() { log::setSink(nullptr); }
};

// Keeps quad batches and drops everything else, so a test that finds no calls has shown only that
// no quads were sent.
struct RecordingRenderer : Renderer {
  struct Call {
    Texture* texture;
    // An owned copy, since a span only refers to the caller's memory, which may be reused after
    // the call returns.
    std::vector<Vertex> vertices;
    BlendFunc blend;
    Shader shader;
  };
  std::vector<Call> calls;
  FrameStats stats_;
  void drawQuads(Texture* t, std::span<const Vertex> v, BlendFunc b, Shader s) override {
    calls.push_back({t, {v.begin(), v.end()}, b, s});
  }
  void drawTriangles(Texture*, std::span<const Vertex>, std::span<const uint16_t>, BlendFunc, Shader) override {}
  void flush() override {}
  void beginClipMask(float, bool) override {}
  void endClipMask() override {}
  void endClip() override {}
  void pushTarget(RenderTarget*) override {}
  void popTarget() override {}
  void clear(Color4F) override {}
  Rect viewport() const override { return Rect(0, 0, 768, 1024); }
  const FrameStats& stats() const override { return stats_; }
};

// A running scene with a holder node, so emitters update and their parent can move.
struct Rig {
  // The fixed seed makes random variation repeatable from one Rig to the next. The resource folder
  // is the one that named files are loaded from.
  Headless app{Headless::Options{.resources = SALON_SOURCE_DIR "/tests/engine/data/particles", .seed = 7}};
  Node* holder = nullptr;
  Rig() {
    auto scene = std::make_unique<Scene>();
    // Moving the unique_ptr below passes on ownership without moving the scene itself, so this raw
    // pointer stays good afterwards.
    holder = scene->add(std::make_unique<Node>());
    app.director().runWithScene(std::move(scene));
  }
  // The position is set before the emitter joins the running scene, so its first particles are
  // born in the right place. The holder takes ownership and the returned pointer only observes.
  ParticleSystem* add(std::unique_ptr<ParticleSystem> ps, Vec2 at = {0, 0}) {
    ps->setPosition(at);
    return holder->add(std::move(ps));
  }
  ParticleSystem* add(const std::map<std::string, std::string>& set, const std::string& name, Vec2 at = {0, 0}) {
    return add(ParticleSystem::createFromText(emitterXml(set), name), at);
  }
  // Visits the whole running scene into a fresh recorder, so the calls belong to this one draw and
  // include those of each emitter in the scene.
  RecordingRenderer draw() {
    RecordingRenderer r;
    app.director().runningScene()->visit(r, VisitState{});
    return r;
  }
};

// ---- loading ---------------------------------------------------------------------------------

TEST(Particles, InlineImagesInEveryEncoding) {
  Rig rig;
  std::vector<uint8_t> png = makePng(4, 2, 0xFF000080);  // red at half alpha
  struct Case {
    const char* name;
    std::string value;
  };
  const Case cases[] = {
      {"gzip", "<string>" + base64(zlibBytes(png, true)) + "</string>"},
      {"zlib", "<string>" + base64(zlibBytes(png, false)) + "</string>"},
      {"bare PNG", "<string>" + base64(png) + "</string>"},
      {"as data", "<data>" + base64(zlibBytes(png, true)) + "</data>"},
  };
  std::vector<ParticleSystem*> made;
  for (const Case& c : cases) {
    // The file name points at an image that does not exist, so getting a 4x2 texture shows that
    // the embedded data is used in preference to the name.
    auto* ps = rig.add({{"textureImageData", c.value}, {"textureFileName", "<string>absent.png</string>"}},
                       std::string("inline-") + c.name);
    made.push_back(ps);
    ASSERT_TRUE(ps->isLoaded()) << c.name;
    // Asserted, not just expected, because the following lines dereference the texture.
    ASSERT_TRUE(ps->texture()) << c.name;
    EXPECT_EQ(ps->texture()->width(), 4) << c.name;
    EXPECT_EQ(ps->texture()->height(), 2) << c.name;
    const auto& px = ps->texture()->pixels();
    ASSERT_EQ(px.size(), 4u * 2 * 4) << c.name;
    EXPECT_EQ(px[0], 128) << c.name << ": textures hold premultiplied colour";
    EXPECT_EQ(px[3], 128) << c.name;
  }
  // Emitters from one description share one texture, so they batch together.
  auto* again = rig.add({{"textureImageData", cases[0].value}, {"textureFileName", "<string>absent.png</string>"}},
                        "inline-gzip");
  // Compares pointers: equal pixels in two separate textures would not be enough to batch.
  EXPECT_EQ(again->texture(), made[0]->texture());
  EXPECT_NE(made[1]->texture(), made[0]->texture());
}

TEST(Particles, FilesThroughResources) {
  // Declared before the Rig, so it is already listening during start-up and is destroyed after the
  // app.
  LogCapture capture;
  Rig rig;
  auto* burst = rig.add(ParticleSystem::create("burst.plist"));
  EXPECT_TRUE(burst->isLoaded());
  EXPECT_EQ(burst->config().maxParticles, 30);
  EXPECT_EQ(burst->config().blend, (BlendFunc{BlendFactor::One, BlendFactor::One}));
  ASSERT_TRUE(burst->texture());
  EXPECT_EQ(burst->texture()->name(), "spark.png") << "a path in textureFileName is reduced to the file name";
  EXPECT_FALSE(burst->texture()->isStandIn());
  auto* orbit = rig.add(ParticleSystem::create("orbit.plist"));
  EXPECT_TRUE(orbit->isLoaded());
  EXPECT_EQ(orbit->config().mode, EmitterMode::Radius);
  auto* broken = rig.add(ParticleSystem::create("truncated.plist"));
  EXPECT_FALSE(broken->isLoaded());
  auto* missing = rig.add(ParticleSystem::create("no_such_file.plist"));
  EXPECT_FALSE(missing->isLoaded());
  // Counts the log lines that contain a file name, so unrelated messages do not disturb the
  // result.
  auto mentions = [](const char* file) {
    return std::count_if(gLog.begin(), gLog.end(), [&](auto& l) { return l.find(file) != std::string::npos; });
  };
  EXPECT_EQ(mentions("truncated.plist"), 1);
  EXPECT_EQ(mentions("no_such_file.plist"), 1);
  // The second emitter from the same broken file says nothing new.
  rig.add(ParticleSystem::create("truncated.plist"));
  EXPECT_EQ(mentions("truncated.plist"), 1);
}

TEST(Particles, BadDescriptionsGiveAnEmptyEmitter) {
  std::vector<uint8_t> png = makePng(2, 2, 0xFFFFFFFF);
  std::vector<uint8_t> corrupt = png;
  // Offset 41 is 8 signature bytes, 25 for the IHDR chunk, and 8 for the length and type of IDAT.
  // The 16 bytes spared at the end are the IDAT checksum and the 12-byte IEND chunk, so only
  // compressed pixel data changes.
  for (size_t i = 41; i + 16 < corrupt.size(); ++i) corrupt[i] ^= 0x5A;  // scrambles the IDAT stream
  // A good PNG trailed by 9 MiB of zeros: a decoder would take it, so only the inflate cap refuses it.
  std::vector<uint8_t> bomb = png;
  // 9 MiB is just above the 8 MiB limit the expected message names, and a run of zeros compresses
  // so well that the XML stays short.
  bomb.resize(png.size() + (9u << 20), 0);
  // One case below cuts 30 bytes off the end of this, which removes the 8-byte gzip trailer and
  // the last 22 bytes of compressed data.
  std::vector<uint8_t> gz = zlibBytes(png, true);
  struct Case {
    const char* what;
    std::string xml;
    const char* mentions = "";  // in the message, where the reason matters
  };
  auto with = [](std::map<std::string, std::string> set) { return emitterXml(set); };
  // Encodes the bytes as they are; the cases choose whether to compress them first.
  auto image = [](const std::vector<uint8_t>& b) { return "<string>" + base64(b) + "</string>"; };
  const Case cases[] = {
      {"empty text", ""},
      {"not XML", "particles, please"},
      {"truncated", with({}).substr(0, 200)},
      {"unbalanced tags", "<plist><dict><key>maxParticles</key><integer>5</integer></plist></dict>", "closes <dict>"},
      {"top level is an array", "<plist><array><real>1</real></array></plist>"},
      {"maxParticles as text", with({{"maxParticles", "<string>lots</string>"}}), "maxParticles is not a number"},
      {"duration as a dictionary", with({{"duration", "<dict/>"}}), "duration"},
      {"texture name as a number", with({{"textureFileName", "<real>3</real>"}}), "textureFileName"},
      {"maxParticles 1e9", with({{"maxParticles", "<real>1e9</real>"}}), "maxParticles is out of range"},
      {"negative maxParticles", with({{"maxParticles", "<integer>-5</integer>"}})},
      {"negative lifespan", with({{"particleLifespan", "<real>-2</real>"}}), "particleLifespan"},
      {"not a number", with({{"speed", "<real>nan</real>"}}), "speed"},
      {"infinite gravity", with({{"gravityy", "<real>-inf</real>"}})},
      {"absurd speed", with({{"speed", "<real>1e30</real>"}})},
      {"unknown emitter type", with({{"emitterType", "<integer>3</integer>"}})},
      {"bad base64 image", with({{"textureImageData", "<string>H4sI!!!!</string>"}})},
      {"image neither PNG nor compressed", with({{"textureImageData", image({'G', 'I', 'F', '8', '9', 'a'})}})},
      {"corrupt PNG", with({{"textureImageData", image(zlibBytes(corrupt, true))}}), "corrupt"},
      {"truncated gzip", with({{"textureImageData", image(std::vector<uint8_t>(gz.begin(), gz.end() - 30))}}),
       "truncated"},
      {"PNG declaring 4096x4096", with({{"textureImageData", image(makePng(2, 2, 0xFFFFFFFF, 4096, 4096))}}),
       "4096x4096"},
      {"zip bomb", with({{"textureImageData", image(zlibBytes(bomb, true))}}), "8 MiB"},
      {"compressed non-PNG", with({{"textureImageData", image(zlibBytes({'h', 'e', 'l', 'l', 'o'}, false))}})},
  };
  Rig rig;
  int n = 0;
  for (const Case& c : cases) {
    // A new capture for each case empties the list, so the count of one message below belongs to
    // this case alone.
    LogCapture capture;
    // Each case needs its own name: a repeated failure from the same file is not logged again, and
    // a shared name would leave the later cases without a message.
    std::string name = "bad" + std::to_string(n++) + ".plist";
    auto* ps = rig.add(ParticleSystem::createFromText(c.xml, name), {100, 100});
    EXPECT_FALSE(ps->isLoaded()) << c.what;
    EXPECT_FALSE(ps->isActive()) << c.what;
    // Exactly one line is required, and the assertion also protects the reads of gLog[0] that
    // follow.
    ASSERT_EQ(gLog.size(), 1u) << c.what;
    EXPECT_NE(gLog[0].find(name), std::string::npos) << c.what << ": " << gLog[0];
    EXPECT_NE(gLog[0].find(c.mentions), std::string::npos) << c.what << ": " << gLog[0];
  }
  rig.app.advance(1.0);
  // The cast holds because this test puts nothing but particle systems under the holder.
  for (Node* child : rig.holder->children()) EXPECT_EQ(static_cast<ParticleSystem*>(child)->particleCount(), 0u);
  EXPECT_TRUE(rig.draw().calls.empty());
  EXPECT_EQ(rig.holder->childCount(), std::size(cases)) << "empty emitters stay where they were put";
}

TEST(Particles, MaxParticlesIsClampedAndNeverExceeded) {
  Rig rig;
  struct Case {
    const char* what;
    std::map<std::string, std::string> set;
    size_t cap;
  };
  const Case cases[] = {
      {"over the cap", {{"maxParticles", "<integer>5000</integer>"}, {"particleLifespan", real(0.5)}}, 2000},
      {"short lives, fast emission", {{"maxParticles", "<integer>20</integer>"}, {"particleLifespan", real(0.05)}}, 20},
      {"varied lives",
       {{"maxParticles", "<integer>20</integer>"},
        {"particleLifespan", real(0.5)},
        {"particleLifespanVariance", real(2)}},
       20},
  };
  std::vector<ParticleSystem*> systems;
  for (const Case& c : cases) systems.push_back(rig.add(c.set, c.what));
  EXPECT_EQ(systems[0]->config().maxParticles, kMaxParticlesCap);
  // Remembers the highest count each emitter reached, because the count at the end could be low
  // after a long frame.
  size_t peak[std::size(cases)] = {};
  // Starts with ordinary frames, then uses ones as long as or longer than the 0.05 s and 0.5 s
  // lives, then returns to normal. The limit is checked after each frame so that a brief overshoot
  // is caught.
  for (double frame : {1 / 60.0, 1 / 60.0, 0.5, 2.0, 1 / 60.0}) {
    for (int i = 0; i < 30; ++i) {
      rig.app.step(frame);
      for (size_t k = 0; k < systems.size(); ++k) {
        EXPECT_LE(systems[k]->particleCount(), cases[k].cap) << cases[k].what;
        peak[k] = std::max(peak[k], systems[k]->particleCount());
      }
    }
  }
  // Without this an emitter that hardly emits would also pass. The 5000 request must peak at
  // exactly 2000, the other two at 20.
  for (size_t k = 0; k < systems.size(); ++k) EXPECT_EQ(peak[k], cases[k].cap) << cases[k].what << " fills up";
}

// ---- emission over time -----------------------------------------------------------------------

TEST(Particles, FiniteBurstEndsByItselfAndStaysAChild) {
  Rig rig;
  // 40 particles with a mean life of 1 s gives about 40 births a second, so around 18 are out
  // after 0.45 s, well above the 10 asked for below.
  auto burst = [&](bool autoRemove) {
    auto* ps = rig.add({{"duration", real(0.5)},
                        {"particleLifespan", real(1)},
                        {"particleLifespanVariance", real(0.2)},
                        {"maxParticles", "<integer>40</integer>"}},
                       "burst-in-test");
    ps->setAutoRemoveOnFinish(autoRemove);
    return ps;
  };
  // Only this pointer is kept. The second emitter removes itself from the holder, so a pointer to
  // it would be left dangling.
  ParticleSystem* stays = burst(false);
  burst(true);
  EXPECT_TRUE(stays->isActive());
  rig.app.advance(0.45);
  EXPECT_TRUE(stays->isActive());
  EXPECT_GT(stays->particleCount(), 10u);
  // Brings the clock to 0.55 s, just past the 0.5 s duration, while the shortest life of 0.8 s
  // keeps particles alive.
  rig.app.advance(0.1);
  EXPECT_FALSE(stays->isActive()) << "the burst stops after its duration";
  size_t left = stays->particleCount();
  EXPECT_GT(left, 0u) << "particles already out live on";
  // At 1.05 s the early particles with shorter lives have gone, while later ones can still be
  // alive.
  rig.app.advance(0.5);
  EXPECT_LT(stays->particleCount(), left);
  // The clock now reads 1.85 s, past the latest possible death at 1.7 s.
  rig.app.advance(0.8);  // 0.5 s of emission + at most 1.2 s of life
  EXPECT_EQ(stays->particleCount(), 0u);
  EXPECT_FALSE(stays->isActive());
  ASSERT_EQ(rig.holder->childCount(), 1u) << "only the auto-removing one has gone";
  EXPECT_EQ(rig.holder->children()[0], stays);
  EXPECT_TRUE(rig.draw().calls.empty());
  // A reset starts the same burst again.
  stays->resetSystem();
  rig.app.advance(0.2);
  EXPECT_TRUE(stays->isActive());
  EXPECT_GT(stays->particleCount(), 0u);
}

TEST(Particles, EndlessKeepsEmittingUntilStopped) {
  Rig rig;
  auto* ps = rig.add({{"maxParticles", "<integer>30</integer>"}, {"particleLifespan", real(1)}}, "endless");
  // 30 particles / 1 s of life.
  EXPECT_FLOAT_EQ(ps->emissionRate(), 30.0f);
  for (int second = 0; second < 10; ++second) {
    rig.app.advance(1.0);
    EXPECT_TRUE(ps->isActive());
    // One life's worth of particles are alive at any time once it has warmed up.
    EXPECT_GE(ps->particleCount(), 27u) << "after " << second + 1 << " s";
    EXPECT_LE(ps->particleCount(), 30u);
  }
  // Under a pushed scene it neither emits nor ages.
  rig.app.director().pushScene(std::make_unique<Scene>());
  rig.app.step();  // the push applies at the end of this frame
  // Measured after the step, because the emitter may still have been updated during the frame in
  // which the push was waiting.
  size_t before = ps->particleCount();
  Vec2 where = ps->particleWorldPosition(0);
  rig.app.advance(3.0);
  EXPECT_EQ(ps->particleCount(), before);
  EXPECT_EQ(ps->particleWorldPosition(0), where);
  rig.app.director().popScene();
  rig.app.step();
  ps->stopSystem();
  EXPECT_FALSE(ps->isActive());
  // Slightly longer than the 1 s life, which has no variance here, so even a particle born just
  // before the stop is gone.
  rig.app.advance(1.1);
  EXPECT_EQ(ps->particleCount(), 0u);
}

TEST(Particles, SameSeedSameParticles) {
  // Builds a whole new Rig for each run so that the random sequence starts over from the same
  // seed. The variances matter: without them the particles would match whatever the seed.
  auto run = [] {
    Rig rig;
    auto* ps = rig.add({{"speed", real(50)},
                        {"speedVariance", real(30)},
                        {"angleVariance", real(180)},
                        {"startParticleSizeVariance", real(5)}},
                       "seeded");
    rig.app.advance(1.0);
    std::vector<float> xs;
    for (size_t i = 0; i < ps->particleCount(); ++i) xs.push_back(ps->particleWorldPosition(i).x);
    return xs;
  };
  std::vector<float> a = run(), b = run();
  // Two empty lists would compare equal and prove nothing.
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, b);
}

// ---- where particles go --------------------------------------------------------------------

TEST(Particles, PositionTypesWhenEmitterAndParentMove) {
  struct Case {
    PositionType type;
    Vec2 afterEmitterMoves, afterParentMoves;  // world position of a still particle born at (110, 60)
  };
  // The particle starts at 100 + 10 = 110. The emitter then moves by 200 and the holder by 20. A
  // free particle ignores both, a relative one follows only the holder to 130, and a grouped one
  // follows both, to 310 and then 330.
  const Case cases[] = {
      {PositionType::Free, {110, 60}, {110, 60}},
      {PositionType::Relative, {110, 60}, {130, 60}},
      {PositionType::Grouped, {310, 60}, {330, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    Rig rig;
    rig.holder->setPosition(100, 50);
    auto* ps = rig.add({}, "still", {10, 10});
    EXPECT_EQ(ps->positionType(), PositionType::Free) << "free is the default";
    ps->setPositionType(c.type);
    // About three particles are born in this time. Their speed is zero, so any later change of
    // place comes from the nodes moving.
    rig.app.advance(0.3);
    ASSERT_GT(ps->particleCount(), 0u);
    EXPECT_NEAR(ps->particleWorldPosition(0).x, 110, 1e-3);
    EXPECT_NEAR(ps->particleWorldPosition(0).y, 60, 1e-3);
    ps->setPosition(210, 10);
    rig.app.advance(0.3);
    EXPECT_NEAR(ps->particleWorldPosition(0).x, c.afterEmitterMoves.x, 1e-3);
    EXPECT_NEAR(ps->particleWorldPosition(0).y, c.afterEmitterMoves.y, 1e-3);
    // The newest particle was born at the emitter's new place, whatever the type.
    Vec2 newest = ps->particleWorldPosition(ps->particleCount() - 1);
    // The last index is the newest particle. None of the 5 s lives has ended by now, so index 0 is
    // likewise still the first one born.
    EXPECT_NEAR(newest.x, 310, 1e-3);
    rig.holder->setPosition(120, 50);
    rig.app.step();
    EXPECT_NEAR(ps->particleWorldPosition(0).x, c.afterParentMoves.x, 1e-3);
    // What is drawn is where the particle is: the first quad is centred on it.
    RecordingRenderer r = rig.draw();
    ASSERT_EQ(r.calls.size(), 1u);
    const auto& v = r.calls[0].vertices;
    ASSERT_EQ(v.size(), 4 * ps->particleCount());
    // Vertices 0 and 3 are opposite corners of the quad, so their midpoint is its centre.
    EXPECT_NEAR((v[0].x + v[3].x) / 2, c.afterParentMoves.x, 1e-3);
    EXPECT_NEAR((v[0].y + v[3].y) / 2, c.afterParentMoves.y, 1e-3);
  }
}

TEST(Particles, GravityModeMotion) {
  // The first particle of each, followed for a second.
  struct Case {
    const char* what;
    std::map<std::string, std::string> set;
    Vec2 expected;  // offset from the emitter after 1 s
    float tolerance;
  };
  // Over one second gravity adds half its value: -100 gives -50. In the sideways case -30 from
  // speed and +30 from gravity cancel out. In the radial case 10 from speed and 50 from
  // acceleration make 60, and the small speed gives the push a direction to act along.
  const Case cases[] = {
      {"speed along the angle", {{"speed", real(100)}, {"angle", real(90)}}, {0, 100}, 0.5f},
      {"gravity pulls down", {{"gravityy", real(-100)}}, {0, -50}, 1.5f},
      {"gravity and sideways speed", {{"gravityx", real(60)}, {"speed", real(30)}, {"angle", real(180)}}, {0, 0}, 1.5f},
      {"radial acceleration pushes out", {{"radialAcceleration", real(100)}, {"speed", real(10)}}, {60, 0}, 1.5f},
  };
  for (const Case& c : cases) {
    Rig rig;
    // A copy, since the case table is const and the two settings below are added to each case.
    auto set = c.set;
    set["maxParticles"] = "<integer>100</integer>";  // one every 0.1 s
    // A life far longer than the run keeps index 0 on the same particle throughout.
    set["particleLifespan"] = real(10);
    auto* ps = rig.add(set, c.what, {300, 400});
    rig.app.step(0.1);  // born at the end of this frame, so its clock starts now
    ASSERT_EQ(ps->particleCount(), 1u) << c.what;
    rig.app.advance(1.0);  // 60 frames: semi-implicit Euler gives a*t^2/2 * 61/60
    Vec2 at = ps->particleWorldPosition(0) - Vec2(300, 400);
    EXPECT_NEAR(at.x, c.expected.x, c.tolerance) << c.what;
    EXPECT_NEAR(at.y, c.expected.y, c.tolerance) << c.what;
  }
}

TEST(Particles, RadiusModeOrbits) {
  Rig rig;
  // 40 / 4 gives ten births a second, so the 0.1 s step below produces a single particle, placed
  // at the maximum radius in direction 0.
  auto* ps = rig.add({{"emitterType", "<integer>1</integer>"},
                      {"maxParticles", "<integer>40</integer>"},
                      {"particleLifespan", real(4)},
                      {"maxRadius", real(100)},
                      {"minRadius", real(20)},
                      {"rotatePerSecond", real(90)},
                      {"angle", real(0)}},
                     "orbit-in-test", {400, 500});
  rig.app.step(0.1);
  ASSERT_EQ(ps->particleCount(), 1u);
  Vec2 p = ps->particleWorldPosition(0) - Vec2(400, 500);
  EXPECT_NEAR(p.x, 100, 1e-3);
  EXPECT_NEAR(p.y, 0, 1e-3);
  rig.app.advance(1.0);  // a quarter turn counter-clockwise, radius 100 -> 20 over 4 s
  ASSERT_GT(ps->particleCount(), 1u);
  p = ps->particleWorldPosition(0) - Vec2(400, 500);
  // The radius shrinks by (100 - 20) / 4 = 20 each second, so 80 is left after one second and 60
  // after two.
  EXPECT_NEAR(p.length(), 80, 0.5);
  EXPECT_NEAR(std::atan2(p.y, p.x) * 180 / M_PI, 90, 0.5);
  // The orbit is about where it was born: moving a free emitter does not drag it along.
  ps->setPosition(0, 0);
  rig.app.advance(1.0);
  p = ps->particleWorldPosition(0) - Vec2(400, 500);
  EXPECT_NEAR(p.length(), 60, 0.5);
  // Half a turn lies where atan2 jumps between +180 and -180, so a tiny error can flip the sign.
  // The absolute value accepts both.
  EXPECT_NEAR(std::abs(std::atan2(p.y, p.x) * 180 / M_PI), 180, 0.5);
}

// ---- drawing ---------------------------------------------------------------------------------

TEST(Particles, DrawsOneBatchWithPremultipliedColours) {
  struct Case {
    int src, dst;
    BlendFunc drawn;
  };
  // 0x0302 and 0x0303 are the 770 and 771 that emitterXml uses by default. Colours are already
  // multiplied by alpha when drawn, so a source factor of 0x0302 has to become One, or alpha would
  // be applied twice.
  const Case cases[] = {
      {0x0302, 0x0303, {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}},  // straight "over"
      {0x0302, 1, {BlendFactor::One, BlendFactor::One}},                    // additive glow
      {1, 0x0303, {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}},
      {1, 1, {BlendFactor::One, BlendFactor::One}},
      {0x0306, 0, {BlendFactor::DstColor, BlendFactor::Zero}},
      {12345, 54321, {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}},  // unknown: the usual
  };
  for (const Case& c : cases) {
    Rig rig;
    auto* ps = rig.add({{"blendFuncSource", "<integer>" + std::to_string(c.src) + "</integer>"},
                        {"blendFuncDestination", "<integer>" + std::to_string(c.dst) + "</integer>"},
                        {"rotationStart", real(90)},
                        {"rotationEnd", real(90)}},
                       "blend" + std::to_string(c.src) + "-" + std::to_string(c.dst), {200, 300});
    rig.app.advance(1.0);
    ASSERT_GE(ps->particleCount(), 5u);
    RecordingRenderer r = rig.draw();
    ASSERT_EQ(r.calls.size(), 1u) << "all particles in one call";
    const auto& call = r.calls[0];
    EXPECT_EQ(call.blend, c.drawn) << c.src << "," << c.dst;
    // The description names no image, so the quads are untextured and use the plain colour shader.
    EXPECT_EQ(call.texture, nullptr);
    EXPECT_EQ(call.shader, Shader::Color);
    ASSERT_EQ(call.vertices.size(), 4 * ps->particleCount());
    // Points into the recorded call, so it is valid only as long as r is.
    const Vertex* v = call.vertices.data();
    // Colour (1, 0.5, 0) at alpha 0.5, premultiplied.
    EXPECT_EQ(v[0].r, 128);
    // Green is 0.5 * 0.5 * 255 = 63.75, rounded to 64; red and alpha are 127.5, rounded to 128.
    EXPECT_EQ(v[0].g, 64);
    EXPECT_EQ(v[0].b, 0);
    EXPECT_EQ(v[0].a, 128);
    // A 20-point quad turned a quarter clockwise: its bottom-left corner is now top-left.
    EXPECT_NEAR(v[0].x, 190, 1e-3);
    // The corner offset (-10, -10) turned clockwise becomes (-10, 10), which puts it at (190,
    // 310).
    EXPECT_NEAR(v[0].y, 310, 1e-3);
    EXPECT_NEAR(v[3].x, 210, 1e-3);
    EXPECT_NEAR(v[3].y, 290, 1e-3);
    // Texture coordinates travel with their corner when the quad turns. The unrotated bottom-left
    // has v = 1, so v grows downwards from the top of the image.
    EXPECT_EQ(v[0].u, 0);
    EXPECT_EQ(v[0].v, 1);
    EXPECT_EQ(v[3].u, 1);
    EXPECT_EQ(v[3].v, 0);
  }
  // The node's opacity fades every particle; invisible and off-screen particles are not sent.
  Rig rig;
  auto* ps = rig.add({}, "faded", {200, 300});
  rig.app.advance(0.5);
  ps->setOpacity(127);
  RecordingRenderer r = rig.draw();
  ASSERT_EQ(r.calls.size(), 1u);
  // 0.5 * 127 / 255 of full alpha is 63.5, rounded to 64. Red falls by the same factor because it
  // has to stay premultiplied.
  EXPECT_EQ(r.calls[0].vertices[0].a, 64);
  EXPECT_EQ(r.calls[0].vertices[0].r, 64);
  // Particles are free by default, so those already born stay near (200, 300) and only new ones
  // appear at the emitter's off-screen place.
  ps->setPosition(-500, -500);
  rig.app.step(0.1);
  size_t onScreen = 0;
  // The comparison adds 0 or 1. Testing x alone is enough, because particles here are at either
  // 200 or -500.
  for (size_t i = 0; i < ps->particleCount(); ++i) onScreen += ps->particleWorldPosition(i).x > 0;
  // Makes sure at least one particle was born off-screen; otherwise the vertex count below would
  // hold even if nothing were left out.
  EXPECT_LT(onScreen, ps->particleCount());
  EXPECT_EQ(rig.draw().calls[0].vertices.size(), 4 * onScreen) << "off-screen particles are not sent";
}

}  // namespace
