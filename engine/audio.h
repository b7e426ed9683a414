#pragma once
// The sound engine: one music track and any number of effects, by file name.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioEngine {
 public:
  virtual ~AudioEngine() = default;
  virtual void playMusic(const std::string& file, bool loop) = 0;
  virtual void stopMusic() = 0;
  virtual void setMusicVolume(float v) = 0;
  virtual float musicVolume() const = 0;
  // Returns an id for stopping the effect later; 0 when nothing could be played.
  virtual uint32_t playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                              float pan = 0.0f, float gain = 1.0f) = 0;
  virtual void stopEffect(uint32_t id) = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeAllEffects() = 0;
  virtual void stopAllEffects() = 0;
  // 0..1; larger values are clamped to full volume.
  virtual void setEffectsVolume(float v) = 0;
  virtual float effectsVolume() const = 0;
  // Called once a frame so backends can retire finished effects.
  virtual void update() {}
};

// Plays nothing and remembers everything, for tests and headless runs.
class RecordingAudio : public AudioEngine {
 public:
  enum class Kind { Music, StopMusic, MusicVolume, Effect, StopEffect, PauseAll, ResumeAll, StopAll, EffectsVolume };
  struct Event {
    Kind kind;
    std::string file;
    uint32_t id = 0;
    bool loop = false;
    float value = 0;  // volume, or gain for effects
    float pitch = 1, pan = 0;
    double time = 0;  // the director's game time when it was asked for
  };

  void playMusic(const std::string& file, bool loop) override;
  void stopMusic() override;
  void setMusicVolume(float v) override;
  float musicVolume() const override { return musicVolume_; }
  uint32_t playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
  void stopEffect(uint32_t id) override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void stopAllEffects() override;
  void setEffectsVolume(float v) override;
  float effectsVolume() const override { return effectsVolume_; }

  const std::vector<Event>& events() const { return events_; }
  void clear() { events_.clear(); }
  // Number of one-shot or looping plays of a file.
  int playCount(const std::string& file) const;
  const std::string& currentMusic() const { return music_; }
  // Effects started and neither stopped nor (for one-shots) forgotten.
  bool isLooping(uint32_t id) const;
  bool paused() const { return paused_; }

 private:
  void record(Event e);
  std::vector<Event> events_;
  std::vector<uint32_t> loops_;
  std::string music_;
  float musicVolume_ = 1, effectsVolume_ = 1;
  uint32_t nextId_ = 1;
  bool paused_ = false;
};

}  // namespace engine
