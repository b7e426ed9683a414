#include "bridge/reward_callbacks.h"

#include <functional>

#include "bridge/bridge.h"
#include "engine/director.h"

// Starts false; set by the first rewarded-ad-loaded notification and never cleared.
bool LockManange = false;

namespace salon {

namespace {
// The host may speak from its own thread; scene code only ever runs on the main thread, so the
// work waits for the start of the next frame. Without a director no game is running to tell.
void onMainThread(std::function<void()> fn) {
  if (engine::Director::exists()) engine::Director::instance().runOnMainThread(std::move(fn));
}
}  // namespace

void notifyRewardAdLoaded() {
  onMainThread([] {
    LockManange = true;
    if (pluvexRewardListener) pluvexRewardListener->onRewardAdLoaded();
  });
}

void notifyRewardAdFailedToLoad() {
  onMainThread([] {
    if (pluvexRewardListener) pluvexRewardListener->onRewardAdFailedToLoad();
  });
}

void notifyUserEarnedReward() {
  onMainThread([] {
    if (pluvexRewardListener) pluvexRewardListener->onUserEarnedReward();
  });
}

}  // namespace salon

#define SALON_JNI_EXPORT __attribute__((visibility("default"), used))

extern "C" {
SALON_JNI_EXPORT void Java_com_salon_host_RewardAds_PluvexOnRewardADLoaded(void*, void*) {
  salon::notifyRewardAdLoaded();
}
SALON_JNI_EXPORT void Java_com_salon_host_RewardAds_PluvexOnRewardAdFailedToLoad(void*, void*) {
  salon::notifyRewardAdFailedToLoad();
}
SALON_JNI_EXPORT void Java_com_salon_host_RewardAds_PluvexOnUserEarnedReward(void*, void*) {
  salon::notifyUserEarnedReward();
}
}

// The exported names must follow our rewarded-ad class if it ever moves.
static_assert(salon::isJniExportName("Java_com_salon_host_RewardAds_PluvexOnRewardADLoaded",
                                     salon::host_class::kRewardAds, "PluvexOnRewardADLoaded"));
static_assert(salon::isJniExportName("Java_com_salon_host_RewardAds_PluvexOnRewardAdFailedToLoad",
                                     salon::host_class::kRewardAds, "PluvexOnRewardAdFailedToLoad"));
static_assert(salon::isJniExportName("Java_com_salon_host_RewardAds_PluvexOnUserEarnedReward",
                                     salon::host_class::kRewardAds, "PluvexOnUserEarnedReward"));
