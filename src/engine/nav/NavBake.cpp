/*
 * Writes and reads a bake as one byte string: the 8-byte mark, the 8-byte key, then land and
 * water, each a 4-byte length followed by its bytes. An empty bake is thus 24 bytes.
 */
#include "engine/nav/NavBake.h"

#include <cstring>

namespace engine {
namespace {

constexpr std::string_view kMagic = "RWNAV01\n";

// Lowest byte first on every machine: 0x0102 in 4 bytes becomes 02 01 00 00.
void PutNumber(std::string& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

bool TakeNumber(std::string_view& in, int bytes, uint64_t& value) {
  if (in.size() < static_cast<std::size_t>(bytes)) return false;
  value = 0;
  // Without the unsigned char step a byte above 127 could be sign-extended and fill the higher
  // bits.
  for (int i = 0; i < bytes; ++i)
    value |= static_cast<uint64_t>(static_cast<unsigned char>(in[i])) << (8 * i);
  in.remove_prefix(bytes);
  return true;
}

bool TakeBlob(std::string_view& in, std::vector<unsigned char>& blob) {
  uint64_t size = 0;
  if (!TakeNumber(in, 4, size) || in.size() < size) return false;
  blob.assign(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(size));
  in.remove_prefix(size);
  return true;
}

}  // namespace

std::string NavBake::Encode() const {
  std::string out(kMagic);
  PutNumber(out, key, 8);
  for (const auto* blob : {&land, &water}) {
    PutNumber(out, blob->size(), 4);
    out.append(blob->begin(), blob->end());
  }
  return out;
}

std::optional<NavBake> NavBake::Decode(std::string_view bytes) {
  if (!bytes.starts_with(kMagic)) return std::nullopt;
  bytes.remove_prefix(kMagic.size());
  NavBake bake;
  // Same order as in Encode; bytes left over refuse the whole bake.
  if (!TakeNumber(bytes, 8, bake.key) || !TakeBlob(bytes, bake.land) || !TakeBlob(bytes, bake.water) ||
      !bytes.empty()) {
    return std::nullopt;
  }
  return bake;
}

}  // namespace engine
