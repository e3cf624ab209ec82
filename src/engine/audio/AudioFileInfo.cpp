/*
 * Works out a sound's rate, channels and sample count from raw file bytes. ReadWav walks the RIFF
 * chunks and divides the data size by the frame size; ReadOggVorbis walks the pages and takes the
 * last usable position. Both check bounds before reading through LittleEndian, which checks none
 * itself.
 */
#include "engine/audio/AudioFileInfo.h"

#include <algorithm>

namespace engine {
namespace {

// The caller ensures that at + width lies within the bytes. The cast to unsigned char stops bytes
// above 0x7F from sign-extending: 44 AC 00 00 gives 0xAC44, or 44100.
uint64_t LittleEndian(std::string_view bytes, std::size_t at, std::size_t width) {
  uint64_t value = 0;
  for (std::size_t i = 0; i < width; ++i) {
    value |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  }
  return value;
}

constexpr uint64_t kPcm = 1;
constexpr uint64_t kFloat = 3;
constexpr uint64_t kExtensible = 0xFFFE;

}  // namespace

std::optional<AudioFileInfo> AudioFileInfo::ReadWav(std::string_view bytes) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return std::nullopt;
  std::optional<AudioFileInfo> format;
  uint64_t blockAlign = 0;
  std::optional<uint64_t> dataBytes;
  uint64_t at = 12;
  while (at + 8 <= bytes.size()) {
    std::string_view id = bytes.substr(at, 4);
    uint64_t size = LittleEndian(bytes, at + 4, 4);
    uint64_t body = at + 8;
    uint64_t available = bytes.size() - body;
    if (id == "fmt ") {
      // The fields read below lie in the first 16 bytes of the chunk, so both the declared size
      // and the bytes present must cover them.
      if (size < 16 || available < 16) return std::nullopt;
      uint64_t code = LittleEndian(bytes, body, 2);
      if (code != kPcm && code != kFloat && code != kExtensible) return std::nullopt;
      format = AudioFileInfo{static_cast<int>(LittleEndian(bytes, body + 4, 4)),
                             static_cast<int>(LittleEndian(bytes, body + 2, 2)), 0};
      blockAlign = LittleEndian(bytes, body + 12, 2);
    } else if (id == "data") {
      dataBytes = std::min(size, available);
    }
    // Chunks are padded to even length: a size of 5 moves on by 6. The sum is 64-bit, so a huge
    // declared size ends the loop instead of wrapping round.
    at = body + size + (size & 1);
  }
  if (!format || !dataBytes || format->frequency <= 0 || format->channels <= 0 || blockAlign == 0) {
    return std::nullopt;
  }
  // Block align is the bytes of one sample across the channels: 176400 bytes at 4 per block are
  // 44100 samples.
  format->samples = *dataBytes / blockAlign;
  return format;
}

std::optional<AudioFileInfo> AudioFileInfo::ReadOggVorbis(std::string_view bytes) {
  constexpr std::size_t kPageHeader = 27;
  std::optional<AudioFileInfo> info;
  uint64_t serial = 0;
  std::size_t at = 0;
  while (at + kPageHeader <= bytes.size() && bytes.substr(at, 4) == "OggS") {
    std::size_t segments = static_cast<unsigned char>(bytes[at + 26]);
    if (at + kPageHeader + segments > bytes.size()) break;
    // The payload length is the sum of the segment table's entries: 255 and 45 make 300 bytes.
    std::size_t payload = 0;
    for (std::size_t i = 0; i < segments; ++i)
      payload += static_cast<unsigned char>(bytes[at + kPageHeader + i]);
    std::size_t body = at + kPageHeader + segments;
    // A page cut short ends the walk; the count from the pages before it stands.
    if (body + payload > bytes.size()) break;
    uint64_t granule = LittleEndian(bytes, at + 6, 8);
    uint64_t pageSerial = LittleEndian(bytes, at + 14, 4);

    if (!info) {
      // The first page holds the identification header: 0x01 "vorbis", version, channels, rate.
      std::string_view packet = bytes.substr(body, payload);
      // 16 bytes reach just past the rate, which occupies bytes 12 to 15.
      if (packet.size() < 16 || packet[0] != 1 || packet.substr(1, 6) != "vorbis") return std::nullopt;
      info = AudioFileInfo{static_cast<int>(LittleEndian(packet, 12, 4)),
                           static_cast<unsigned char>(packet[11]), 0};
      serial = pageSerial;
    } else if (pageSerial == serial && granule != ~uint64_t{0}) {
      // Later pages overwrite earlier ones, so the last stays. Pages of other streams are passed
      // over, as are those whose granule is all ones, which marks that no packet ends there.
      info->samples = granule;
    }
    at = body + payload;
  }
  if (!info || info->frequency <= 0 || info->channels <= 0) return std::nullopt;
  return info;
}

}  // namespace engine
