/*
 * Keeps a bounded history of started sounds and passes each new one to a single listener.
 */
#include "engine/audio/AudioLog.h"

namespace engine {
namespace {

std::deque<AudioPlay>& Records() {
  static std::deque<AudioPlay> plays;
  return plays;
}

std::function<void(const AudioPlay&)>& Listener() {
  static std::function<void(const AudioPlay&)> listener;
  return listener;
}

}  // namespace

const std::deque<AudioPlay>& AudioLog::Plays() { return Records(); }

void AudioLog::Record(AudioPlay play) {
  // The listener runs before the play is stored, so Plays() does not yet show it there.
  if (Listener()) Listener()(play);
  auto& plays = Records();
  plays.push_back(std::move(play));
  // One play enters per call, so dropping one oldest entry restores the limit.
  if (plays.size() > kCapacity) plays.pop_front();
}

void AudioLog::Clear() { Records().clear(); }

void AudioLog::SetListener(std::function<void(const AudioPlay&)> listener) {
  Listener() = std::move(listener);
}

}  // namespace engine
