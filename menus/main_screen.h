#pragma once
// The title screen: the girl at her table under falling stars, Play, more games, the video page
// and, when the host has one, an icon ad. Play leads to the activity selection; the back key
// quits. It also starts the menu music that plays for the rest of the run.
#include <memory>

#include "engine/node.h"

namespace engine {
class ParticleSystem;
class Sprite;
struct Touch;
enum class KeyCode;
}  // namespace engine

namespace salon {

class MainScreen : public engine::Layer {
 public:
  static std::unique_ptr<engine::Scene> scene();
  static std::unique_ptr<MainScreen> create();

  void setTouchRegister();
  void HoldTouchOFF(float seconds);
  void EnableTouch();
  void DisableTouch();

  engine::Sprite* playButton() const { return play_; }
  engine::Sprite* moreGamesButton() const { return more_; }
  engine::Sprite* videoButton() const { return video_; }
  engine::Sprite* iconAdFrame() const { return iconFrame_; }
  engine::Sprite* title() const { return title_; }
  // The wait before each breath of the title, drawn once per visit.
  float titleBreathDelay() const { return breathDelay_; }

 private:
  MainScreen() = default;
  bool init();
  bool onTouchBegan(engine::Touch& t);
  void onKeyReleased(engine::KeyCode k);

  engine::Sprite* background_ = nullptr;
  engine::Sprite* girl_ = nullptr;
  engine::Sprite* play_ = nullptr;
  engine::Sprite* title_ = nullptr;
  engine::Sprite* table_ = nullptr;
  engine::Sprite* more_ = nullptr;
  engine::ParticleSystem* stars_ = nullptr;
  engine::Sprite* iconFrame_ = nullptr;
  engine::Sprite* video_ = nullptr;
  engine::Vec2 touch_;
  float breathDelay_ = 0;
};

}  // namespace salon
