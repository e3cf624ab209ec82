/*
 * Audio clips are read from WAV and Ogg bytes built in memory, and playback is checked by stepping
 * the scene in fixed frames. The builders at the top write small files into a temporary data
 * directory, which Resources then loads by path without extension. Playback tests share one
 * AudioSource in the current scene and look at it through the play log, its own state, or a
 * backend that writes down its calls. Data directory, backend, play log and clock are global, so
 * tests put back what they changed before the next one runs.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateInstantiator.h"
#include "harness/TempDataDir.h"
#ifdef RW_WITH_AUDIO
#include "engine/audio/mixer/MixerAudioBackend.h"
#endif

namespace engine {
namespace {

// Bytes past the eighth are zero.
void AppendLittleEndian(std::string& out, uint64_t value, int bytes) {
  // The i < 8 test comes before the shift because shifting a 64-bit value by 64 or more bits is
  // undefined. Value 16 in 4 bytes gives 10 00 00 00 in hex.
  for (int i = 0; i < bytes; ++i) out.push_back(i < 8 ? static_cast<char>((value >> (8 * i)) & 0xFF) : '\0');
}

// An aggregate filled by position in the test tables, so reordering the fields silently changes
// those cases. The two data sizes are separate so that a header can promise more samples than the
// file holds.
struct WavLayout {
  int format = 1;
  int channels = 1;
  int rate = 8000;
  int bits = 16;
  uint32_t declaredData = 0;   // data chunk size written in the header
  uint32_t actualData = 0;     // bytes of samples present
  bool oddChunkFirst = false;  // a LIST chunk of odd size before the data, padded to even
};

// The body is built first because the RIFF header needs its finished size, which counts the WAVE
// tag but not the eight bytes in front of it.
std::string MakeWav(const WavLayout& wav) {
  std::string body = "WAVE";
  body += "fmt ";
  AppendLittleEndian(body, 16, 4);
  AppendLittleEndian(body, static_cast<uint64_t>(wav.format), 2);
  AppendLittleEndian(body, static_cast<uint64_t>(wav.channels), 2);
  AppendLittleEndian(body, static_cast<uint64_t>(wav.rate), 4);
  // Bytes for one sample across all channels: stereo 16-bit gives 2 * 16 / 8 = 4, so 44100 Hz
  // needs 176400 bytes per second.
  int blockAlign = wav.channels * wav.bits / 8;
  AppendLittleEndian(body, static_cast<uint64_t>(wav.rate * blockAlign), 4);
  AppendLittleEndian(body, static_cast<uint64_t>(blockAlign), 2);
  AppendLittleEndian(body, static_cast<uint64_t>(wav.bits), 2);
  if (wav.oddChunkFirst) {
    body += "LIST";
    // The declared size of 3 leaves out the pad byte pushed below. A reader that skips just 3
    // bytes lands on the padding and misses the data chunk.
    AppendLittleEndian(body, 3, 4);
    body += "abc";
    body.push_back('\0');
  }
  body += "data";
  AppendLittleEndian(body, wav.declaredData, 4);
  body.append(wav.actualData, '\0');
  std::string file = "RIFF";
  AppendLittleEndian(file, body.size(), 4);
  return file + body;
}

// Writes a single page. The payload must stay below 65025 bytes, since the segment count has to
// fit in one byte.
std::string OggPage(uint64_t granule, uint32_t serial, uint32_t sequence, const std::string& payload) {
  std::string page = "OggS";
  page.push_back('\0');
  // Flag 2 marks the first page of a logical stream, so sequence 0 doubles as the start marker.
  page.push_back(sequence == 0 ? '\x02' : '\0');
  AppendLittleEndian(page, granule, 8);
  AppendLittleEndian(page, serial, 4);
  AppendLittleEndian(page, sequence, 4);
  // The checksum field stays zero, so these pages load only as long as the reader does not verify
  // it.
  AppendLittleEndian(page, 0, 4);
  std::size_t left = payload.size();
  std::string segments;
  // Lacing: a packet ends at the first segment shorter than 255. 300 bytes become 255 and 45,
  // exactly 255 become 255 and 0, and an empty payload still gets one zero segment, which is why
  // the test comes after the body.
  do {
    std::size_t lace = left < 255 ? left : 255;
    segments.push_back(static_cast<char>(lace));
    left -= lace;
  } while (left > 0 || static_cast<unsigned char>(segments.back()) == 255);
  page.push_back(static_cast<char>(segments.size()));
  return page + segments + payload;
}

// An Ogg Vorbis stream of `samples` at `rate`, with a page of another stream mixed in.
std::string MakeOgg(int channels, int rate, uint64_t samples) {
  // The Vorbis identification header, 30 bytes: packet type and name, version, channels, rate,
  // three bitrates left at zero, the two block sizes packed in one byte, and the framing bit.
  std::string id;
  id.push_back('\x01');
  id += "vorbis";
  AppendLittleEndian(id, 0, 4);
  id.push_back(static_cast<char>(channels));
  AppendLittleEndian(id, static_cast<uint64_t>(rate), 4);
  AppendLittleEndian(id, 0, 12);
  id.push_back('\xB8');
  id.push_back('\x01');
  // A granule of all ones means that no packet ends on that page, so it must not be read as a
  // position. The page with serial 9 carries a huge granule that would give an absurd length if
  // streams were not told apart.
  return OggPage(0, 7, 0, id) + OggPage(~uint64_t{0}, 7, 1, std::string(300, 'x')) +
         OggPage(samples / 2, 7, 2, std::string(40, 'y')) + OggPage(999999999, 9, 0, std::string(10, 'z')) +
         OggPage(samples, 7, 3, std::string(40, 'w'));
}

// The members are built before SetUp and destroyed after TearDown, so the directory object exists
// for as long as Resources points at it.
class AudioClipLoadTest : public ::testing::Test {
 protected:
  void SetUp() override { Resources::SetDataDirectory(data_.path()); }
  void TearDown() override { Resources::SetDataDirectory({}); }

  test::TempDataDir data_;
  // Captures what the loader logs, which lets tests tell a quiet null from a reported one.
  CapturingLogSink log_;
};

struct WavCase {
  const char* name;
  WavLayout wav;
  // Expected seconds, from the bytes present rather than the bytes declared.
  float length;
};

// Length is data bytes divided by bytes per second: 8000 / 16000 = 0.5 for the mono case and 88200
// / 176400 = 0.5 for the stereo one. The cut file declares 16000 bytes but holds 2000 at 8000 per
// second, so it lasts 0.25 s and not 2.
TEST_F(AudioClipLoadTest, WavLengthComesFromItsHeader) {
  const WavCase cases[] = {
      {"mono 16-bit", {1, 1, 8000, 16, 8000, 8000, false}, 0.5f},
      {"stereo 16-bit after an odd chunk", {1, 2, 44100, 16, 88200, 88200, true}, 0.5f},
      {"float samples", {3, 1, 22050, 32, 22050 * 4, 22050 * 4, false}, 1.0f},
      {"data cut short", {1, 1, 8000, 8, 16000, 2000, false}, 0.25f},
  };
  int index = 0;
  for (const WavCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new path for each case, because loaded clips are cached by path and a repeated one would
    // return the previous case's clip.
    std::string path = "Sound/clip" + std::to_string(index++);
    data_.Write(path + ".wav", MakeWav(c.wav));
    auto clip = Resources::LoadAudioClip(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), c.length, 1e-6f);
    EXPECT_EQ(clip->frequency(), c.wav.rate);
    EXPECT_EQ(clip->channels(), c.wav.channels);
  }
  // Even the file with missing samples loads without a message.
  EXPECT_TRUE(log_.Records().empty());
}

// The last page of stream 7 has granule 72000, and 72000 / 48000 = 1.5 s. Stopping at the middle
// page would give 0.75.
TEST_F(AudioClipLoadTest, OggVorbisLengthComesFromTheLastPageOfItsStream) {
  data_.Write("Sound/env.ogg", MakeOgg(2, 48000, 72000));
  auto clip = Resources::LoadAudioClip("Sound/env");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "env");
  EXPECT_FLOAT_EQ(clip->length(), 1.5f);
  EXPECT_EQ(clip->frequency(), 48000);
  EXPECT_EQ(clip->channels(), 2);
}

TEST_F(AudioClipLoadTest, ClipIsNamedAfterItsFileAndLoadedOnce) {
  data_.Write("Sound/Lnterface click.wav", MakeWav({1, 1, 8000, 16, 800, 800, false}));
  auto first = Resources::LoadAudioClip("Sound/Lnterface click");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "Lnterface click");
  EXPECT_EQ(first->file(), data_.path() / "Sound/Lnterface click.wav");
  // The cache key is the normalised path, so a spelling with "./" finds the same object.
  EXPECT_EQ(Resources::LoadAudioClip("Sound/./Lnterface click"), first);
  Resources::ClearCache();
  // The variable still holds the first clip, so its address cannot be reused and a different
  // pointer proves a real reload.
  EXPECT_NE(Resources::LoadAudioClip("Sound/Lnterface click"), first);
}

// A missing file is an ordinary result and gives null without a message, while a file that exists
// but cannot be read gives null and an error naming the path.
TEST_F(AudioClipLoadTest, MissingClipIsQuietAndAMalformedOneIsLogged) {
  EXPECT_EQ(Resources::LoadAudioClip("Sound/none"), nullptr);
  EXPECT_TRUE(log_.Records().empty());

  struct Bad {
    const char* file;
    std::string bytes;
  };
  WavLayout compressed;
  compressed.format = 2;
  compressed.declaredData = compressed.actualData = 100;
  std::string noData = MakeWav({1, 1, 8000, 16, 0, 0, false});
  // Renaming the tag keeps all sizes right, so the chunks can still be walked and the file fails
  // just for having no data chunk.
  noData.replace(noData.find("data"), 4, "junk");
  // The cases differ in where reading fails: no RIFF header, an unsupported sample format, no
  // samples chunk, an Ogg stream that is not Vorbis, and 20 bytes that end inside the 27-byte page
  // header.
  const Bad bad[] = {
      {"Sound/text.wav", "not a sound at all"},
      {"Sound/adpcm.wav", MakeWav(compressed)},
      {"Sound/nodata.wav", noData},
      {"Sound/opus.ogg", OggPage(0, 1, 0, std::string("OpusHead") + std::string(11, '\0'))},
      {"Sound/cut.ogg", MakeOgg(1, 44100, 44100).substr(0, 20)},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.file);
    data_.Write(b.file, b.bytes);
    // Loading takes the path without its extension: "Sound/adpcm.wav" is asked for as
    // "Sound/adpcm".
    std::string path = std::string(b.file).substr(0, std::string(b.file).rfind('.'));
    EXPECT_EQ(Resources::LoadAudioClip(path), nullptr);
    EXPECT_TRUE(log_.Contains(LogType::Error, "audio clip " + path + " is not a readable"));
  }
  // A path that climbs out of the data directory is refused with an error, unlike a plain missing
  // file.
  EXPECT_EQ(Resources::LoadAudioClip("../Sound/none"), nullptr);
  EXPECT_TRUE(log_.Contains(LogType::Error, "refused path"));
}

// Records what the sources ask of the backend.
class RecordingBackend : public AudioBackend {
 public:
  // The call list is shared because Audio takes ownership of the backend, and the test still has
  // to read the calls afterwards.
  explicit RecordingBackend(std::shared_ptr<std::vector<std::string>> calls) : calls_(std::move(calls)) {}

  // Pitch is left unnamed and does not appear in the record, so tests on pitch use the play log
  // instead.
  int Start(const AudioClip& clip, float volume, float, bool loop) override {
    calls_->push_back("start " + clip.name() + (loop ? " loop " : " ") + Percent(volume) + " #" +
                      std::to_string(next_));
    // The increment comes after the record, so the number in the text is the one the source
    // receives and later passes to Stop or SetVolume.
    return next_++;
  }
  void Stop(int voice) override { calls_->push_back("stop #" + std::to_string(voice)); }
  void SetPaused(int voice, bool paused) override {
    calls_->push_back((paused ? "pause #" : "resume #") + std::to_string(voice));
  }
  void SetVolume(int voice, float volume) override {
    calls_->push_back("volume #" + std::to_string(voice) + " " + Percent(volume));
  }

 private:
  static std::string Percent(float volume) {
    // Half is added before the cast so that a product just under a whole percent is not cut down:
    // 0.5 * 0.4 prints as 20%.
    return std::to_string(static_cast<int>(volume * 100 + 0.5f)) + "%";
  }

  std::shared_ptr<std::vector<std::string>> calls_;
  // Starts at 1 because 0 is what a backend returns when it could not start a sound.
  int next_ = 1;
};

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override { AudioLog::Clear(); }
  // Everything reset here is global. The clock is included because one test sets the time scale to
  // zero, which would otherwise carry over.
  void TearDown() override {
    Scene::DestroyCurrent();
    Audio::SetBackend(nullptr);
    AudioLog::Clear();
    Time::Reset();
  }

  // Advances the whole scene; with the default step, ten frames are one second.
  static void Frames(int count, float seconds = 0.1f) {
    for (int i = 0; i < count; ++i) Scene::Current().Step(seconds);
  }

  // A raw pointer to a component of an object in the current scene, so it is dead once TearDown
  // destroys that scene.
  AudioSource* source_ = GameObject::Create("bgm")->AddComponent<AudioSource>();
  // Half a second, which is five default frames at normal pitch.
  std::shared_ptr<const AudioClip> clip_ = AudioClip::Create("background", 0.5f);
  CapturingLogSink log_;
};

// A one-shot is logged with the product of both volumes, 0.6 * 0.5 = 0.3, and does not inherit the
// loop flag. A muted source still logs its play, at volume 0.
TEST_F(AudioSourceTest, EveryPlayIsRecordedWithVolumeAndPitch) {
  source_->SetClip(clip_);
  source_->SetVolume(0.6f);
  source_->SetPitch(1.2f);
  source_->SetLoop(true);
  source_->Play();
  source_->PlayOneShot(AudioClip::Create("UpgradeBtn", 0.2f), 0.5f);
  source_->SetMute(true);
  source_->PlayOneShot(AudioClip::Create("getcash", 0.2f));

  const auto& plays = AudioLog::Plays();
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[0].clip, "background");
  EXPECT_EQ(plays[0].source, "bgm");
  EXPECT_FLOAT_EQ(plays[0].volume, 0.6f);
  EXPECT_FLOAT_EQ(plays[0].pitch, 1.2f);
  EXPECT_TRUE(plays[0].loop);
  EXPECT_FALSE(plays[0].oneShot);
  EXPECT_EQ(plays[1].clip, "UpgradeBtn");
  EXPECT_FLOAT_EQ(plays[1].volume, 0.3f);
  EXPECT_TRUE(plays[1].oneShot);
  EXPECT_FALSE(plays[1].loop);
  EXPECT_EQ(plays[2].volume, 0);
}

// Out-of-range values are clamped, not refused: volume to 0..1 and pitch to 0..3.
TEST_F(AudioSourceTest, VolumeAndPitchStayInRange) {
  source_->SetVolume(1.7f);
  EXPECT_EQ(source_->volume(), 1);
  source_->SetVolume(-1);
  EXPECT_EQ(source_->volume(), 0);
  source_->SetPitch(9);
  EXPECT_EQ(source_->pitch(), 3);
  source_->SetPitch(-2);
  EXPECT_EQ(source_->pitch(), 0);
}

struct LengthCase {
  const char* name;
  float pitch;
  float timeScale;
  int framesStillPlaying;
  // Counted from Play, not from the earlier check, so it must be larger than framesStillPlaying.
  int framesStopped;
};

// At normal pitch the clip ends at frame 5. The checks sit at 4 and 6, so that rounding in the sum
// of 0.1 steps cannot decide the result. Double pitch moves 0.2 per frame: 0.4 after two frames,
// past the end after three. A zero time scale changes nothing.
TEST_F(AudioSourceTest, ClipStopsAfterItsLengthOnRealTime) {
  const LengthCase cases[] = {
      {"normal pitch", 1, 1, 4, 6},
      {"double pitch", 2, 1, 2, 3},
      {"game time stopped", 1, 0, 4, 6},
  };
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(c.name);
    Time::timeScale = c.timeScale;
    source_->SetClip(clip_);
    source_->SetPitch(c.pitch);
    source_->Play();
    Frames(c.framesStillPlaying);
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_NEAR(source_->time(), 0.1f * c.pitch * static_cast<float>(c.framesStillPlaying), 1e-4f);
    Frames(c.framesStopped - c.framesStillPlaying);
    EXPECT_FALSE(source_->isPlaying());
    // Reaching the end rewinds the source, so the next case starts from zero.
    EXPECT_EQ(source_->time(), 0);
  }
}

TEST_F(AudioSourceTest, LoopingClipWrapsAround) {
  source_->SetClip(clip_);
  source_->SetLoop(true);
  source_->Play();
  // 0.7 s into a 0.5 s clip leaves 0.2.
  Frames(7);
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_NEAR(source_->time(), 0.2f, 1e-4f);
}

// Sound #1 is the looped-off background and #2 the one-shot on top of it. Raising the source
// volume from 0.5 to 1 must reach both, and the one-shot keeps its own factor: 0.5 * 0.4 is 20%,
// then 1 * 0.4 is 40%.
TEST_F(AudioSourceTest, BackendFollowsPlayPauseVolumeAndTheEndOfEachSound) {
  auto calls = std::make_shared<std::vector<std::string>>();
  Audio::SetBackend(std::make_unique<RecordingBackend>(calls));
  source_->SetClip(clip_);
  source_->SetVolume(0.5f);
  source_->Play();
  source_->PlayOneShot(AudioClip::Create("click", 0.15f), 0.4f);
  source_->SetVolume(1);
  Frames(1);
  source_->Pause();
  EXPECT_FALSE(source_->isPlaying());
  // One second, twice the clip's length, so the position below can stay at 0.1 only if paused time
  // is not counted.
  Frames(10);
  source_->UnPause();
  EXPECT_NEAR(source_->time(), 0.1f, 1e-4f);
  // The click has 0.05 s left and the background 0.4, which is why #2 stops before #1.
  Frames(5);
  EXPECT_FALSE(source_->isPlaying());
  // A silent source still counts a new one-shot to its end.
  source_->PlayOneShot(AudioClip::Create("click", 0.15f));
  Frames(3);

  // The whole list is compared, so an extra call or a different order fails as well as a missing
  // one.
  EXPECT_EQ(*calls,
            (std::vector<std::string>{"start background 50% #1", "start click 20% #2", "volume #1 100%",
                                      "volume #2 40%", "pause #1", "pause #2", "resume #1", "resume #2",
                                      "stop #2", "stop #1", "start click 100% #3", "stop #3"}));
}

TEST_F(AudioSourceTest, NewClipOrDisablingStopsPlaybackAndADisabledSourceDoesNotPlay) {
  source_->SetClip(clip_);
  source_->SetLoop(true);
  source_->Play();
  // Changing the clip stops even a looping sound, and the new clip waits for its own Play.
  source_->SetClip(AudioClip::Create("env", 3));
  EXPECT_FALSE(source_->isPlaying());

  source_->Play();
  source_->SetEnabled(false);
  EXPECT_FALSE(source_->isPlaying());
  // Drops the plays made while enabled, so that an empty log below speaks for the disabled source
  // alone.
  AudioLog::Clear();
  source_->Play();
  source_->PlayOneShot(clip_);
  EXPECT_TRUE(AudioLog::Plays().empty());
  EXPECT_TRUE(log_.Contains(LogType::Warning, "AudioSource on bgm: cannot play while disabled"));

  source_->SetEnabled(true);
  // Without a clip neither call logs a play; PlayOneShot also warns.
  source_->SetClip(nullptr);
  source_->Play();
  source_->PlayOneShot(nullptr);
  EXPECT_TRUE(AudioLog::Plays().empty());
  EXPECT_TRUE(log_.Contains(LogType::Warning, "PlayOneShot without a clip"));
}

// A clip path that cannot be found is reported, but the rest of the template is still built. The
// WAV holds 16000 bytes at 16000 per second, hence a length of 1.
TEST_F(AudioSourceTest, TemplateGivesTheClipByPath) {
  test::TempDataDir data;
  Resources::SetDataDirectory(data.path());
  data.Write("Sound/env.wav", MakeWav({1, 1, 8000, 16, 16000, 16000, false}));
  data.Write("Prefab/Water.json", R"({"name": "Water", "components": [
      {"type": "AudioSource", "clip": "Sound/env", "loop": true, "volume": 0.15, "pitch": 0.9, "mute": true}],
    "children": [{"name": "Broken", "components": [{"type": "AudioSource", "clip": "Sound/none", "volume": 0.3}]}]})");
  auto source = Resources::LoadTemplate("Prefab/Water");
  ASSERT_NE(source, nullptr);
  GameObject* water = Instantiate(*source);
  AudioSource* audio = water->GetComponent<AudioSource>();
  ASSERT_NE(audio->clip(), nullptr);
  EXPECT_EQ(audio->clip()->name(), "env");
  EXPECT_FLOAT_EQ(audio->clip()->length(), 1);
  EXPECT_TRUE(audio->loop());
  EXPECT_FLOAT_EQ(audio->volume(), 0.15f);
  EXPECT_FLOAT_EQ(audio->pitch(), 0.9f);
  EXPECT_TRUE(audio->mute());
  EXPECT_TRUE(log_.Contains(LogType::Error, "no audio clip at Sound/none"));
  // This fixture's TearDown does not touch the data directory, so the test puts it back itself.
  Resources::SetDataDirectory({});
}

TEST(AudioBackendTest, SoundIsSilentUntilTheMixerPlaysItAndSilentAgainAfter) {
  EXPECT_NE(dynamic_cast<SilentAudioBackend*>(&Audio::backend()), nullptr);
#ifdef RW_WITH_AUDIO
  test::TempDataDir data;
  Resources::SetDataDirectory(data.path());
  data.Write("Sound/tone.wav", MakeWav({1, 1, 8000, 16, 1600, 1600, false}));
  // Has to be set before the mixer opens its device. SDL's dummy driver lets the test run on a
  // machine without sound hardware.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<MixerAudioBackend> mixer = MixerAudioBackend::Open();
  ASSERT_NE(mixer, nullptr);
  // Ownership moves to Audio, so from here the mixer is reached through Audio::backend().
  Audio::SetBackend(std::move(mixer));
  auto clip = Resources::LoadAudioClip("Sound/tone");
  ASSERT_NE(clip, nullptr);
  int voice = Audio::backend().Start(*clip, 0.5f, 1, true);
  EXPECT_NE(voice, 0);
  Audio::backend().SetVolume(voice, 0.2f);
  Audio::backend().SetPaused(voice, true);
  Audio::backend().Stop(voice);
  // Stopping a voice that was not started must be harmless.
  Audio::backend().Stop(12345);
  // A clip made by Create has no file to play from, so the mixer reports failure with voice 0.
  EXPECT_EQ(Audio::backend().Start(*AudioClip::Create("no file", 1), 1, 1, false), 0);
  Resources::SetDataDirectory({});
#endif
  // Passing null brings back the silent backend instead of leaving none.
  Audio::SetBackend(nullptr);
  EXPECT_NE(dynamic_cast<SilentAudioBackend*>(&Audio::backend()), nullptr);
}

}  // namespace
}  // namespace engine
