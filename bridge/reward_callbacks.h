#pragma once
// The host's three rewarded-video notifications. They may come from any thread; each is queued
// with Director::runOnMainThread and delivered to the current PluvexRewardListener at the start
// of the next frame. The listener is looked up then, not now, so a scene that has dropped it in
// the meantime is not called.

namespace salon {

// Sets LockManange (it stays set) and calls onRewardAdLoaded.
void notifyRewardAdLoaded();
void notifyRewardAdFailedToLoad();
void notifyUserEarnedReward();

}  // namespace salon

// The same three as native methods of our rewarded-ad class (host_class::kRewardAds), exported
// under the JNI naming rule. JNIEnv* and jobject are passed through as plain pointers; we use
// neither, so no JNI headers are needed here.
extern "C" {
void Java_com_salon_host_RewardAds_PluvexOnRewardADLoaded(void* env, void* thiz);
void Java_com_salon_host_RewardAds_PluvexOnRewardAdFailedToLoad(void* env, void* thiz);
void Java_com_salon_host_RewardAds_PluvexOnUserEarnedReward(void* env, void* thiz);
}
