#pragma once
#include <memory>

#include "activities/cleaning.h"

namespace salon {

// Activity 1: the hand cleaning.
class View1_HandCleaning : public CleaningActivity {
 public:
  static std::unique_ptr<engine::Scene> scene();
  static std::unique_ptr<View1_HandCleaning> create();

  void V1OpenPanel(int page) { openPanel(page); }
  void V1ActiveTool(int tool) { activateTool(tool); }
  void V1ToolTouchEnd() { toolTouchEnd(); }
  void V1DisplayHandIndication() { displayHandIndication(); }
  void V1HideHandIndication() { hideHandIndication(); }
  void V1IncreseProgress(float amount) { increaseProgress(amount); }
  void V1ClockProcess() { clockProcess(); }

 private:
  View1_HandCleaning() : CleaningActivity(handCleaningLayout()) {}
};

}  // namespace salon
