#include "engine/audio/AudioLog.h"

namespace engine {
namespace {

std::deque<AudioPlay>& Records() {
  static std::deque<AudioPlay> plays;
  return plays;
}

}  // namespace

const std::deque<AudioPlay>& AudioLog::Plays() { return Records(); }

void AudioLog::Record(AudioPlay play) {
  auto& plays = Records();
  plays.push_back(std::move(play));
  if (plays.size() > kCapacity) plays.pop_front();
}

void AudioLog::Clear() { Records().clear(); }

}  // namespace engine
