#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// A sound: its name (the file name without extension), its length and, when it was loaded from a
// file (Resources::LoadAudioClip), the file's format and path, which a playing backend reads.
class AudioClip {
 public:
  AudioClip(std::string name, float lengthSeconds, int frequency = 0, int channels = 0,
            std::filesystem::path file = {});

  // A clip of that name and length with no file behind it, for tests and generated sounds.
  static std::shared_ptr<const AudioClip> Create(std::string name, float lengthSeconds);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  std::string name_;
  float length_;
  int frequency_;
  int channels_;
  std::filesystem::path file_;
};

}  // namespace engine
