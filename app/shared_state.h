#pragma once
// Process-wide values the screens use to talk to each other. They live for the whole run and
// are never saved; the persisted keys are listed below.
#include <cstdint>

#include "engine/geometry.h"

// Activity number (1..8) being started, or to be started by the next loading screen.
extern int32_t LEVELNO;
// Play counters as last read from the store; entry n (1..8) is activity n.
extern int32_t LevelValue[40];
// Skin tones (1..4) chosen for the hand and the leg activities.
extern int32_t WhichHand;
extern int32_t WhichLeg;
// The running activity's skin-tone popup has the input.
extern bool isPopupOpen;
// The host has reported a loaded rewarded video; only ever goes from false to true.
extern bool LockManange;
// Not the first launch, so the rating prompt may be asked for.
extern bool RateUsManage;
// Window size in device pixels, read at start-up before the design size applies.
extern engine::Size ResolutionSize;
extern float Device_Resosultion_Height;

namespace salon {

// Persisted keys.
inline constexpr const char* kLevelPlayKey = "LevelPlay%d";
inline constexpr const char* kFirstTimeRateUsKey = "FirstTimeRateUs";
inline constexpr const char* kNailHandDecoKey = "NailHandDecoKey%d";
inline constexpr const char* kZoomNailHandDecoKey = "ZoomNailHandDecoKey%d";
inline constexpr const char* kNailLegDecoKey = "NailLegDecoKey%d";

// Resets every shared value to its start-of-process state (tests run many games in one process).
void resetSharedState();

}  // namespace salon
