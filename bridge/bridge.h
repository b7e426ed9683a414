#pragma once
// The game's calls to the host's ads and services. Every operation is fire-and-forget except the
// three queries; all of them go through the current host (bridge/host.h) and do nothing without one.
#include <string_view>

#include "bridge/host.h"
#include "bridge/reward_callbacks.h"
#include "bridge/shared_flags.h"
#include "engine/geometry.h"

// The rewarded-video listener: the nail-art scenes register themselves while a video may pay out.
// Its operations are called on the main thread, at the start of the frame after the host spoke.
class PluvexRewardListener {
 public:
  virtual ~PluvexRewardListener() = default;
  virtual void onRewardAdLoaded() {}
  virtual void onRewardAdFailedToLoad() {}
  virtual void onUserEarnedReward() {}
};

// The current listener, or null. Written and read on the main thread only.
extern PluvexRewardListener* pluvexRewardListener;

// The ad SDK bridge.
class Pluvex {
 public:
  static bool isIconADLoaded();
  static bool isInterstitalADLoaded();
  // Device pixels of the top banner; 0 while none is shown.
  static int getBannerHeight();

  static void showMoreApps();
  static void showRewardAds();
  static void showBannerAdsTop();
  static void hideBannerAds();
  static void showInterstitialAds();
  static void hideRectangleBanner();
  static void showRectangleBanner(int rectangleBannerPostion);

  // A w by h rectangle centred on (x, y), in design points.
  static void showIconAd(float x, float y, float w, float h);
  static void hideIconAd();

  static void setPluvexRewardListener(PluvexRewardListener* listener);
  static void removePluvexRewardListener();
};

// The host activity.
class AdSponsor {
 public:
  static void RateGame();
  static void AppOpenMethod();
  static void showVideoSponsorAds();
};

// The native-ad class.
class QZNNativeJNI {
 public:
  static void showNativeAds();
  static void hideNativeAds();
};

namespace salon {

// A query's text means yes exactly when it is "YES".
bool isYes(std::string_view answer);
// The banner height text as a decimal int: leading blanks and one sign skipped, digits read up to
// the first non-digit, no digits gives 0, out of range clamps to the int limits.
int parseBannerHeight(std::string_view text);

// The icon-ad rectangle as the host wants it: device pixels, origin at the top-left corner.
struct PixelRect {
  int left = 0, top = 0, width = 0, height = 0;
  constexpr bool operator==(const PixelRect&) const = default;
};
// Converts a w by h rectangle centred on (x, y) in design points (768 x 1024, origin bottom-left)
// for a device frame in pixels with sx, sy pixels per point; each value truncated toward zero.
PixelRect iconAdPixels(float x, float y, float w, float h, engine::Size frame, float sx, float sy);

}  // namespace salon
