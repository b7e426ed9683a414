#include "app/shared_state.h"

#include <algorithm>
#include <iterator>

int32_t LEVELNO = 0;
int32_t LevelValue[40] = {};
int32_t WhichHand = 1;
int32_t WhichLeg = 1;
bool isPopupOpen = false;
bool RateUsManage = false;
engine::Size ResolutionSize{0, 0};
float Device_Resosultion_Height = 0.0f;

namespace salon {

void resetSharedState() {
  LEVELNO = 0;
  std::fill(std::begin(LevelValue), std::end(LevelValue), 0);
  WhichHand = 1;
  WhichLeg = 1;
  isPopupOpen = false;
  LockManange = false;
  RateUsManage = false;
  ResolutionSize = {0, 0};
  Device_Resosultion_Height = 0.0f;
}

}  // namespace salon
