#pragma once
// The host on the desktop. By default it is what a children's build should be: no ads at all,
// and a rating request is only kept in the list of requests. With ads on (--ads) it simulates each
// of them, drawn from shapes over the game where the game leaves room, so every path of the
// game's ad code can be played and seen; the rating prompt then waits for a screen that waits for
// the child. Links out of the game (more apps, rating, the video page, a tapped ad) always wait
// behind a parental gate and then only print what would open.
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/host.h"
#include "bridge/parental_gate.h"
#include "engine/events.h"
#include "engine/geometry.h"

namespace engine {
class Director;
class Node;
class Renderer;
}  // namespace engine

namespace salon {

namespace overlay {
struct Textures;
}  // namespace overlay

class DesktopHost : public Host {
 public:
  struct Options {
    bool ads = false;                   // simulate the ads
    int bannerHeight = 100;             // device pixels of the top banner
    double interstitialReadyAfter = 3;  // seconds until an interstitial has loaded, again after each one shown
    double rewardReadyAfter = 1;        // seconds until a rewarded video has loaded, again after each one shown
    bool rewardFailsToLoad = false;     // report the rewarded video as failed to load instead
    double closeAfter = 5;              // seconds before the interstitial can be closed
    double rewardVideoLength = 5;       // seconds the rewarded video runs before it pays out
    std::optional<uint64_t> seed;       // the gate's numbers; none: different every run
    std::ostream* out = nullptr;        // where links out are announced; none: stdout
  };

  // What covers the game, holding it and taking all input, if anything.
  enum class Modal { None, Interstitial, RewardVideo, ParentalGate };
  // Where a passed gate would send the player.
  enum class Link { MoreApps, Rating, VideoSponsor, Advertiser };

  DesktopHost();
  explicit DesktopHost(Options options);
  ~DesktopHost() override;
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // Draws over the game through the director's overlay, runs its clock and holds the game from
  // the director's frame gate, takes input from its interceptor, and becomes the current host.
  void install(engine::Director& director);
  void uninstall();

  std::string callString(const char* cls, const char* method, const char* sig) override;
  void callVoid(const char* cls, const char* method, const char* sig) override;
  void callVoidInt(const char* cls, const char* method, const char* sig, int a) override;
  void callVoidInts(const char* cls, const char* method, const char* sig, int a, int b, int c, int d) override;

  // ---- what it shows, for tests and the demo driver ----
  Modal modal() const { return modal_; }
  bool bannerShown() const { return bannerShown_; }
  bool interstitialReady() const { return interstitialReady_; }
  bool rewardReady() const { return rewardReady_; }
  // The close button of the ad on screen, in design points; empty while it is not there.
  engine::Rect closeButtonBox() const;
  // The icon ad in design points; empty while hidden.
  engine::Rect iconAdBox() const { return iconShown_ ? iconBox_ : engine::Rect(); }
  // Every stand-in ad showing over the game (banner, rectangle, native ad, icon), in design points.
  std::vector<engine::Rect> standInAds() const;
  // The gate's number (what a parent reads in words), its state and its keys' centres in design points.
  const ParentalGate& gate() const { return *gate_; }
  int gateNumber() const;
  engine::Vec2 gateDigitButton(int digit) const;
  engine::Vec2 gateCancelButton() const;
  // A rating request kept for a screen that waits for the child (with ads; without, it is dropped).
  bool ratingPending() const { return ratingPending_; }
  // The methods asked for lately, in order (the app-open request shows nothing and is only kept here).
  const std::vector<std::string>& requests() const { return requests_; }
  // Seconds of the host's own clock; it runs while the game is held.
  double clock() const { return now_; }

 private:
  enum class Control { None, Close, GateCancel, Digit, BannerAd, RectangleAd, NativeAd, IconAd };
  struct Press {
    Control control = Control::None;
    int digit = -1;
  };

  void build();
  bool tick(float dt);
  bool intercept(const engine::InputEvent& e);
  Press controlAt(engine::Vec2 p) const;
  void activate(Press press);
  void back();
  void refresh();

  void showInterstitial();
  void showRewardVideo();
  void openGate(Link link);
  void closeModal();
  void announce(Link link);
  void note(const char* method);
  engine::Size screen() const;

  Options opt_;
  engine::Director* director_ = nullptr;
  double now_ = 0;

  bool bannerShown_ = false;
  bool rectangleShown_ = false;
  bool nativeShown_ = false;
  bool iconShown_ = false;
  engine::Rect iconBox_;
  bool interstitialReady_ = false;
  double interstitialReadyAt_ = 0;
  bool rewardReady_ = false;
  std::optional<double> rewardLoadsAt_;

  Modal modal_ = Modal::None;
  double modalSince_ = 0;
  Link pendingLink_ = Link::MoreApps;
  std::unique_ptr<ParentalGate> gate_;
  bool gateBuilt_ = false;
  bool ratingPending_ = false;

  std::optional<int> ownTouch_;  // a touch that began on something of ours
  Press pressed_;

  std::vector<std::string> requests_;

  // Drawing, all under one root in design space.
  std::unique_ptr<overlay::Textures> tex_;
  std::unique_ptr<engine::Node> root_;
  engine::Node* banner_ = nullptr;
  engine::Node* rectangle_ = nullptr;
  engine::Node* native_ = nullptr;
  engine::Node* icon_ = nullptr;
  engine::Node* interstitial_ = nullptr;
  engine::Node* interstitialClose_ = nullptr;
  engine::Node* interstitialTimer_ = nullptr;
  engine::Node* video_ = nullptr;
  engine::Node* videoClose_ = nullptr;
  engine::Node* videoProgress_ = nullptr;
};

}  // namespace salon
