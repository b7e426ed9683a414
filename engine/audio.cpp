/*
 * Logs each audio request as an event and updates just enough state to answer queries about
 * volumes, music, loops and pausing. All requests go through record, which adds the game time, and
 * clear empties the log without touching that state.
 */
#include "engine/audio.h"

#include <algorithm>

#include "engine/director.h"

namespace engine {

void RecordingAudio::record(Event e) {
  // Without a director the time stays 0.
  if (Director::exists()) e.time = Director::instance().totalTime();
  events_.push_back(std::move(e));
}

void RecordingAudio::playMusic(const std::string& file, bool loop) {
  music_ = file;
  record({Kind::Music, file, 0, loop, musicVolume_});
}
void RecordingAudio::stopMusic() {
  music_.clear();
  record({Kind::StopMusic, {}, 0, false, 0});
}
void RecordingAudio::setMusicVolume(float v) {
  musicVolume_ = std::clamp(v, 0.0f, 1.0f);
  // The event keeps the value as asked: 1.5 is logged as 1.5 while musicVolume() gives 1.
  record({Kind::MusicVolume, {}, 0, false, v});
}
uint32_t RecordingAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
  // Ids start at 1, leaving 0 for "nothing played".
  uint32_t id = nextId_++;
  record({Kind::Effect, file, id, loop, gain, pitch, pan});
  if (loop) loops_.push_back(id);
  return id;
}
void RecordingAudio::stopEffect(uint32_t id) {
  // An unknown or one-shot id removes nothing here but is still logged.
  loops_.erase(std::remove(loops_.begin(), loops_.end(), id), loops_.end());
  record({Kind::StopEffect, {}, id, false, 0});
}
void RecordingAudio::pauseAllEffects() {
  paused_ = true;
  record({Kind::PauseAll, {}, 0, false, 0});
}
void RecordingAudio::resumeAllEffects() {
  paused_ = false;
  record({Kind::ResumeAll, {}, 0, false, 0});
}
void RecordingAudio::stopAllEffects() {
  loops_.clear();
  record({Kind::StopAll, {}, 0, false, 0});
}
void RecordingAudio::setEffectsVolume(float v) {
  effectsVolume_ = std::clamp(v, 0.0f, 1.0f);
  record({Kind::EffectsVolume, {}, 0, false, v});
}
int RecordingAudio::playCount(const std::string& file) const {
  return int(std::count_if(events_.begin(), events_.end(),
                           [&](const Event& e) { return e.kind == Kind::Effect && e.file == file; }));
}
bool RecordingAudio::isLooping(uint32_t id) const {
  return std::find(loops_.begin(), loops_.end(), id) != loops_.end();
}

}  // namespace engine
