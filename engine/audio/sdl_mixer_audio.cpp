#include "engine/audio/sdl_mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "engine/audio_mix.h"
#include "engine/files.h"
#include "engine/log.h"

namespace eng {

namespace {

// SDL_mixer's channel-finished hook is a plain function; it reaches the one open backend here.
SdlMixerAudio* gOpen = nullptr;
std::atomic<size_t> gChunkBytes{0};
// Set on the thread that opens the device in the background.
thread_local bool tOpening = false;

int mixVolume(float v, bool mute) {
  if (mute || !(v > 0)) return 0;
  return int(std::lround(std::min(v, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlMixerAudio::SdlMixerAudio() : SdlMixerAudio(Options{}) {}

SdlMixerAudio::SdlMixerAudio(const Options& o) : options_(o) {
  if (options_.openInBackground) {
    // An SDL thread, not a std::thread: SDL frees what it keeps per thread when its own end.
    opening_ = SDL_CreateThread(
        [](void* self) {
          tOpening = true;
          static_cast<SdlMixerAudio*>(self)->setUp();
          return 0;
        },
        "tc-sound-open", this);
    if (opening_) return;
  }
  setUp();
  ready();
}

void SdlMixerAudio::setUp() {
  open_ = openDevice();
  if (open_) setUpChannels();
  // What the game played while the device opened starts now, in the order it was asked for.
  std::lock_guard<std::mutex> lock(pendingMutex_);
  if (open_)
    for (const Pending& p : pending_) start(p.id, p.file, p.loop, p.volume);
  pending_.clear();
  opened_ = true;
}

void SdlMixerAudio::setUpChannels() {
  if (const char* d = SDL_GetCurrentAudioDriver()) driver_ = d;
  if (driver_ == "dummy") openLog_.push_back("audio: no sound device, playing silently");
  Mix_AllocateChannels(std::max(1, options_.channels));
  owner_.assign(size_t(Mix_AllocateChannels(-1)), 0);
  int freq = 0, outChannels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&freq, &format, &outChannels)) {
    rate_ = freq;
    channelsOut_ = outChannels;
    floatSamples_ = format == AUDIO_F32SYS;
    duckable_ = format == AUDIO_S16SYS || format == AUDIO_F32SYS;
  }
  mix_ = std::make_unique<std::array<ChannelMix, kMixedChannels>>();
  gOpen = this;
  Mix_ChannelFinished(&SdlMixerAudio::channelDone);
}

size_t SdlMixerAudio::chunkBytes() {
  return gChunkBytes.load();
}

void SdlMixerAudio::channelDone(int channel) {
  // Runs on the mixer's thread when a sound ends, or inside Mix_HaltChannel on ours.
  SdlMixerAudio* self = gOpen;
  if (!self || channel < 0 || channel >= kMixedChannels) return;
  int was = (*self->mix_)[size_t(channel)].role.exchange(int(DuckingRules::Role::None));
  if (was == int(DuckingRules::Role::Voice)) --self->voicesPlaying_;
}

void SdlMixerAudio::duckEffect(int, void* stream, int len, void* udata) {
  auto* self = gOpen;
  auto* m = static_cast<ChannelMix*>(udata);
  if (!self || !m) return;
  float target = self->voicesPlaying_.load() > 0 ? 1.0f : 0.0f;
  int perFrame = self->channelsOut_;
  int samples = len / int(self->floatSamples_ ? sizeof(float) : sizeof(int16_t));
  float* f = static_cast<float*>(stream);
  auto* i16 = static_cast<int16_t*>(stream);
  for (int i = 0; i < samples; i += perFrame) {
    if (m->depth < target)
      m->depth = std::min(target, m->depth + m->downStep);
    else if (m->depth > target)
      m->depth = std::max(target, m->depth - m->upStep);
    float g = 1.0f - m->depth * (1.0f - m->fullGain);
    for (int c = 0; c < perFrame && i + c < samples; ++c) {
      if (self->floatSamples_)
        f[i + c] *= g;
      else
        i16[i + c] = int16_t(std::lround(float(i16[i + c]) * g));
    }
  }
  self->depthShown_.store(m->depth);
}

void SdlMixerAudio::ready() const {
  if (closed_) return;  // the closing thread has the opening one
  if (opening_) SDL_WaitThread(std::exchange(opening_, nullptr), nullptr);
  if (openLog_.empty() && openMissing_.empty()) return;
  auto* self = const_cast<SdlMixerAudio*>(this);
  for (const std::string& line : self->openLog_) logLine(line);
  for (const auto& [file, why] : self->openMissing_) logMissingAsset(file, why);
  self->openLog_.clear();
  self->openMissing_.clear();
}

bool SdlMixerAudio::openDevice() {
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  auto tryOpen = [] {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // One channel: every sound the game has is mono, and each decoded sound is kept in the
    // device's format, so a stereo device would hold every sample twice. SDL spreads the
    // mono stream over the speakers (and a device that takes no mono gets stereo anyway).
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 1, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  };
  if (tryOpen()) return true;
  std::string why = SDL_GetError();
  // No device (a server, a container, CI): the dummy driver consumes sound at real speed, so
  // effects still finish when they would have.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (tryOpen()) return true;
  openLog_.push_back("audio: cannot open any sound driver (" + why + "); sounds are skipped");
  return false;
}

SdlMixerAudio::~SdlMixerAudio() {
  ready();
  if (closing_)
    SDL_WaitThread(closing_, nullptr);
  else
    close();
}

void SdlMixerAudio::close() {
  if (!open_) {
    Mix_Quit();
    return;
  }
  Mix_ChannelFinished(nullptr);
  gOpen = nullptr;
  Mix_HaltChannel(-1);
  stopPreparing();
  freeChunks();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudio::beginClose() {
  if (closed_) return;
  // From here on every call returns at once and touches nothing the closing thread has.
  closed_ = true;
  {
    // A device still opening starts nothing more.
    std::lock_guard<std::mutex> lock(pendingMutex_);
    pending_.clear();
  }
  closing_ = SDL_CreateThread(
      [](void* data) {
        auto* self = static_cast<SdlMixerAudio*>(data);
        if (self->opening_) SDL_WaitThread(std::exchange(self->opening_, nullptr), nullptr);
        for (const std::string& line : self->openLog_) logLine(line);
        self->close();
        return 0;
      },
      "tc-sound-close", this);
  if (!closing_) {
    closed_ = false;  // no thread to be had: closed here by the destructor
    ready();
  }
}

void SdlMixerAudio::freeChunks() {
  for (auto& [name, held] : chunks_)
    if (held.chunk) {
      gChunkBytes -= held.chunk->alen;
      Mix_FreeChunk(held.chunk);
    }
  chunks_.clear();
}

void SdlMixerAudio::sceneChanged() {
  if (closed_) return;
  ready();
  ++sceneChanges_;
  if (!open_) return;
  adoptPrepared();
  if (prepScene_ + 1 < sceneChanges_ && !prepList_.empty()) {
    // The scene the list was for is over: what is still queued is not wanted any more, and
    // the one being decoded is freed when it comes back (it is no longer on the list).
    prepList_.clear();
    std::lock_guard<std::mutex> lock(prepMutex_);
    prepQueue_.clear();
  }
  // Kept: what the scene just left or this one played, and whatever a channel still plays
  // (paused ones included). A sound that failed keeps its entry, so it is logged only once.
  std::set<Mix_Chunk*> sounding;
  for (int ch = 0, n = Mix_AllocateChannels(-1); ch < n; ++ch)
    if (Mix_Playing(ch)) sounding.insert(Mix_GetChunk(ch));
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    Held& h = it->second;
    if (h.chunk && h.lastScene + 1 < sceneChanges_ && !sounding.count(h.chunk)) {
      gChunkBytes -= h.chunk->alen;
      Mix_FreeChunk(h.chunk);
      it = chunks_.erase(it);
    } else {
      ++it;
    }
  }
}

Mix_Chunk* SdlMixerAudio::chunk(const std::string& file) {
  // What the opening thread finds waits for the main thread's ready().
  auto missing = [&](const std::string& why) {
    if (tOpening)
      openMissing_.emplace_back(file, why);
    else
      logMissingAsset(file, why);
  };
  if (!tOpening && preparing_) {
    adoptPrepared();
    if (!chunks_.count(file)) {
      // The preparing thread has it in hand: wait for that one sound. Still queued: it is
      // decoded here, now, as it would have been without a prepare.
      std::unique_lock<std::mutex> lock(prepMutex_);
      prepCv_.wait(lock, [&] { return prepCurrent_ != file; });
      std::erase_if(prepQueue_, [&](const PrepJob& j) { return j.file == file; });
      lock.unlock();
      adoptPrepared();
    }
  }
  auto it = chunks_.find(file);
  if (it != chunks_.end()) {
    it->second.lastScene = sceneChanges_;
    it->second.ahead = false;
    return it->second.chunk;
  }
  Mix_Chunk* c = nullptr;
  if (auto data = readAsset(playedAsset(file))) {
    c = Mix_LoadWAV_RW(SDL_RWFromConstMem(data->data(), int(data->size())), 1);
    if (!c) missing(std::string("cannot decode: ") + Mix_GetError());
  } else {
    missing("no such file");
  }
  if (c) gChunkBytes += c->alen;
  // A sound that failed stays failed: one log line, no retry every time it is played.
  chunks_[file] = Held{c, sceneChanges_};
  return c;
}

void SdlMixerAudio::prepare(const std::vector<std::string>& files) {
  if (closed_) return;
  if (opening_) {
    // The opening thread owns the decoded sounds until the device is open; a list given
    // before then is dropped (its sounds decode when played, as without it).
    std::lock_guard<std::mutex> lock(pendingMutex_);
    if (!opened_) return;
  }
  ready();
  if (!open_) return;
  adoptPrepared();
  std::set<std::string> list(files.begin(), files.end());
  // What the last list decoded and nobody played goes, unless this list wants it too. A
  // sound decoded ahead and never played is on no channel.
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    if (it->second.ahead && it->second.chunk && !list.count(it->first)) {
      gChunkBytes -= it->second.chunk->alen;
      Mix_FreeChunk(it->second.chunk);
      it = chunks_.erase(it);
    } else {
      ++it;
    }
  }
  prepList_ = list;
  prepScene_ = sceneChanges_;
  std::unique_lock<std::mutex> lock(prepMutex_);
  std::erase_if(prepQueue_, [&](const PrepJob& j) { return !list.count(j.file); });
  bool queued = false;
  for (const std::string& file : files) {
    if (auto held = chunks_.find(file); held != chunks_.end()) {
      // Held already: kept for the coming scene as if played now.
      held->second.lastScene = std::max(held->second.lastScene, prepScene_);
      continue;
    }
    bool inHand = file == prepCurrent_ ||
                  std::any_of(prepQueue_.begin(), prepQueue_.end(),
                              [&](const PrepJob& j) { return j.file == file; }) ||
                  std::any_of(prepDone_.begin(), prepDone_.end(),
                              [&](const PrepDone& d) { return d.file == file; });
    if (inHand) continue;
    std::string path = assetPath(playedAsset(file));
    if (path.empty()) {
      // Known missing now: logged once, and play() finds the failure kept.
      chunks_[file] = Held{nullptr, prepScene_, false};
      logMissingAsset(file, "no such file");
      continue;
    }
    prepQueue_.push_back({file, path});
    queued = true;
  }
  if (!queued) return;
  if (!preparing_) {
    prepStop_ = false;
    // An SDL thread, not a std::thread: SDL frees what it keeps per thread when its own end.
    preparing_ = SDL_CreateThread(&SdlMixerAudio::prepareLoop, "tc-sound-prep", this);
    if (!preparing_) {
      prepQueue_.clear();  // no thread to be had: play() decodes, as without a list
      return;
    }
  }
  prepCv_.notify_all();
}

int SdlMixerAudio::prepareLoop(void* data) {
  auto* self = static_cast<SdlMixerAudio*>(data);
  std::unique_lock<std::mutex> lock(self->prepMutex_);
  for (;;) {
    self->prepCv_.wait(lock, [&] { return self->prepStop_ || !self->prepQueue_.empty(); });
    if (self->prepStop_) return 0;
    PrepJob job = std::move(self->prepQueue_.front());
    self->prepQueue_.pop_front();
    self->prepCurrent_ = job.file;
    lock.unlock();
    // The whole file in one read, then decoded from memory, as play() does.
    PrepDone done{job.file, nullptr, {}};
    if (auto bytes = readFileAt(job.path)) {
      done.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), int(bytes->size())), 1);
      if (!done.chunk) done.why = std::string("cannot decode: ") + Mix_GetError();
    } else {
      done.why = "no such file";
    }
    if (done.chunk) gChunkBytes += done.chunk->alen;
    lock.lock();
    self->prepDone_.push_back(std::move(done));
    self->prepCurrent_.clear();
    self->prepCv_.notify_all();
  }
}

