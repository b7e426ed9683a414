#include "bridge/desktop_host.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <limits>
#include <random>

#include "bridge/overlay_art.h"
#include "bridge/reward_callbacks.h"
#include "engine/director.h"
#include "engine/node.h"
#include "menus/navigation.h"

namespace salon {

using engine::Color3B;
using engine::InputEvent;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using overlay::shape;

namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();

using overlay::kLilac, overlay::kMint, overlay::kNight, overlay::kPink, overlay::kPlum, overlay::kSun;

// Where the stand-ins sit, in design points.
constexpr Vec2 kCloseAt{678, 934};
constexpr float kCloseSize = 110;  // every control a child could reach is 100 points or more
// The screens that show these keep their controls low (the activity strips and lists, the exit
// popup's question): the ads go above them, below the top banner's place.
constexpr Rect kRectangleAd{234, 705, 300, 250};
constexpr Rect kNativeAd{64, 790, 640, 110};

bool same(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// A square button's box from its centre. Hit tests use the layout, not the drawn scale, so a
// button shrunk while pressed still takes its release at the edge.
Rect squareAt(Vec2 centre, float size) { return {centre.x - size / 2, centre.y - size / 2, size, size}; }

// A node of a fixed content size whose children are laid out in that frame.
std::unique_ptr<Node> frame(Size size, Vec2 anchor = {0, 0}) {
  auto n = std::make_unique<Node>();
  n->setAnchorPoint(anchor);
  n->setContentSize(size);
  return n;
}

// Fills a rectangle with copies of a pattern texture at its own size, so stripes keep their slant.
void tile(Node* parent, const std::shared_ptr<engine::Texture>& tex, Rect area) {
  float tw = float(tex->width()), th = float(tex->height());
  for (float y = area.minY(); y < area.maxY(); y += th)
    for (float x = area.minX(); x < area.maxX(); x += tw) parent->add(shape(tex, {x + tw / 2, y + th / 2}, {tw, th}));
}

using overlay::panel;

const char* linkName(DesktopHost::Link link) {
  switch (link) {
    case DesktopHost::Link::MoreApps:
      return "more-apps page";
    case DesktopHost::Link::Rating:
      return "rating page";
    case DesktopHost::Link::VideoSponsor:
      return "video sponsor page";
    case DesktopHost::Link::Advertiser:
      return "advertiser page";
  }
  return "page";
}

}  // namespace

DesktopHost::DesktopHost() : DesktopHost(Options{}) {}

DesktopHost::DesktopHost(Options options)
    : opt_(options), gate_(std::make_unique<ParentalGate>(options.seed ? *options.seed : std::random_device{}())) {
  interstitialReadyAt_ = opt_.ads ? opt_.interstitialReadyAfter : kNever;
  if (opt_.ads) rewardLoadsAt_ = opt_.rewardReadyAfter;
  build();
  refresh();
}

DesktopHost::~DesktopHost() { uninstall(); }

void DesktopHost::install(engine::Director& director) {
  director_ = &director;
  director.setOverlay([this](engine::Renderer& r) { root_->visit(r, engine::VisitState{}); });
  director.setFrameGate([this](float dt) { return tick(dt); });
  director.eventDispatcher().setInterceptor([this](const InputEvent& e) { return intercept(e); });
  setHost(this);
}

void DesktopHost::uninstall() {
  if (host() == this) setHost(nullptr);
  // Only a director that still exists can be told; it must not call into a host that is gone.
  if (director_ && engine::Director::exists() && &engine::Director::instance() == director_) {
    director_->setOverlay(nullptr);
    director_->setFrameGate(nullptr);
    director_->eventDispatcher().setInterceptor(nullptr);
  }
  director_ = nullptr;
}

void DesktopHost::note(const char* method) {
  // Scenes poll the banner height every second for as long as the game runs: keep the recent past.
  if (requests_.size() >= 4096) requests_.erase(requests_.begin(), requests_.begin() + 2048);
  requests_.push_back(method);
}

Size DesktopHost::screen() const { return director_ ? director_->winSize() : Size(768, 1024); }

// ---- the host's methods ------------------------------------------------------------------

std::string DesktopHost::callString(const char* cls, const char* method, const char* sig) {
  note(method);
  // A wrong class or signature fails the lookup, as it would on the device.
  if (!same(cls, host_class::kAdBridge) || !same(sig, host_sig::kString)) return "";
  if (same(method, "isLoadinterstitialAd")) {
    // Without ads there is nothing to wait for, so the splash screen need not hold.
    return !opt_.ads || interstitialReady_ ? "YES" : "NO";
  }
  if (same(method, "isIconLoaded")) return opt_.ads ? "YES" : "NO";
  if (same(method, "bannerHeight")) return bannerShown_ ? std::to_string(opt_.bannerHeight) : "0";
  return "";
}

void DesktopHost::callVoid(const char* cls, const char* method, const char* sig) {
  note(method);
  if (!same(sig, host_sig::kVoid)) return;
  if (same(cls, host_class::kAdBridge)) {
    if (same(method, "moreApps")) {
      openGate(Link::MoreApps);
    } else if (same(method, "RewardVideoAD")) {
      showRewardVideo();
    } else if (same(method, "bannerAdTop")) {
      bannerShown_ = opt_.ads;
    } else if (same(method, "hideBanner")) {
      bannerShown_ = false;
    } else if (same(method, "interstitialAd")) {
      showInterstitial();
    } else if (same(method, "rectangleBannerHide")) {
      rectangleShown_ = false;
    }
  } else if (same(cls, host_class::kActivity)) {
    // "AppOpenMethod" is only kept in the request list: a children's game shows no ad at launch.
    if (same(method, "Review_Popup")) {
      // Never in the middle of play: without ads it is only noted; with ads it waits for a
      // screen where the child is choosing, and then for the gate.
      if (opt_.ads) ratingPending_ = true;
    } else if (same(method, "showVideoSponsorAdsMethod")) {
      openGate(Link::VideoSponsor);
    }
  } else if (same(cls, host_class::kNativeAds)) {
    if (same(method, "showNativeAds")) {
      nativeShown_ = opt_.ads;
    } else if (same(method, "hideNativeAds")) {
      nativeShown_ = false;
    }
  }
  refresh();
}

void DesktopHost::callVoidInt(const char* cls, const char* method, const char* sig, int /*position*/) {
  note(method);
  // One place for the rectangle whatever position code is asked: it is a stand-in.
  if (same(cls, host_class::kAdBridge) && same(method, "showRectangleBanner") && same(sig, host_sig::kVoidInt))
    rectangleShown_ = opt_.ads;
  refresh();
}

void DesktopHost::callVoidInts(const char* cls, const char* method, const char* sig, int left, int top, int width,
                               int height) {
  note(method);
  if (!same(cls, host_class::kAdBridge) || !same(method, "showIconAd") || !same(sig, host_sig::kVoidInts)) return;
  // An empty rectangle is how the game hides the icon.
  iconShown_ = opt_.ads && width > 0 && height > 0;
  if (iconShown_) {
    float sx = director_ ? director_->scaleX() : 1, sy = director_ ? director_->scaleY() : 1;
    engine::Size frame = director_ ? director_->frameSize() : screen();
    // Back from device pixels (top-left origin) to design points (bottom-left origin). The game
    // places the design at the frame's centre, so bars on either side are taken off here too.
    iconBox_ = Rect(screen().width / 2 + (float(left) - frame.width / 2) / sx,
                    screen().height / 2 - (float(top + height) - frame.height / 2) / sy, float(width) / sx,
                    float(height) / sy);
  }
  refresh();
}

// ---- time ---------------------------------------------------------------------------------

bool DesktopHost::tick(float dt) {
  now_ += dt;
  if (opt_.ads && !interstitialReady_ && modal_ != Modal::Interstitial && now_ >= interstitialReadyAt_)
    interstitialReady_ = true;
  if (rewardLoadsAt_ && now_ >= *rewardLoadsAt_) {
    rewardLoadsAt_.reset();
    if (opt_.rewardFailsToLoad) {
      notifyRewardAdFailedToLoad();
    } else {
      rewardReady_ = true;
      notifyRewardAdLoaded();
    }
  }
  if (ratingPending_ && modal_ == Modal::None && director_ && screenWaitsForChild(director_->runningScene())) {
    ratingPending_ = false;
    openGate(Link::Rating);
  }
  if (modal_ == Modal::RewardVideo && now_ - modalSince_ >= opt_.rewardVideoLength) {
    closeModal();
    // Queued like the device's notification; the game is let go this same frame and hears it.
    notifyUserEarnedReward();
  }
  refresh();
  return modal_ != Modal::None;
}

// ---- what covers the game ----------------------------------------------------------------

void DesktopHost::showInterstitial() {
  if (!opt_.ads || !interstitialReady_ || modal_ != Modal::None) return;
  interstitialReady_ = false;
  interstitialReadyAt_ = kNever;
  modal_ = Modal::Interstitial;
  modalSince_ = now_;
}

void DesktopHost::showRewardVideo() {
  if (!opt_.ads || !rewardReady_ || modal_ != Modal::None) return;
  rewardReady_ = false;
  modal_ = Modal::RewardVideo;
  modalSince_ = now_;
}

void DesktopHost::openGate(Link link) {
  if (modal_ != Modal::None) return;
  pendingLink_ = link;
  // Built the first time it is needed: its words are in the game's font, which the director
  // finds (and a web page may not have fetched yet at start-up).
  if (!gateBuilt_ && engine::Director::exists()) {
    gateBuilt_ = true;
    gate_->build(root_.get(), *tex_);
  }
  gate_->open(now_);
  modal_ = Modal::ParentalGate;
  modalSince_ = now_;
}

void DesktopHost::closeModal() {
  // The SDK loads the next ad once one has been seen.
  if (modal_ == Modal::Interstitial) interstitialReadyAt_ = now_ + opt_.interstitialReadyAfter;
  if (modal_ == Modal::RewardVideo) rewardLoadsAt_ = now_ + opt_.rewardReadyAfter;
  modal_ = Modal::None;
  gate_->close();
}

void DesktopHost::announce(Link link) {
  std::ostream& out = opt_.out ? *opt_.out : std::cout;
  out << "host: would open " << linkName(link) << std::endl;
}

Rect DesktopHost::closeButtonBox() const {
  if (modal_ == Modal::Interstitial && now_ - modalSince_ >= opt_.closeAfter) return squareAt(kCloseAt, kCloseSize);
  if (modal_ == Modal::RewardVideo) return squareAt(kCloseAt, kCloseSize);
  return {};
}

std::vector<Rect> DesktopHost::standInAds() const {
  std::vector<Rect> shown;
  if (bannerShown_) shown.push_back(banner_->boundingBox());
  if (rectangleShown_) shown.push_back(kRectangleAd);
  if (nativeShown_) shown.push_back(kNativeAd);
  if (iconShown_) shown.push_back(iconBox_);
  return shown;
}

int DesktopHost::gateNumber() const { return gate_->number(); }
Vec2 DesktopHost::gateDigitButton(int digit) const { return ParentalGate::digitKey(digit); }
Vec2 DesktopHost::gateCancelButton() const { return ParentalGate::cancelKey(); }

// ---- input --------------------------------------------------------------------------------

DesktopHost::Press DesktopHost::controlAt(Vec2 p) const {
  switch (modal_) {
    case Modal::Interstitial:
    case Modal::RewardVideo:
      if (closeButtonBox().containsPoint(p)) return {Control::Close};
      return {};
    case Modal::ParentalGate: {
      ParentalGate::Hit hit = gate_->hitAt(p, now_);
      if (hit.key == ParentalGate::Key::Cancel) return {Control::GateCancel};
      if (hit.key == ParentalGate::Key::Digit) return {Control::Digit, hit.digit};
      return {};
    }
    case Modal::None:
      break;
  }
  if (iconShown_ && iconBox_.containsPoint(p)) return {Control::IconAd};
  if (bannerShown_ && banner_->boundingBox().containsPoint(p)) return {Control::BannerAd};
  if (rectangleShown_ && kRectangleAd.containsPoint(p)) return {Control::RectangleAd};
  if (nativeShown_ && kNativeAd.containsPoint(p)) return {Control::NativeAd};
  return {};
}

bool DesktopHost::intercept(const InputEvent& e) {
  using Kind = InputEvent::Kind;
  switch (e.kind) {
    case Kind::TouchDown: {
      Press p = controlAt(e.location);
      // Over the game only our own ads are ours; while something covers it, every touch is.
      if (modal_ == Modal::None && p.control == Control::None) return false;
      ownTouch_ = e.id;
      pressed_ = p;
      refresh();
      return true;
    }
    case Kind::TouchMove:
      return ownTouch_ && *ownTouch_ == e.id;
    case Kind::TouchUp:
    case Kind::TouchCancel: {
      // The rest of a touch the game began stays the game's, even if an ad came up meanwhile.
      if (!ownTouch_ || *ownTouch_ != e.id) return false;
      ownTouch_.reset();
      Press was = pressed_;
      pressed_ = {};
      // A control acts on release inside itself, so a slip of the finger does nothing.
      if (e.kind == Kind::TouchUp && was.control != Control::None) {
        Press at = controlAt(e.location);
        if (at.control == was.control && at.digit == was.digit) activate(was);
      }
      refresh();
      return true;
    }
    case Kind::KeyDown:
      return modal_ != Modal::None;
    case Kind::KeyUp:
      if (modal_ == Modal::None) return false;
      if (engine::isBackKey(e.key)) back();
      return true;
  }
  return false;
}

void DesktopHost::back() {
  switch (modal_) {
    case Modal::Interstitial:
      // Like the cross: not before it is there.
      if (now_ - modalSince_ >= opt_.closeAfter) closeModal();
      break;
    case Modal::RewardVideo:
    case Modal::ParentalGate:
      closeModal();
      break;
    case Modal::None:
      break;
  }
  refresh();
}

void DesktopHost::activate(Press press) {
  switch (press.control) {
    case Control::Close:
    case Control::GateCancel:
      // Closing the video early forfeits the reward; cancelling the gate leaves the game as it was.
      closeModal();
      break;
    case Control::Digit:
      if (gate_->type(press.digit, now_) == ParentalGate::Answer::Right) {
        Link link = pendingLink_;
        closeModal();
        announce(link);
      }
      break;
    case Control::BannerAd:
    case Control::RectangleAd:
    case Control::NativeAd:
    case Control::IconAd:
      openGate(Link::Advertiser);
      break;
    case Control::None:
      break;
  }
}

// ---- drawing ------------------------------------------------------------------------------

void DesktopHost::build() {
  const overlay::Textures& t = *(tex_ = std::make_unique<overlay::Textures>());
  root_ = std::make_unique<Node>();
  root_->setContentSize({768, 1024});

  // Top banner: laid out at 768 x 100 and stretched to the banner's height.
  banner_ = root_->add(frame({768, 100}), 1);
  tile(banner_, t.candy, {0, 0, 768, 100});
  banner_->add(shape(t.disc, {60, 50}, {70, 70}, kSun));
  banner_->add(shape(t.roundedRect, {330, 62}, {360, 22}, engine::kWhite3B));
  banner_->add(shape(t.roundedRect, {300, 34}, {300, 16}, kPlum, 160));
  banner_->add(shape(t.roundedRect, {660, 50}, {160, 64}, kMint));

  rectangle_ = root_->add(frame(kRectangleAd.size), 2);
  rectangle_->setPosition(kRectangleAd.origin);
  panel(rectangle_, t, {150, 125}, {288, 238}, kLilac, kPlum);
  rectangle_->add(shape(t.disc, {150, 150}, {130, 130}, kPink));
  rectangle_->add(shape(t.disc, {190, 185}, {50, 50}, kSun));
  rectangle_->add(shape(t.roundedRect, {150, 45}, {180, 48}, kMint));

  native_ = root_->add(frame(kNativeAd.size), 2);
  native_->setPosition(kNativeAd.origin);
  panel(native_, t, {320, 55}, {628, 98}, engine::kWhite3B, kPlum);
  native_->add(shape(t.roundedRect, {60, 55}, {76, 76}, kSun));
  native_->add(shape(t.roundedRect, {270, 70}, {260, 20}, kPlum, 200));
  native_->add(shape(t.roundedRect, {240, 38}, {200, 14}, kPlum, 120));
  native_->add(shape(t.roundedRect, {540, 55}, {140, 60}, kPink));

  // The icon ad: laid out at 100 x 100 and stretched to the rectangle the game asks for.
  icon_ = root_->add(frame({100, 100}), 3);
  icon_->add(shape(t.roundedRect, {50, 50}, {100, 100}, kPlum));
  icon_->add(shape(t.roundedRect, {50, 50}, {88, 88}, kSun));
  icon_->add(shape(t.disc, {50, 46}, {56, 56}, kPink));
  icon_->add(shape(t.disc, {40, 58}, {16, 16}, engine::kWhite3B));

  // The full-screen interstitial: a cross to close it shows only after a while.
  interstitial_ = root_->add(frame({768, 1024}), 10);
  tile(interstitial_, t.sky, {0, 0, 768, 1024});
  panel(interstitial_, t, {384, 570}, {600, 600}, engine::kWhite3B, kPlum);
  interstitial_->add(shape(t.disc, {384, 640}, {300, 300}, kPink));
  interstitial_->add(shape(t.disc, {470, 730}, {110, 110}, kSun));
  interstitial_->add(shape(t.roundedRect, {384, 370}, {320, 100}, kMint));
  interstitial_->add(shape(t.roundedRect, {384, 120}, {500, 24}, kLilac));
  interstitialTimer_ = interstitial_->add(shape(t.solid, {134, 120}, {500, 12}, kPlum));
  interstitialTimer_->setAnchorPoint({0, 0.5f});
  interstitialClose_ = interstitial_->add(overlay::closeButton(t, kCloseAt, kCloseSize));

  // The rewarded video: a screen with a play sign and a bar; its cross closes it early.
  video_ = root_->add(frame({768, 1024}), 10);
  video_->add(shape(t.solid, {384, 512}, {768, 1024}, kNight, 240));
  panel(video_, t, {384, 600}, {680, 400}, {70, 90, 160}, {20, 24, 60});
  video_->add(shape(t.playArrow, {396, 600}, {170, 170}, engine::kWhite3B));
  video_->add(shape(t.roundedRect, {384, 340}, {600, 30}, {90, 84, 130}));
  videoProgress_ = video_->add(shape(t.solid, {84, 340}, {600, 16}, kPink));
  videoProgress_->setAnchorPoint({0, 0.5f});
  videoClose_ = video_->add(overlay::closeButton(t, kCloseAt, kCloseSize));

}

void DesktopHost::refresh() {
  Size win = screen();
  float sy = director_ ? director_->scaleY() : 1;

  banner_->setVisible(bannerShown_);
  if (bannerShown_) {
    float h = float(opt_.bannerHeight) / sy;
    banner_->setScale(win.width / 768, h / 100);
    banner_->setPosition(0, win.height - h);
  }
  rectangle_->setVisible(rectangleShown_);
  native_->setVisible(nativeShown_);
  icon_->setVisible(iconShown_);
  if (iconShown_) {
    icon_->setPosition(iconBox_.origin);
    icon_->setScale(iconBox_.size.width / 100, iconBox_.size.height / 100);
  }

  double shownFor = now_ - modalSince_;
  auto pressedScale = [this](Control c, int digit = -1) {
    return pressed_.control == c && pressed_.digit == digit ? 0.92f : 1.0f;
  };

  interstitial_->setVisible(modal_ == Modal::Interstitial);
  if (modal_ == Modal::Interstitial) {
    bool closable = shownFor >= opt_.closeAfter;
    interstitialClose_->setVisible(closable);
    interstitialClose_->setScale(pressedScale(Control::Close));
    interstitialTimer_->setVisible(!closable);
    float part = opt_.closeAfter > 0 ? float(std::min(shownFor / opt_.closeAfter, 1.0)) : 1.0f;
    interstitialTimer_->setScaleX(500.0f / float(tex_->solid->width()) * part);
  }

  video_->setVisible(modal_ == Modal::RewardVideo);
  if (modal_ == Modal::RewardVideo) {
    videoClose_->setScale(pressedScale(Control::Close));
    float part = opt_.rewardVideoLength > 0 ? float(std::min(shownFor / opt_.rewardVideoLength, 1.0)) : 1.0f;
    videoProgress_->setScaleX(600.0f / float(tex_->solid->width()) * part);
  }

  ParentalGate::Hit pressedKey;
  if (pressed_.control == Control::GateCancel) pressedKey = {ParentalGate::Key::Cancel};
  if (pressed_.control == Control::Digit) pressedKey = {ParentalGate::Key::Digit, pressed_.digit};
  gate_->refresh(now_, pressedKey);
}

}  // namespace salon
