#include "activities/view2_hand_spa.h"

#include "activity/park.h"
#include "activity/motions.h"
#include "activity/rules/nail_care.h"
#include "activity/rules/rubbing.h"
#include "activity/rules/snapshot_brush.h"
#include "app/helpers.h"
#include "app/shared_state.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/particles.h"
#include "engine/render_texture.h"
#include "engine/sprite.h"

namespace salon {

using namespace engine;

namespace {

const ActivityConfig kConfig{
    .digit = 2,
    .background = "V2_Bg.png",
    .panelToolPattern = "V2_PanelTool%d.png",
    .useToolPattern = "V2_UseTool%d.png",
    .tools =
        {
            {.page = 1, .slot = {144, 122}, .useAnchor = {0.5f, 0.5f}, .probeScale = {1, 1}, .probeOffset = {-50, -50}},  // mask brush
            {.page = 1, .slot = {395, 109}, .useAnchor = {0.18f, 0.86f}, .probeScale = {0.5f, 3.5f}, .probeOffset = {-200, -70},
             .probeRotation = 30},                                                                                                // shower
            {.page = 1, .slot = {648, 93}, .useAnchor = {0.5f, 0}, .probeScale = {2.5f, 3.5f}, .probeOffset = {0, 120}},      // towel
            {.page = 2, .slot = {136, 78}, .useAnchor = {0.75f, 0}, .probeScale = {0.5f, 0.5f}, .probeOffset = {-140, 60}},   // cuticle cutter
            {.page = 2, .slot = {403, 83}, .useAnchor = {0.5f, 0.5f}, .probeScale = {1, 1}, .probeOffset = {-60, -50}},       // nail clipper
            {.page = 2, .slot = {624, 84}, .useAnchor = {0.6f, 0.5f}, .probeScale = {2, 1}, .probeOffset = {-60, 0}},         // nail file
        },
    .panelExtras = {{.tool = 1, .image = "V2_PanelTool1_1.png", .position = {146, 109}}},  // the mask bowl
    .nextActivity = 3,
    .workAreaPattern = "V2_Hand%d.png",
};

constexpr Vec2 kHandPos{374, 412};
constexpr Vec2 kNails[5] = {{164, 696}, {303, 932}, {400, 971}, {486, 948}, {585, 830}};
constexpr Vec2 kPieces[5][2] = {{{189, 694}, {176, 711}}, {{280, 917}, {323, 912}}, {{381, 943}, {421, 957}},
                                {{462, 937}, {505, 929}}, {{563, 819}, {600, 815}}};
constexpr Vec2 kDrops[10] = {{318, 756}, {329, 585}, {409, 730}, {409, 469}, {318, 396},
                             {234, 535}, {486, 812}, {466, 570}, {488, 398}, {558, 651}};
constexpr Vec2 kMarkers[32] = {{210, 629}, {228, 565}, {249, 492}, {276, 423}, {309, 844}, {316, 772}, {320, 689},
                               {329, 594}, {401, 894}, {399, 809}, {405, 727}, {406, 639}, {486, 867}, {483, 780},
                               {483, 693}, {475, 592}, {572, 752}, {562, 664}, {540, 537}, {329, 513}, {399, 555},
                               {465, 512}, {520, 450}, {348, 442}, {421, 465}, {308, 354}, {387, 378}, {465, 410},
                               {343, 289}, {424, 303}, {499, 336}, {492, 266}};

// The tool rules of this scene: rows shared with every activity that uses the same tool.
const BrushRule kMaskBrush{.stampRadius = 36 * 1.2f, .stampOffset = {-50, -50}, .progress = 3.12f, .sound = {"Rub.mp3", 0.6f}};
// The shower washes the mask one step of opacity per move; the bar is full before it is gone.
const WipeRule kShower{.hit = Hit::ItemHoldsProbe, .step = 1, .progress = 0.4f};
const CutRule kCutter = cuticleCutter(4);
const ClipRule kClipper = nailClipper(5, "V2_Nail%d_2.png");


}  // namespace

View2_HandSpa::View2_HandSpa() : ActivityScene(kConfig) {}

std::unique_ptr<View2_HandSpa> View2_HandSpa::create() {
  auto layer = std::unique_ptr<View2_HandSpa>(new View2_HandSpa());
  if (!layer->build()) return nullptr;
  return layer;
}

std::unique_ptr<Scene> View2_HandSpa::scene() { return sceneWith<View2_HandSpa>(); }

void View2_HandSpa::buildWorkArea() {
  workArea_ = createSprite(this, formatImage(config_.workAreaPattern, WhichHand).c_str(), kHandPos, 1, 1);
  for (int n = 1; n <= 5; ++n) {
    Sprite* nail = createSprite(this, formatImage("V2_Nail%d_1.png", n).c_str(), kNails[n - 1], 1, 3);
    nail->setTag(kTagPending);
    nails_.push_back(nail);
    Sprite* filed = createSprite(this, formatImage("V2_Nail%d_3.png", n).c_str(), kNails[n - 1], 1, 3);
    filed->setOpacity(0);
    filed_.push_back(filed);
  }
  maskDirt_ = createSprite(this, "V2_MaskDirt.png", {386.86f, 448}, 1, 2);
  cuticles_.build(this, kPieces, 3);
  mask_ = createSprite(this, "V2_HandGreenMask.png", {384, 559}, 1, 2);
  mask_->setOpacity(0);
  maskList_ = {mask_};
  addWaterDrops(this, kDrops, 0, drops_, dropHome_);
}

void View2_HandSpa::buildProbeHintClockProgress() {
  buildProbe();
  shower_.build(*this);
  // The snapshot covers the green mask until the brush clears it.
  snapshot_ = buildBrushSnapshot(*this, kMarkers, markers_);
  buildHint();
  buildProgress();
  // No clock in this scene.

  using P = HintStep::Pending;
  hints_ = {
      {.step = 1, .tool = 1, .items = &markers_, .pending = P::OpacityFull},
      {.step = 2, .tool = 2, .items = &maskList_, .pending = P::OpacityNotZero},
      {.step = 3, .tool = 3, .items = &drops_, .pending = P::OpacityNotZero, .targets = &dropHome_},
      // Nail by nail; the last nail with an uncut piece wins, piece 1 before piece 2.
      {.step = 4, .tool = 4, .items = &cuticles_.list, .pending = P::TagIs, .tag = kTagPending, .targets = &cuticles_.homeList,
       .group = 2, .lastGroupWins = true},
      {.step = 5, .tool = 5, .items = &nails_, .pending = P::TagIs, .tag = kTagPending, .offset = {0, 17}},
      {.step = 6, .tool = 6, .items = &filed_, .pending = P::OpacityBelowFull},
  };
}

void View2_HandSpa::startFirstStep() {
  setStep(1);
  V2ActiveTool(1);
}

void View2_HandSpa::V2ActiveTool(int tool) {
  dimAllTools();
  panelTool(tool)->setOpacity(255);
  if (tool == 1) {
    // The snapshot is what the player sees now; under it the mask waits to be uncovered.
    mask_->setOpacity(255);
    takeSnapshot(*this, snapshot_, {background(), workArea_, maskDirt_}, mask_);
    maskBowl()->setOpacity(255);
  }
  displayHandIndication();
}

void View2_HandSpa::onToolPickedUp(int tool) {
  if (tool != 2) return;
  shower_.start(*this);
}

void View2_HandSpa::onToolPutBack(int) {
  shower_.stop();
}

void View2_HandSpa::runToolRule(int tool) {
  switch (tool) {
    case 1: brush(); break;
    case 2: shower(); break;
    case 3: towel(); break;
    case 4: cut(); break;
    case 5: clip(); break;
    case 6: file(); break;
    default: break;
  }
}

void View2_HandSpa::brush() {
  if (!kMaskBrush.run(*this, snapshot_, markers_)) return;
  maskDirt_->setPosition(kParked);
  clearSnapshot(snapshot_, mask_, workArea_);
  for (Sprite* d : drops_) d->setOpacity(255);  // under the mask
  completeStep(kHandPos, [this] { goToStep(2); });
}

void View2_HandSpa::shower() {
  shower_.follow(*this);
  if (!hits(Hit::ItemHoldsProbe, *probe(), *mask_, mask_->position()) || mask_->opacity() == 0) return;
  if (!kShower.run(*this, maskList_)) return;
  completeStep(kHandPos, [this] { goToStep(3); });
}

void View2_HandSpa::towel() {
  if (!kDropTowel.run(*this, drops_)) return;
  completeStep(kHandPos, [this] { goToStep(4, 2); });  // the page shows the hint once grown
}

void View2_HandSpa::cut() {
  if (kCutter.run(*this, cuticles_.pieces, cuticles_.homes)) finishNailCare(*this, 5);
}

void View2_HandSpa::clip() {
  if (kClipper.run(*this, nails_)) finishNailCare(*this, 6);
}

void View2_HandSpa::file() {
  if (!kNailFile.run(*this, filed_)) return;
  progressBar().hideAndReset();
  HoldTouchOFF(0.5f);
  toolTouchEnd();
  after(0.5f, [this] {
    dimAllTools(false);  // the mask bowl keeps its opacity
    lightNextControl();
  });
}

}  // namespace salon
