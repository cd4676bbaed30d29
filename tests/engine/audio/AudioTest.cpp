/*
 * Checks mixing, WAV decoding, background loading of clips and the playback device. The mixer
 * tests play clips of one constant value, so each output sample is a sum that can be worked out by
 * hand. The decoding tests build their WAV bytes in memory, and the loading test writes them to a
 * temporary asset folder. The last two tests use an AudioSource, first without a device and then
 * with SDL's dummy driver.
 */
#include "engine/audio/Audio.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using eng::audio::AudioClip;
using eng::audio::Mixer;

// Samples are interleaved left and right, so a frame takes two floats.
AudioClip constant(float value, std::size_t frames) {
  return AudioClip("c", std::vector<float>(frames * 2, value));
}

// A 16-bit PCM WAV file of `frames` samples per channel.
std::vector<std::uint8_t> wav(int rate, int channels, int frames, std::int16_t value) {
  std::vector<std::uint8_t> b;
  // WAV numbers are little-endian: 24000 is 0x5DC0 and is written as C0 5D 00 00.
  const auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i))); };
  const auto u16 = [&](std::uint16_t v) { for (int i = 0; i < 2; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i))); };
  const auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
  const std::uint32_t data = static_cast<std::uint32_t>(frames * channels * 2);
  // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for the
  // data header make 36, plus the samples.
  tag("RIFF"); u32(36 + data); tag("WAVE");
  tag("fmt "); u32(16); u16(1); u16(static_cast<std::uint16_t>(channels)); u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate * channels * 2)); u16(static_cast<std::uint16_t>(channels * 2)); u16(16);
  tag("data"); u32(data);
  for (int i = 0; i < frames * channels; ++i) u16(static_cast<std::uint16_t>(value));
  return b;
}

TEST(MixerTest, VoicesOverlapLoopAndEnd) {
  Mixer mixer;
  const AudioClip music = constant(0.25f, 3), effect = constant(0.5f, 2);
  mixer.play(music, 1, 1.0f, true);
  mixer.playOneShot(effect, 2, 1.0f, 0.5f);
  mixer.playOneShot(effect, 2, 1.0f, 1.0f);
  std::vector<float> out(8 * 2);
  mixer.mix(out.data(), 4);
  // The first effect is scaled to 0.5 * 0.5 = 0.25. Index 4 is the left sample of frame 2 and
  // index 6 that of frame 3, where the three-frame music starts again.
  EXPECT_FLOAT_EQ(out[0], 0.25f + 0.25f + 0.5f);
  EXPECT_FLOAT_EQ(out[4], 0.25f) << "the effects ended after two frames";
  EXPECT_FLOAT_EQ(out[6], 0.25f) << "the music looped";
  EXPECT_FALSE(mixer.playing(2));
  EXPECT_TRUE(mixer.playing(1));
  mixer.setVolume(1, 0.0f);
  mixer.mix(out.data(), 2);
  EXPECT_FLOAT_EQ(out[0], 0.0f) << "a closed channel is silent";
}

