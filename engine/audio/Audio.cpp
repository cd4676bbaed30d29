#include "engine/audio/Audio.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/scene/JsonFields.h"
#include "engine/scene/Template.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

namespace eng::audio {
namespace {

struct Device {
  enum class State { Closed, Opening, Open };
  std::atomic<State> state{State::Closed};
  SDL_AudioDeviceID id = 0;  // written by the opening thread, read once it has been joined
  // An SDL thread, not a std::thread: SDL frees what it keeps per thread (its error text) when it ends.
  SDL_Thread* opener = nullptr;
  std::string failure;  // why the device could not be opened, written by the opening thread
  Mixer mixer;
  Mixer* captured = nullptr;
  std::atomic<bool> paused{false};  // while the game is in the background: silence, and the voices wait
};

Device& device() {
  static Device d;
  return d;
}

void pull(void*, Uint8* stream, int bytes) {
  Device& d = device();
  if (d.paused) {
    std::fill_n(stream, bytes, Uint8{0});
    return;
  }
  d.mixer.mix(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / (2 * sizeof(float)));
}

using ClipMap = std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>;

ClipMap& loadedClips() {
  static ClipMap loaded;
  return loaded;
}

// A clip read and decoded on a thread of its own (prepareClip); the thread writes clip, then done.
struct Preparing {
  std::string name;
  SDL_Thread* thread = nullptr;
  std::unique_ptr<AudioClip> clip;
  std::atomic<bool> done{false};
  ~Preparing() {
    if (thread) SDL_WaitThread(thread, nullptr);
  }
};

using PreparingMap = std::map<std::string, std::unique_ptr<Preparing>, std::less<>>;

PreparingMap& preparing() {
  static PreparingMap clips;
  return clips;
}

std::unique_ptr<AudioClip> readClip(std::string_view name) {
  const auto file = assets::resolve("Sound/" + std::string(name), ".wav");
  if (!file) return nullptr;
  std::ifstream in(*file, std::ios::binary);
  const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
  return decodeWav(std::string(name), bytes);
}

int prepareOnThread(void* data) {
  auto* clip = static_cast<Preparing*>(data);
  clip->clip = readClip(clip->name);
  clip->done = true;
  return 0;
}

// Among the loaded clips from now on, a missing one as null (said once, on the main thread).
const AudioClip* keep(std::string_view name, std::unique_ptr<AudioClip> clip) {
  if (!clip) log::error("sound '" + std::string(name) + "' is missing");
  return loadedClips().emplace(std::string(name), std::move(clip)).first->second.get();
}

// Waits for the thread of a prepared clip, then keeps what it decoded.
const AudioClip* finishPreparing(PreparingMap::iterator it) {
  const std::unique_ptr<Preparing> clip = std::move(it->second);
  preparing().erase(it);
  SDL_WaitThread(clip->thread, nullptr);
  clip->thread = nullptr;
  return keep(clip->name, std::move(clip->clip));
}

} // namespace

AudioClip::AudioClip(std::string name, std::vector<float> stereo) : name_(std::move(name)), samples_(std::move(stereo)) {}

float AudioClip::length() const { return static_cast<float>(frames()) / static_cast<float>(kSampleRate); }

std::unique_ptr<AudioClip> decodeWav(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &data, &length)) return nullptr;
  // Converted through a stream, a piece at a time: converting the whole clip in place needs a buffer several
  // times its converted size, which made the tune's decoding the peak of the game's memory.
  SDL_AudioStream* stream = SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 2, kSampleRate);
  if (!stream) {
    SDL_FreeWAV(data);
    return nullptr;
  }
  const std::size_t frameBytes = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(spec.format) / 8) * std::max<int>(spec.channels, 1);
  const std::size_t framesIn = length / std::max<std::size_t>(frameBytes, 1);
  std::vector<float> samples;
  samples.reserve(2 * ((framesIn + static_cast<std::size_t>(std::max(spec.freq, 1) / 10)) * kSampleRate /
                           static_cast<std::size_t>(std::max(spec.freq, 1)) + 256));
  const auto drain = [&] {
    while (const int available = SDL_AudioStreamAvailable(stream)) {
      const std::size_t had = samples.size();
      samples.resize(had + static_cast<std::size_t>(available) / sizeof(float));
      const int got = SDL_AudioStreamGet(stream, samples.data() + had, available);
      if (got < 0) return false;
      samples.resize(had + static_cast<std::size_t>(got) / sizeof(float));
      if (got == 0) break;
    }
    return true;
  };
  constexpr Uint32 kPiece = 64 * 1024;
  bool ok = true;
  for (Uint32 at = 0; ok && at < length; at += kPiece)
    ok = SDL_AudioStreamPut(stream, data + at, static_cast<int>(std::min(kPiece, length - at))) == 0 && drain();
  // The stream's resampler keeps its last frames back even when flushed: a tenth of a second of silence
  // behind the clip brings them out, and the clip is cut to its own length again.
  const std::vector<Uint8> silence(frameBytes * static_cast<std::size_t>(std::max(spec.freq, 1) / 10),
                                   SDL_AUDIO_ISSIGNED(spec.format) ? 0 : 0x80);
  ok = ok && SDL_AudioStreamPut(stream, silence.data(), static_cast<int>(silence.size())) == 0 &&
       SDL_AudioStreamFlush(stream) == 0 && drain();
  SDL_FreeAudioStream(stream);
  SDL_FreeWAV(data);
  if (!ok) return nullptr;
  const std::size_t framesOut = (framesIn * kSampleRate + static_cast<std::size_t>(spec.freq) / 2) /
                                static_cast<std::size_t>(std::max(spec.freq, 1));
  samples.resize(std::min(samples.size(), 2 * framesOut));
  return std::make_unique<AudioClip>(name, std::move(samples));
}