void SdlMixerAudio::adoptPrepared() {
  std::vector<PrepDone> done;
  {
    std::lock_guard<std::mutex> lock(prepMutex_);
    done.swap(prepDone_);
  }
  for (PrepDone& d : done) {
    bool wanted = prepList_.count(d.file) && !chunks_.count(d.file);
    if (d.chunk && !wanted) {
      gChunkBytes -= d.chunk->alen;
      Mix_FreeChunk(d.chunk);
      continue;
    }
    if (!d.chunk) {
      // A failure is kept whether or not it is still wanted, so it is logged only once.
      if (!chunks_.count(d.file)) chunks_[d.file] = Held{nullptr, prepScene_, false};
      logMissingAsset(d.file, d.why);
      continue;
    }
    chunks_[d.file] = Held{d.chunk, prepScene_, true};
  }
}

void SdlMixerAudio::finishPreparing() {
  if (closed_ || !preparing_) return;
  {
    std::unique_lock<std::mutex> lock(prepMutex_);
    prepCv_.wait(lock, [&] { return prepQueue_.empty() && prepCurrent_.empty(); });
  }
  adoptPrepared();
}

void SdlMixerAudio::stopPreparing() {
  if (!preparing_) return;
  {
    std::lock_guard<std::mutex> lock(prepMutex_);
    prepStop_ = true;
    prepQueue_.clear();
  }
  prepCv_.notify_all();
  SDL_WaitThread(std::exchange(preparing_, nullptr), nullptr);
  // What it decoded and nobody took over is freed here, and only here.
  for (PrepDone& d : prepDone_)
    if (d.chunk) {
      gChunkBytes -= d.chunk->alen;
      Mix_FreeChunk(d.chunk);
    }
  prepDone_.clear();
}

