// Sound: WAV clips by name from "Sound/", a mixer of looping and overlapping voices, and the AudioSource
// component the game's music and effect channels are made of. Without an audio device (headless, or no
// sound card) clips still load and report their length, and playing them does nothing.
#pragma once

#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng::audio {

inline constexpr int kSampleRate = 48000;  // the mixer's rate; clips are converted to it on load

class AudioClip {
public:
  AudioClip(std::string name, std::vector<float> stereo);
  const std::string& name() const { return name_; }
  float length() const;  // seconds
  const std::vector<float>& samples() const { return samples_; }  // interleaved left, right
  std::size_t frames() const { return samples_.size() / 2; }

private:
  std::string name_;
  std::vector<float> samples_;
};

// "Sound/<name>.wav" under the asset root, loaded once; null (logged) when missing or unreadable.
const AudioClip* loadClip(std::string_view name);
// Reads and decodes the clip on a thread of its own, started by the first call: true once it is done, when
// loadClip returns it at once (loadClip of a clip still being prepared waits for it). A long clip so loaded
// holds up no frame.
bool prepareClip(std::string_view name);
// A WAV file of any format SDL reads, as a clip at the mixer's rate; null when it cannot be read.
std::unique_ptr<AudioClip> decodeWav(const std::string& name, const std::vector<std::uint8_t>& bytes);

class Mixer {
public:
  using VoiceOwner = std::uint64_t;

  // The owner's clip, replacing the clip it played before (its one-shots go on).
  void play(const AudioClip& clip, VoiceOwner owner, float volume, bool loop);
  // Overlaps whatever the owner plays; volumeScale stays a part of the owner's volume.
  void playOneShot(const AudioClip& clip, VoiceOwner owner, float volume, float volumeScale);
  void stop(VoiceOwner owner);  // everything the owner plays
  void setVolume(VoiceOwner owner, float volume);  // every voice of the owner
  bool playing(VoiceOwner owner) const;
  std::size_t voiceCount() const;
  // The names of the clips sounding, in the order they were started.
  std::vector<std::string> clipNames() const;
  void clear();  // every voice of every owner

  // Adds the voices into out (frames x 2 floats, cleared first); finished voices go.
  void mix(float* out, std::size_t frames);

private:
  struct Voice {
    const AudioClip* clip;
    VoiceOwner owner;
    float volume;
    float scale;  // one-shots keep their own scale of the owner's volume
    bool loop;
    bool oneShot;
    std::size_t position = 0;
  };
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
};

// Opens the sound device on a thread of its own, since that takes about 0.1 s: the first frame does not
// wait for it. Voices given meanwhile start once the device plays; without a device (no sound card) they
// are dropped and nothing plays.
void openDevice();
// Waits for an opening still under way, then closes the device.
void closeDevice();
// Where sources play: the mixer of the device while it opens or plays, or the capture; null otherwise.
Mixer* output();
// Sources play into this mixer instead, device or not (null: back to the device), so that what the game
// plays can be read back.
void capture(Mixer* mixer);
// In the background the device plays silence and every voice waits where it was, to go on when the game
// is back in front.
void pauseDevice(bool paused);
bool devicePaused();

// A channel on a scene object: its clip loops or not, its volume scales everything it plays, and
// one-shots overlap each other and the clip.
class AudioSource : public Component {
public:
  const AudioClip* clip = nullptr;
  bool loop = false;

  float volume() const { return volume_; }
  void setVolume(float volume);
  void play();  // the clip from its start, replacing the clip play() started before
  void stop();  // everything this source plays
  void playOneShot(const AudioClip* oneShot, float volumeScale = 1.0f);
  bool playing() const;

  void load(const Json& fields) override;

protected:
  void onDisable() override { stop(); }

private:
  float volume_ = 1.0f;
};

// Names "AudioSource" for templates (fields in assets/README.md).
void registerComponents();

} // namespace eng::audio