const AudioClip* loadClip(std::string_view name) {
  if (const auto it = loadedClips().find(name); it != loadedClips().end()) return it->second.get();
  if (const auto it = preparing().find(name); it != preparing().end()) return finishPreparing(it);
  return keep(name, readClip(name));
}

bool prepareClip(std::string_view name) {
  if (loadedClips().contains(name)) return true;
  if (const auto it = preparing().find(name); it != preparing().end()) {
    if (!it->second->done) return false;
    finishPreparing(it);
    return true;
  }
  auto clip = std::make_unique<Preparing>();
  clip->name = name;
  // An SDL thread, as for the device: SDL frees its error text of the thread when it ends.
  clip->thread = SDL_CreateThread(prepareOnThread, "decode sound", clip.get());
  if (!clip->thread) {  // no thread to be had: decode it here
    keep(name, readClip(name));
    return true;
  }
  preparing().emplace(std::string(name), std::move(clip));
  return false;
}

void Mixer::play(const AudioClip& clip, VoiceOwner owner, float volume, bool loop) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [&](const Voice& v) { return v.owner == owner && !v.oneShot; });
  if (clip.frames() > 0) voices_.push_back({&clip, owner, volume, 1.0f, loop, false});
}

void Mixer::playOneShot(const AudioClip& clip, VoiceOwner owner, float volume, float volumeScale) {
  if (clip.frames() == 0) return;
  std::lock_guard lock(mutex_);
  voices_.push_back({&clip, owner, volume, volumeScale, false, true});
}

void Mixer::stop(VoiceOwner owner) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [&](const Voice& v) { return v.owner == owner; });
}

void Mixer::setVolume(VoiceOwner owner, float volume) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_)
    if (v.owner == owner) v.volume = volume;
}

bool Mixer::playing(VoiceOwner owner) const {
  std::lock_guard lock(mutex_);
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.owner == owner; });
}

std::size_t Mixer::voiceCount() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

std::vector<std::string> Mixer::clipNames() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> names;
  names.reserve(voices_.size());
  for (const Voice& v : voices_) names.push_back(v.clip->name());
  return names;
}

void Mixer::clear() {
  std::lock_guard lock(mutex_);
  voices_.clear();
}