TEST(MixerTest, PlayReplacesTheOwnersClipButNotItsOneShots) {
  Mixer mixer;
  const AudioClip a = constant(0.1f, 100), b = constant(0.2f, 100), shot = constant(0.3f, 100);
  mixer.play(a, 1, 1.0f, true);
  mixer.playOneShot(shot, 1, 1.0f, 1.0f);
  mixer.play(b, 1, 1.0f, true);
  // The second play replaced clip a, leaving b and the one-shot: 0.2 + 0.3 = 0.5 below.
  EXPECT_EQ(mixer.voiceCount(), 2u);
  std::vector<float> out(2);
  mixer.mix(out.data(), 1);
  EXPECT_FLOAT_EQ(out[0], 0.5f);
  mixer.playOneShot(shot, 1, 1.0f, 1.0f);
  mixer.playOneShot(shot, 1, 1.0f, 1.0f);
  // Now b and three one-shots sound together: 0.2 + 3 * 0.3 = 1.1, above the limit of 1.
  mixer.mix(out.data(), 1);
  EXPECT_FLOAT_EQ(out[0], 1.0f) << "the sum is clipped, not wrapped";
  // Unlike play, stop also ends the owner's one-shots.
  mixer.stop(1);
  EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(WavTest, ClipsAreConvertedToTheMixersRateAndKeepTheirLength) {
  // 2400 frames at 24000 Hz last 0.1 s, and 16384 of 32768 is 0.5. Samples 200 and 201 are the two
  // sides of output frame 100.
  const auto mono = eng::audio::decodeWav("beep", wav(24000, 1, 2400, 16384));
  ASSERT_TRUE(mono);
  EXPECT_NEAR(mono->length(), 0.1f, 0.002f);
  EXPECT_NEAR(mono->samples()[200], 0.5f, 0.01f);
  EXPECT_NEAR(mono->samples()[201], 0.5f, 0.01f) << "mono plays on both sides";
  const auto stereo = eng::audio::decodeWav("tone", wav(48000, 2, 4800, -16384));
  ASSERT_TRUE(stereo);
  // At 48000 Hz the frame count is unchanged, so no resampling took place.
  EXPECT_EQ(stereo->frames(), 4800u);
  EXPECT_FALSE(eng::audio::decodeWav("junk", {'R', 'I', 'F', 'F', 1, 2, 3}));
  EXPECT_FALSE(eng::audio::decodeWav("empty", {}));
}

// A clip prepared beside the frames is the one loadClip then gives, whether or not its decoding had ended; a
// missing one is null and said once.
TEST(WavTest, APreparedClipIsTheLoadedOne) {
  // The asset root is shared by the whole process, so it is remembered here and put back at the
  // end.
  const std::filesystem::path previous = eng::assets::root();
  std::string pattern = (std::filesystem::temp_directory_path() / "scoopworks-audio-XXXXXX").string();
  // mkdtemp replaces the X's inside the string, so pattern names the real folder only after this
  // call.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path root = pattern;
  std::filesystem::create_directories(root / "Sound");
  const std::vector<std::uint8_t> bytes = wav(22050, 1, 22050, 8192);
  std::ofstream(root / "Sound/Prepared.wav", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  eng::assets::setRoot(root);
  eng::log::Capture log;

  EXPECT_FALSE(eng::audio::prepareClip("Prepared")) << "decoding starts on its own thread";
  // Asked for straight after prepareClip, perhaps with the decoding still under way, loadClip must
  // still return the finished clip.
  const AudioClip* clip = eng::audio::loadClip("Prepared");
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->length(), 1.0f, 0.002f);
  EXPECT_TRUE(eng::audio::prepareClip("Prepared"));
  // The same pointer comes back: a loaded clip is kept, not decoded again.
  EXPECT_EQ(eng::audio::loadClip("Prepared"), clip);

  // Polling goes on until the attempt has ended; prepareClip then answers true even though there
  // is no clip, so a caller waiting on it does not hang. The single error below covers all these
  // calls.
  eng::audio::prepareClip("Absent");
  while (!eng::audio::prepareClip("Absent")) std::this_thread::yield();
  EXPECT_EQ(eng::audio::loadClip("Absent"), nullptr);
  EXPECT_EQ(log.count(eng::log::Level::Error), 1u);
  EXPECT_TRUE(log.contains(eng::log::Level::Error, "sound 'Absent' is missing"));

  eng::assets::setRoot(previous);
  std::filesystem::remove_all(root);
}

TEST(AudioSourceTest, WithoutADeviceNothingPlays) {
  eng::audio::AudioSource source;
  const AudioClip clip = constant(0.5f, 10);
  source.clip = &clip;
  source.play();
  EXPECT_FALSE(source.playing());
  source.setVolume(3.0f);
  EXPECT_EQ(source.volume(), 1.0f);
}

// The device opens on its own thread while the game plays on, and SDL's thread then pulls the mix: what
// was given meanwhile sounds once it opens, and closing waits for both threads. Run under ThreadSanitizer
// this is the check of that hand-over; SDL's dummy driver stands in for a sound card.
TEST(AudioDeviceTest, PlaysWhatWasGivenWhileItOpenedAndClosesCleanly) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  const AudioClip clip = constant(0.5f, 48000);
  // The source holds just a pointer to the clip, so the clip is declared first and outlives it.
  eng::audio::AudioSource source;
  source.clip = &clip;
  // Looping keeps the clip from ending by itself, so playing() can turn false only through the
  // closing.
  source.loop = true;
  eng::audio::openDevice();
  source.play();
  for (int i = 0; i < 20; ++i) {
    // This must hold from the first round, when the device may not be open yet.
    EXPECT_TRUE(source.playing());
    std::this_thread::sleep_for(std::chrono::milliseconds(5));  // lets the opening and the mixing threads run
  }
  eng::audio::closeDevice();
  EXPECT_EQ(eng::audio::output(), nullptr);
  EXPECT_FALSE(source.playing());
  ::unsetenv("SDL_AUDIODRIVER");
}

} // namespace