int SdlMixerAudio::channelOf(int id) const {
  if (id <= 0) return -1;
  for (size_t ch = 0; ch < owner_.size(); ++ch)
    if (owner_[ch] == id) return Mix_Playing(int(ch)) ? int(ch) : -1;
  return -1;
}

int SdlMixerAudio::play(const std::string& file, bool loop, float volume) {
  int id = nextId_++;
  if (closed_) return id;
  if (opening_) {
    std::lock_guard<std::mutex> lock(pendingMutex_);
    if (!opened_) {
      pending_.push_back({id, file, loop, volume});
      return id;
    }
  }
  ready();
  if (open_) start(id, file, loop, volume);
  return id;
}

void SdlMixerAudio::start(int id, const std::string& file, bool loop, float volume) {
  Mix_Chunk* c = chunk(file);
  if (!c) return;
  // The channel is picked first, so that its ducking role is in place before it sounds.
  int ch = Mix_GroupAvailable(-1);
  if (ch < 0) {
    // Every channel is busy (paused ones included): grow rather than drop the sound.
    int n = Mix_AllocateChannels(-1);
    Mix_AllocateChannels(n * 2);
    owner_.resize(size_t(Mix_AllocateChannels(-1)), 0);
    ch = Mix_GroupAvailable(-1);
    if (ch < 0) return;
  }
  auto role = prepareChannel(ch, file);
  if (Mix_PlayChannel(ch, c, loop ? -1 : 0) < 0) {
    if (ch < kMixedChannels) (*mix_)[size_t(ch)].role = int(DuckingRules::Role::None);
    if (role == DuckingRules::Role::Voice) --voicesPlaying_;
    return;
  }
  if (loop) looping_.insert(id);
  Mix_Volume(ch, mixVolume(loop ? volume * options_.loopVolume : volume, options_.mute));
  if (size_t(ch) >= owner_.size()) owner_.resize(size_t(ch) + 1, 0);
  owner_[size_t(ch)] = id;
}

