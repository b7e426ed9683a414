#pragma once
// Sound through SDL2_mixer: one music stream, effects on a pool of mixer channels.
//
// Pitch is not supported by SDL_mixer; effects always play at their own pitch. Files are
// recognised by their content, so an Ogg Vorbis file named ".mp3" plays.
#include <SDL2/SDL_mixer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/audio_mix.h"

namespace engine {

class SdlAudio : public AudioEngine {
 public:
  struct Options {
    int channels = 32;
    int frequency = 44100;
    bool mute = false;  // open no device at all; ids are still handed out
  };
  SdlAudio();
  explicit SdlAudio(Options opts);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void playMusic(const std::string& file, bool loop) override;
  void stopMusic() override;
  void setMusicVolume(float v) override;
  float musicVolume() const override { return musicVolume_; }
  uint32_t playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                      float gain = 1.0f) override;
  void stopEffect(uint32_t id) override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void stopAllEffects() override;
  void setEffectsVolume(float v) override;
  float effectsVolume() const override { return effectsVolume_; }
  void update() override;

  // False when no audio device could be opened (the engine then runs silent).
  bool hasDevice() const { return open_; }
  // Whether the effect with this id is still sounding (or, silent, a loop not yet stopped).
  bool isPlaying(uint32_t id) const;
  // Drops decoded effects no one is playing.
  void purgeEffects();

 private:
  struct ChunkDeleter {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
  };
  struct MusicDeleter {
    void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
  };
  struct Voice {
    uint32_t id = 0;  // 0: channel free as far as we know
    float gain = 1;
    bool loop = false;
  };
  Mix_Chunk* chunk(const std::string& file);
  int channelOf(uint32_t id) const;
  void applyVolume(int channel);
  // SDL_mixer's post-mix hook, on the audio thread: the limiter over the summed output.
  static void postMix(void* self, Uint8* stream, int bytes);

  bool open_ = false;
  std::unique_ptr<Limiter> limiter_;  // touched only on the audio thread once installed
  bool ownsSubsystem_ = false;
  std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;
  std::unique_ptr<Mix_Music, MusicDeleter> music_;
  std::vector<Voice> voices_;       // by mixer channel
  std::set<uint32_t> silentLoops_;  // without a device: loops "play" until stopped
  std::set<std::string> reported_;  // one message per missing or broken file
  uint32_t nextId_ = 1;
  float musicVolume_ = 1, effectsVolume_ = 1;
  bool paused_ = false;
};

}  // namespace engine
