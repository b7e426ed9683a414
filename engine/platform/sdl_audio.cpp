#include "engine/platform/sdl_audio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "engine/log.h"

namespace engine {

static_assert(kMixMaxVolume == MIX_MAX_VOLUME, "the mix levels speak SDL_mixer's volume scale");

SdlAudio::SdlAudio() : SdlAudio(Options{}) {}

SdlAudio::SdlAudio(Options opts) {
  if (opts.mute) return;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      log::warn(std::string("no audio device (") + SDL_GetError() + "); the game runs silent");
      return;
    }
    ownsSubsystem_ = true;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  if (Mix_OpenAudio(opts.frequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log::warn(std::string("no audio device (") + Mix_GetError() + "); the game runs silent");
    Mix_Quit();
    return;
  }
  open_ = true;
  int n = Mix_AllocateChannels(std::max(1, opts.channels));
  voices_.assign(size_t(std::max(1, n)), Voice{});
  // Sources go into the sum with headroom (the volumes below), the limiter takes it back up.
  int freq = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&freq, &format, &channels) && format == AUDIO_S16SYS && channels == 2) {
    limiter_ = std::make_unique<Limiter>(freq);
    Mix_SetPostMix(&SdlAudio::postMix, this);
  } else {
    log::warn("the sound device is not 16-bit stereo; the mix plays without its limiter");
  }
}

void SdlAudio::postMix(void* self, Uint8* stream, int bytes) {
  auto* me = static_cast<SdlAudio*>(self);
  if (me->limiter_) me->limiter_->process(reinterpret_cast<int16_t*>(stream), size_t(bytes) / 4);
}

SdlAudio::~SdlAudio() {
  if (open_) {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // Chunks and music must go before the device closes.
    music_.reset();
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
  }
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::playMusic(const std::string& file, bool loop) {
  if (!open_) return;
  std::string path = Director::exists() ? Director::instance().resources().find(file).string() : file;
  if (path.empty()) {
    if (reported_.insert(file).second) log::warn("music \"" + file + "\" is missing; playing none");
    return;
  }
  Mix_HaltMusic();
  // Loaded from a stream so the format is told by the content, not by the name's extension
  // (our loops are Ogg Vorbis under ".mp3" names).
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  music_.reset(rw ? Mix_LoadMUS_RW(rw, 1) : nullptr);
  if (!music_) {
    if (reported_.insert(file).second) log::warn("music \"" + file + "\" cannot be played (" + Mix_GetError() + ")");
    return;
  }
  Mix_VolumeMusic(MixLevels::musicVolume(musicVolume_));
  Mix_PlayMusic(music_.get(), loop ? -1 : 1);
}

void SdlAudio::stopMusic() {
  if (!open_) return;
  Mix_HaltMusic();
  music_.reset();
}

void SdlAudio::setMusicVolume(float v) {
  musicVolume_ = std::clamp(v, 0.0f, 1.0f);
  if (open_) Mix_VolumeMusic(MixLevels::musicVolume(musicVolume_));
}

Mix_Chunk* SdlAudio::chunk(const std::string& file) {
  auto it = chunks_.find(file);
  if (it != chunks_.end()) return it->second.get();
  std::string path = Director::exists() ? Director::instance().resources().find(file).string() : std::string();
  if (path.empty()) {
    if (reported_.insert(file).second) log::warn("sound \"" + file + "\" is missing; playing none");
    return nullptr;
  }
  if (!open_) return nullptr;
  std::unique_ptr<Mix_Chunk, ChunkDeleter> c(Mix_LoadWAV(path.c_str()));
  if (!c) {
    if (reported_.insert(file).second) log::warn("sound \"" + file + "\" cannot be played (" + Mix_GetError() + ")");
    return nullptr;
  }
  Mix_Chunk* raw = c.get();
  chunks_[file] = std::move(c);
  return raw;
}

uint32_t SdlAudio::playEffect(const std::string& file, bool loop, float /*pitch*/, float pan, float gain) {
  if (!open_) {
    // Silent: the file must still exist, and ids behave as they would with sound.
    bool exists = Director::exists() && Director::instance().resources().exists(file);
    if (!exists) {
      if (reported_.insert(file).second) log::warn("sound \"" + file + "\" is missing; playing none");
      return 0;
    }
    uint32_t id = nextId_++;
    if (loop) silentLoops_.insert(id);
    return id;
  }
  Mix_Chunk* c = chunk(file);
  if (!c) return 0;
  int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  if (ch < 0) {
    // Every channel busy: the oldest one-shot makes way, so a fresh tap is always heard.
    int oldest = -1;
    for (size_t i = 0; i < voices_.size(); ++i)
      if (!voices_[i].loop && (oldest < 0 || voices_[i].id < voices_[size_t(oldest)].id)) oldest = int(i);
    if (oldest < 0) return 0;  // all looping
    Mix_HaltChannel(oldest);
    ch = Mix_PlayChannel(oldest, c, loop ? -1 : 0);
  }
  if (ch < 0 || size_t(ch) >= voices_.size()) return 0;
  uint32_t id = nextId_++;
  // The channel now belongs to this id; whatever id had it before is stale and stops nothing.
  voices_[size_t(ch)] = {id, std::clamp(gain, 0.0f, 1.0f), loop};
  applyVolume(ch);
  pan = std::clamp(pan, -1.0f, 1.0f);
  auto left = Uint8(std::lround(255 * std::min(1.0f, 1.0f - pan)));
  auto right = Uint8(std::lround(255 * std::min(1.0f, 1.0f + pan)));
  Mix_SetPanning(ch, left, right);  // 255/255 also clears a previous effect's panning
  if (paused_) Mix_Pause(ch);
  return id;
}

int SdlAudio::channelOf(uint32_t id) const {
  if (id == 0) return -1;
  for (size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].id == id) return int(i);
  return -1;
}

