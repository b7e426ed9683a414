/*
 * Forwards ad, rating and banner requests from the game to a host object, addressed by class name,
 * method name and signature. Each request reads the host pointer when it is made, so with no host
 * set, commands do nothing and queries fall back to false or 0. Answers come back as text and are
 * parsed here. Only the icon ad needs geometry: its design-space box is turned into screen pixels
 * before the call.
 */
#include "bridge/bridge.h"

#include <atomic>
#include <cmath>
#include <limits>

#include "engine/director.h"

PluvexRewardListener* pluvexRewardListener = nullptr;

namespace salon {

namespace {
std::atomic<Host*> gHost{nullptr};

namespace cls = host_class;
namespace sig = host_sig;

// Without a host the answer is an empty string, which isYes reads as false and parseBannerHeight
// as 0. The pointer is loaded once into a local, so the null check and the call see the same host.
std::string query(const char* c, const char* method) {
  Host* h = host();
  return h ? h->callString(c, method, sig::kString) : std::string();
}
void call(const char* c, const char* method) {
  if (Host* h = host()) h->callVoid(c, method, sig::kVoid);
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Truncates toward zero; values beyond int (a broken frame size) clamp instead of overflowing.
int truncToInt(double v) {
  // NaN compares false with both limits, so without this test it would reach the int conversion,
  // which is undefined for it.
  if (std::isnan(v)) return 0;
  if (v >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return int(std::trunc(v));
}
}  // namespace

void setHost(Host* h) { gHost.store(h); }
Host* host() { return gHost.load(); }

bool isYes(std::string_view answer) { return answer == "YES"; }

// Reads leading blanks, one optional sign, then digits up to the first other character: " 90px"
// gives 90, and text with no digits gives 0.
int parseBannerHeight(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Accumulate as a negative number: its range reaches INT_MIN, so both limits clamp cleanly.
  constexpr int kMin = std::numeric_limits<int>::min();
  int value = 0;
  bool clamped = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    int digit = text[i] - '0';
    // The division truncates toward zero, so this is the exact limit: at -214748364 a digit 8
    // still fits and gives INT_MIN, while 9 clamps. Later digits are skipped.
    if (clamped || value < (kMin + digit) / 10) {
      clamped = true;
      continue;
    }
    value = value * 10 - digit;
  }
  if (clamped) return negative ? kMin : std::numeric_limits<int>::max();
  if (negative) return value;
  // INT_MIN has no positive counterpart, so negating it would overflow.
  return value == kMin ? std::numeric_limits<int>::max() : -value;
}

// x and y are the centre of the ad. A 100 x 100 box at (384, 512) in a 768 x 1024 frame at scale 1
// gives left 334, top 462.
PixelRect iconAdPixels(float x, float y, float w, float h, engine::Size frame, float sx, float sy) {
  // The host places views from the top-left corner of the screen in pixels; we think in design
  // points from the bottom-left, centred on the middle of the 768 x 1024 design.
  double left = frame.width / 2.0 + (double(x) - w / 2.0 - 384.0) * sx;
  double top = frame.height / 2.0 - (double(y) + h / 2.0 - 512.0) * sy;
  return {truncToInt(left), truncToInt(top), truncToInt(double(w) * sx), truncToInt(double(h) * sy)};
}

}  // namespace salon

using namespace salon;

bool Pluvex::isIconADLoaded() { return isYes(query(cls::kAdBridge, "isIconLoaded")); }
bool Pluvex::isInterstitalADLoaded() { return isYes(query(cls::kAdBridge, "isLoadinterstitialAd")); }
int Pluvex::getBannerHeight() { return parseBannerHeight(query(cls::kAdBridge, "bannerHeight")); }

void Pluvex::showMoreApps() { call(cls::kAdBridge, "moreApps"); }
void Pluvex::showRewardAds() { call(cls::kAdBridge, "RewardVideoAD"); }
void Pluvex::showBannerAdsTop() { call(cls::kAdBridge, "bannerAdTop"); }
void Pluvex::hideBannerAds() { call(cls::kAdBridge, "hideBanner"); }
void Pluvex::showInterstitialAds() { call(cls::kAdBridge, "interstitialAd"); }
void Pluvex::hideRectangleBanner() { call(cls::kAdBridge, "rectangleBannerHide"); }

void Pluvex::showRectangleBanner(int rectangleBannerPostion) {
  if (Host* h = host()) h->callVoidInt(cls::kAdBridge, "showRectangleBanner", sig::kVoidInt, rectangleBannerPostion);
}

void Pluvex::showIconAd(float x, float y, float w, float h) {
  Host* hst = host();
  if (!hst) return;
  // With no director yet, the design size at scale 1 stands in, so only the y axis is flipped.
  engine::Size frame{768, 1024};
  float sx = 1, sy = 1;
  if (engine::Director::exists()) {
    engine::Director& d = engine::Director::instance();
    frame = d.frameSize();
    sx = d.scaleX();
    sy = d.scaleY();
  }
  PixelRect r = iconAdPixels(x, y, w, h, frame, sx, sy);
  hst->callVoidInts(cls::kAdBridge, "showIconAd", sig::kVoidInts, r.left, r.top, r.width, r.height);
}

// The host has no separate hide: an empty rectangle at the design's bottom-left corner hides it.
void Pluvex::hideIconAd() { showIconAd(0, 0, 0, 0); }

// Keeps one listener at a time; replacing or removing it does not delete the old one.
void Pluvex::setPluvexRewardListener(PluvexRewardListener* listener) { pluvexRewardListener = listener; }
void Pluvex::removePluvexRewardListener() { pluvexRewardListener = nullptr; }

void AdSponsor::RateGame() { call(cls::kActivity, "Review_Popup"); }
void AdSponsor::AppOpenMethod() { call(cls::kActivity, "AppOpenMethod"); }
void AdSponsor::showVideoSponsorAds() { call(cls::kActivity, "showVideoSponsorAdsMethod"); }

void QZNNativeJNI::showNativeAds() { call(cls::kNativeAds, "showNativeAds"); }
void QZNNativeJNI::hideNativeAds() { call(cls::kNativeAds, "hideNativeAds"); }
