/*
 * Plays child tweens and callbacks from one sorted timeline, as the Apply step of a tween. Placing
 * an item fixes its start and end and stretches the loop length to cover it. Each step then turns
 * eased progress into a timeline time, finishes the loops passed on the way, and walks from the
 * cursor to the new time, halting at item boundaries. The cursor and loop number carry over
 * between steps until RewindValues resets them.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

Sequence::Sequence() : Tween(0.0f, Ease::Linear) { holdsItems_ = true; }

SequencePtr Sequence::Self() { return std::static_pointer_cast<Sequence>(shared_from_this()); }

bool Sequence::Accepts(const TweenPtr& tween) const {
  if (started_ || nested_ || !active_) {
    Log::Error("Sequence: items can only be added before it starts or joins another sequence");
    return false;
  }
  if (!tween || tween.get() == this || tween->nested_ || tween->started_ || !tween->active_) {
    Log::Error("Sequence: a tween can be added once, to one sequence, before it starts");
    return false;
  }
  return true;
}

SequencePtr Sequence::Append(TweenPtr tween) {
  if (Accepts(tween)) Place(loopDuration(), std::move(tween));
  return Self();
}

SequencePtr Sequence::Join(TweenPtr tween) {
  if (Accepts(tween)) Place(lastPlaced_, std::move(tween));
  return Self();
}

SequencePtr Sequence::Insert(float time, TweenPtr tween) {
  if (Accepts(tween)) Place(std::max(time, 0.0f), std::move(tween));
  return Self();
}

// An interval adds no item, only length. On a timeline of 2 seconds, AppendInterval(1) followed by
// Join puts the joined tween at 2, not 3.
SequencePtr Sequence::AppendInterval(float seconds) {
  if (!started_ && !nested_) {
    lastPlaced_ = loopDuration();
    SetLoopDuration(loopDuration() + std::max(seconds, 0.0f));
  }
  return Self();
}

SequencePtr Sequence::AppendCallback(std::function<void()> callback) {
  if (!started_ && !nested_) PlaceCallback(loopDuration(), std::move(callback));
  return Self();
}

SequencePtr Sequence::InsertCallback(float time, std::function<void()> callback) {
  if (!started_ && !nested_) PlaceCallback(std::max(time, 0.0f), std::move(callback));
  return Self();
}

// The end is worked out once, from the delay and loops the tween has now: placed at 2 with a delay
// of 0.5 and two loops of 1 second, it ends at 4.5.
void Sequence::Place(float start, TweenPtr tween) {
  tween->nested_ = true;
  tween->parent_ = this;
  if (tween->loops_ < 0) tween->loops_ = 1;
  float end = start + tween->Span();
  InsertItem({start, end, std::move(tween), nullptr});
  lastPlaced_ = start;
  SetLoopDuration(std::max(loopDuration(), end));
}

void Sequence::PlaceCallback(float time, std::function<void()> callback) {
  InsertItem({time, time, nullptr, std::move(callback)});
  lastPlaced_ = time;
  SetLoopDuration(std::max(loopDuration(), time));
}

void Sequence::InsertItem(Item item) {
  // upper_bound puts an item behind those with the same start, which keeps ties in the order
  // added.
  auto at = std::upper_bound(items_.begin(), items_.end(), item.start,
                             [](float start, const Item& other) { return start < other.start; });
  items_.insert(at, std::move(item));
}

bool Sequence::Reversed(int loop) const { return loopType() == LoopType::Yoyo && loop % 2 == 1; }

void Sequence::Apply(float eased, int loop) {
  float length = loopDuration();
  float time = std::clamp(eased * length, 0.0f, length);
  if (loop < loop_) {
    // Played backwards into an earlier loop (by an enclosing sequence): come from that loop's end.
    loop_ = loop;
    cursor_ = Reversed(loop) ? 0.0f : length;
  }
  // Each loop passed is played to its end, so its callbacks still run: with a length of 2, going
  // from 1.5 in loop 0 to 0.5 in loop 2 plays 1.5 to 2, then loop 1, then up to 0.5. Yoyo keeps
  // the cursor, as the next loop starts where this one ended.
  while (loop_ < loop) {
    Move(cursor_, Reversed(loop_) ? 0.0f : length);
    if (!Live()) return;
    ++loop_;
    if (loopType() != LoopType::Yoyo) {
      RewindItems();
      cursor_ = -1;
    }
  }
  Move(cursor_, time);
}

// Halting at boundaries keeps time order in a long step: from 0.5 to 2.5 over items at 0 to 1 and
// 1 to 2, the stops are 1, 2 and 2.5.
void Sequence::Move(float from, float to) {
  if (from == to) return;
  bool forward = to > from;
  std::vector<float> stops;
  for (const Item& item : items_) {
    for (float at : {item.start, item.end}) {
      if (forward ? (at > from && at < to) : (at < from && at > to)) stops.push_back(at);
    }
  }
  std::sort(stops.begin(), stops.end());
  stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
  if (!forward) std::reverse(stops.begin(), stops.end());
  stops.push_back(to);

  float at = from;
  for (float stop : stops) {
    Stretch(at, stop);
    if (!Live()) return;
    at = stop;
    cursor_ = stop;
  }
}

// `from` is left out and `to` included, so a callback at the end of the timeline fires on arrival
// and not again when a yoyo loop turns there.
void Sequence::Stretch(float from, float to) {
  bool forward = to > from;
  auto play = [&](Item& item) {
    if (item.callback) {
      bool crossed =
          forward ? (from < item.start && item.start <= to) : (to <= item.start && item.start < from);
      if (crossed && firing()) Invoke(item.callback, "Sequence callback");
      return;
    }
    float span = item.end - item.start;
    if (forward && to >= item.start && from < item.end) {
      // At its end the tween gets its own Span(), since rounding could leave `to - item.start`
      // just short of it.
      item.tween->GotoInSequence(to >= item.end ? item.tween->Span() : to - item.start, firing());
    } else if (!forward && to <= item.end && from > item.start) {
      item.tween->GotoInSequence(to <= item.start ? 0.0f : std::min(to - item.start, span), firing());
    }
  };
  if (forward) {
    for (std::size_t i = 0; i < items_.size() && Live(); ++i) play(items_[i]);
  } else {
    for (std::size_t i = items_.size(); i > 0 && Live(); --i) play(items_[i - 1]);
  }
}

void Sequence::RewindItems() {
  // Latest first, so that where items share a value the earliest start is written last: x going 0
  // to 5, then 5 to 9, returns to 5 and then to 0.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (it->tween) it->tween->Rewind();
  }
}

void Sequence::RewindValues() {
  RewindItems();
  loop_ = 0;
  cursor_ = -1;
}

bool Sequence::ItemsAlive() const {
  return std::all_of(items_.begin(), items_.end(),
                     [](const Item& item) { return !item.tween || item.tween->TargetsAlive(); });
}

bool Sequence::Matches(const void* target) const {
  if (Tween::Matches(target)) return true;
  return std::any_of(items_.begin(), items_.end(),
                     [target](const Item& item) { return item.tween && item.tween->Matches(target); });
}

void Sequence::ReleaseResources() {
  for (Item& item : items_) {
    if (!item.tween) continue;
    item.tween->active_ = false;
    // A handle held elsewhere may outlive this sequence, so the raw pointer back to it must go.
    item.tween->parent_ = nullptr;
    item.tween->Release();
  }
  items_.clear();
}

}  // namespace engine