DuckingRules::Role SdlMixerAudio::prepareChannel(int ch, const std::string& file) {
  const DuckingRules& rules = duckingRules();
  auto role = rules.role(file);
  if (ch >= kMixedChannels || role == DuckingRules::Role::None) return DuckingRules::Role::None;
  ChannelMix& m = (*mix_)[size_t(ch)];
  if (role == DuckingRules::Role::Voice) {
    ++voicesPlaying_;
  } else {
    if (!duckable_) return DuckingRules::Role::None;
    m.fullGain = role == DuckingRules::Role::Music ? rules.musicGain : rules.underGain;
    m.downStep = rules.attack > 0 ? float(1.0 / (rules.attack * rate_)) : 1.0f;
    m.upStep = rules.release > 0 ? float(1.0 / (rules.release * rate_)) : 1.0f;
    // A sound that starts while a voice speaks starts turned down.
    m.depth = voicesPlaying_.load() > 0 ? 1.0f : 0.0f;
    // On a free channel the effect stays until the sound ends (SDL_mixer drops a channel's
    // effects then).
    Mix_RegisterEffect(ch, &SdlMixerAudio::duckEffect, nullptr, &m);
  }
  m.role = int(role);
  return role;
}

void SdlMixerAudio::setVolume(int id, float volume) {
  if (closed_) return;
  ready();
  int ch = channelOf(id);
  if (looping_.count(id)) volume *= options_.loopVolume;
  if (ch >= 0) Mix_Volume(ch, mixVolume(volume, options_.mute));
}

