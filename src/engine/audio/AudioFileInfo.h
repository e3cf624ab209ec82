#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// The format facts of a sound file that tell its length, read from its headers without decoding.
struct AudioFileInfo {
  int frequency = 0;  // samples per second
  int channels = 0;
  uint64_t samples = 0;  // per channel

  float length() const {
    return frequency > 0 ? static_cast<float>(static_cast<double>(samples) / frequency) : 0;
  }

  // A RIFF/WAVE file of PCM or float samples; a data chunk cut short counts what is there.
  static std::optional<AudioFileInfo> ReadWav(std::string_view bytes);
  // An Ogg Vorbis file: the rate from its identification header, the length from the granule
  // position of its stream's last page.
  static std::optional<AudioFileInfo> ReadOggVorbis(std::string_view bytes);
};

}  // namespace engine