void Mixer::mix(float* out, std::size_t frames) {
  std::fill(out, out + frames * 2, 0.0f);
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    const std::vector<float>& s = v.clip->samples();
    const float gain = std::clamp(v.volume * v.scale, 0.0f, 1.0f);
    for (std::size_t f = 0; f < frames; ++f) {
      if (v.position >= v.clip->frames()) {
        if (!v.loop) break;
        v.position = 0;
      }
      out[2 * f] += s[2 * v.position] * gain;
      out[2 * f + 1] += s[2 * v.position + 1] * gain;
      ++v.position;
    }
  }
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= v.clip->frames(); });
  for (std::size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

namespace {

// On the opening thread: SDL's audio subsystem and the default device, which starts pulling at once.
// The log belongs to the main thread, so a failure is kept for it to say.
SDL_AudioDeviceID openDefaultDevice(std::string& failure) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failure = SDL_GetError();
    return 0;
  }
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = pull;
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (!id) {
    failure = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return 0;
  }
  SDL_PauseAudioDevice(id, 0);
  return id;
}

int openOnThread(void*) {
  Device& d = device();
  d.id = openDefaultDevice(d.failure);
  if (!d.id) d.mixer.clear();  // what was given while the device opened will never play
  d.state = d.id ? Device::State::Open : Device::State::Closed;
  return 0;
}

// Once the opening thread has ended: it is joined and its failure said, on the main thread.
void joinOpener(Device& d) {
  if (!d.opener) return;
  SDL_WaitThread(d.opener, nullptr);
  d.opener = nullptr;
  if (!d.failure.empty()) log::warning("no sound: " + d.failure);
  d.failure.clear();
}

} // namespace

void openDevice() {
  Device& d = device();
  if (d.state != Device::State::Closed || d.opener) return;
  d.state = Device::State::Opening;
  d.opener = SDL_CreateThread(openOnThread, "open sound", nullptr);
  if (!d.opener) {  // no thread to be had: open it here
    openOnThread(nullptr);
    if (!d.failure.empty()) log::warning("no sound: " + d.failure);
    d.failure.clear();
  }
}

void closeDevice() {
  Device& d = device();
  joinOpener(d);
  d.state = Device::State::Closed;
  d.mixer.clear();
  if (!d.id) return;
  SDL_CloseAudioDevice(d.id);
  d.id = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

Mixer* output() {
  Device& d = device();
  if (d.captured) return d.captured;
  const Device::State state = d.state;
  if (state != Device::State::Opening) joinOpener(d);
  return state == Device::State::Closed ? nullptr : &d.mixer;
}

void capture(Mixer* mixer) { device().captured = mixer; }

void pauseDevice(bool paused) {
  Device& d = device();
  d.paused = paused;
  // An open device also stops pulling; one still opening is kept silent by the flag.
  if (d.state == Device::State::Open && !d.opener && d.id) SDL_PauseAudioDevice(d.id, paused ? 1 : 0);
}

bool devicePaused() { return device().paused; }

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (Mixer* m = output()) m->setVolume(serial(), volume_);
}

void AudioSource::play() {
  Mixer* m = output();
  if (!m || !clip) return;
  m->play(*clip, serial(), volume_, loop);
}

void AudioSource::stop() {
  if (Mixer* m = output()) m->stop(serial());
}

void AudioSource::playOneShot(const AudioClip* oneShot, float volumeScale) {
  Mixer* m = output();
  if (!m || !oneShot) return;
  m->playOneShot(*oneShot, serial(), volume_, volumeScale);
}

bool AudioSource::playing() const {
  const Mixer* m = output();
  return m && m->playing(serial());
}

void AudioSource::load(const Json& f) {
  Component::load(f);
  loop = json::getBool(f, "loop", loop);
  volume_ = std::clamp(json::getFloat(f, "volume", volume_), 0.0f, 1.0f);
  if (const std::string name = json::getString(f, "clip", ""); !name.empty()) clip = loadClip(name);
}

void registerComponents() { ComponentRegistry::instance().add<AudioSource>("AudioSource"); }

} // namespace eng::audio