void SdlAudio::applyVolume(int ch) {
  Mix_Volume(ch, MixLevels::effectVolume(effectsVolume_, voices_[size_t(ch)].gain));
}

void SdlAudio::stopEffect(uint32_t id) {
  silentLoops_.erase(id);
  int ch = channelOf(id);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  voices_[size_t(ch)].id = 0;
}

void SdlAudio::pauseAllEffects() {
  paused_ = true;
  if (open_) Mix_Pause(-1);
}

void SdlAudio::resumeAllEffects() {
  paused_ = false;
  if (open_) Mix_Resume(-1);
}

void SdlAudio::stopAllEffects() {
  silentLoops_.clear();
  if (open_) Mix_HaltChannel(-1);
  for (auto& v : voices_) v.id = 0;
}

void SdlAudio::setEffectsVolume(float v) {
  // The device cannot go louder than full: 1.2 means full.
  effectsVolume_ = std::clamp(v, 0.0f, 1.0f);
  if (!open_) return;
  for (size_t ch = 0; ch < voices_.size(); ++ch) applyVolume(int(ch));
}

void SdlAudio::update() {
  if (!open_) return;
  // Retire ids of effects that have finished, so their channels read as free.
  for (size_t ch = 0; ch < voices_.size(); ++ch)
    if (voices_[ch].id && !Mix_Playing(int(ch))) voices_[ch].id = 0;
}

bool SdlAudio::isPlaying(uint32_t id) const {
  if (!open_) return silentLoops_.count(id) > 0;
  int ch = channelOf(id);
  return ch >= 0 && Mix_Playing(ch);
}

void SdlAudio::purgeEffects() {
  if (!open_) return;
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    bool inUse = false;
    for (size_t ch = 0; ch < voices_.size() && !inUse; ++ch)
      inUse = voices_[ch].id && Mix_Playing(int(ch)) && Mix_GetChunk(int(ch)) == it->second.get();
    it = inUse ? std::next(it) : chunks_.erase(it);
  }
}

}  // namespace engine