void SdlMixerAudio::stop(int id) {
  if (closed_) return;
  ready();
  int ch = channelOf(id);
  if (ch >= 0) Mix_HaltChannel(ch);
  pausedByPauseAll_.erase(id);
  looping_.erase(id);
}

void SdlMixerAudio::pauseAll() {
  if (closed_) return;
  ready();
  // Only what is audible now is marked, so resumeAll brings back exactly these.
  for (size_t ch = 0; ch < owner_.size(); ++ch) {
    int id = owner_[ch];
    if (id && Mix_Playing(int(ch)) && !Mix_Paused(int(ch))) {
      Mix_Pause(int(ch));
      pausedByPauseAll_.insert(id);
    }
  }
}

void SdlMixerAudio::resumeAll() {
  if (closed_) return;
  ready();
  for (int id : pausedByPauseAll_) {
    int ch = channelOf(id);
    if (ch >= 0) Mix_Resume(ch);
  }
  pausedByPauseAll_.clear();
}

void SdlMixerAudio::stopAll() {
  if (closed_) return;
  ready();
  if (open_) Mix_HaltChannel(-1);  // each halted channel gives up its role in channelDone
  std::fill(owner_.begin(), owner_.end(), 0);
  pausedByPauseAll_.clear();
  looping_.clear();
}

std::vector<int> SdlMixerAudio::playingIds() const {
  std::vector<int> ids;
  if (closed_) return ids;
  ready();
  for (size_t ch = 0; ch < owner_.size(); ++ch)
    if (owner_[ch] && Mix_Playing(int(ch)) && !Mix_Paused(int(ch))) ids.push_back(owner_[ch]);
  std::sort(ids.begin(), ids.end());
  return ids;
}

bool SdlMixerAudio::isPaused(int id) const {
  if (closed_) return false;
  ready();
  int ch = channelOf(id);
  return ch >= 0 && Mix_Paused(ch);
}

}  // namespace eng
