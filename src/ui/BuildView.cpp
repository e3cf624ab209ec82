/*
 * Keeps one delivered/needed counter in step with its BuildInfo and plays a short pop on a
 * refresh, from construction until Clear removes the subscription that holds this view.
 */
#include "ui/BuildView.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "framework/Util.h"
#include "world/BuildInfo.h"

namespace rw {

using engine::GameObject;
using engine::Transform;
using engine::Tweens;

BuildView::BuildView(GameObject* _itemGO, BuildInfo* _info)
    : itemGO(_itemGO), trans(_itemGO->transform()), info(_info) {
  txtCount = Util::GetChildControl<engine::Text>(_itemGO, "txtCount");
  if (Transform* tick = _itemGO->transform()->Find("Finish")) finishGO = tick->gameObject();
  info->refreshCount.Add(this, [this] { RefreshCount(); });
  RefreshCount();
}

void BuildView::RefreshCount() {
  const bool finished = info->CheckRealFinish();
  if (finishGO) finishGO->SetActive(finished);
  if (txtCount != nullptr) {
    txtCount->gameObject()->SetActive(!finished);
    if (!finished) {
      Util::SetTextFormat(txtCount, "{0}/{1}", {info->BuildFinishCount(), info->maxCount});
    }
  }
  // A refresh during the 0.2 second pop (0.1 up, 0.1 down) still updates the text but does not
  // restart the animation.
  if (isPlaying) return;
  isPlaying = true;
  Transform* counter = trans.get();
  Tweens::KillAll(counter);
  Tweens::NewSequence()
      ->Append(Tweens::Scale(counter, 1.2f, 0.1f))
      ->Append(Tweens::Scale(counter, 1.0f, 0.1f))
      ->AppendCallback([this] { isPlaying = false; });
}

void BuildView::Clear() {
  Transform* counter = trans.get();
  Tweens::KillAll(counter);
  // Reset by hand, because a killed sequence may not reach the callback that does it, and
  // RefreshCount would then skip the pop from there on.
  isPlaying = false;
  if (counter != nullptr) counter->SetLocalScale(engine::Vector3::one());
  info->refreshCount.Remove(this);
}

}  // namespace rw
