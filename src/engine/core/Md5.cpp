/*
 * Hashes the whole input in one pass through a local nettle context and returns the digest by
 * value.
 */
#include "engine/core/Md5.h"

#include <nettle/md5.h>

namespace engine {

Md5Digest Md5(std::string_view bytes) {
  md5_ctx context;
  md5_init(&context);
  md5_update(&context, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
  Md5Digest digest{};
  md5_digest(&context, digest.size(), digest.data());
  return digest;
}

}  // namespace engine
