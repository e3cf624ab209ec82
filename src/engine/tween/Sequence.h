#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence;
using SequencePtr = std::shared_ptr<Sequence>;

// A tween made of tweens and callbacks placed on one timeline. Items go in until the sequence
// starts; each item's start value is read when the timeline reaches it, so an item appended after
// another starts from where that one ended. Within a frame items are played in time order, so
// completions and callbacks run in the order of their times. A sequence has linear easing unless
// set otherwise; the ease bends its whole timeline. Incremental loops play as Restart.
//
// A sequence counts as a tween on the targets of its items: killing those targets kills it, and it
// dies when one of its items' scene objects is destroyed.
class Sequence : public Tween {
 public:
  Sequence();

  // At the end of the timeline.
  SequencePtr Append(TweenPtr tween);
  // At the time of the item, interval or callback added last.
  SequencePtr Join(TweenPtr tween);
  SequencePtr Insert(float time, TweenPtr tween);
  SequencePtr AppendInterval(float seconds);
  SequencePtr AppendCallback(std::function<void()> callback);
  SequencePtr InsertCallback(float time, std::function<void()> callback);

 protected:
  void Apply(float eased, int loop) override;
  void RewindValues() override;
  bool ItemsAlive() const override;
  bool Matches(const void* target) const override;
  void ReleaseResources() override;

 private:
  struct Item {
    float start;
    float end;
    TweenPtr tween;                  // a tween item, or
    std::function<void()> callback;  // a callback item (start == end)
  };

  SequencePtr Self();
  bool Accepts(const TweenPtr& tween) const;
  void Place(float start, TweenPtr tween);
  void PlaceCallback(float time, std::function<void()> callback);
  void InsertItem(Item item);
  bool Reversed(int loop) const;
  // Plays the timeline from `from` to `to` within one loop, stopping at every item boundary.
  void Move(float from, float to);
  // Plays a stretch with no item boundary inside it.
  void Stretch(float from, float to);
  void RewindItems();

  std::vector<Item> items_;  // by start time, then in the order added
  float lastPlaced_ = 0;
  int loop_ = 0;
  float cursor_ = -1;  // timeline time shown last; -1 before the start of a loop
};

}  // namespace engine
