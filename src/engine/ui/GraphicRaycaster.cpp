/*
 * Finds the hits on one canvas by walking its hierarchy in drawing order and then reversing the
 * list. The walk hands each child its parent's frame and blocked state, so neither is worked out
 * from the root again for each node. Enabled raycasters enter a shared registry, which Active
 * filters.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

using Quad = std::array<Vector3, 4>;

std::vector<GraphicRaycaster*>& Registry() {
  static std::vector<GraphicRaycaster*> raycasters;
  return raycasters;
}

bool Clips(const GameObject& object) {
  const Mask* mask = object.GetComponent<Mask>();
  const RectMask2D* rectMask = object.GetComponent<RectMask2D>();
  return (mask && mask->isActiveAndEnabled()) || (rectMask && rectMask->isActiveAndEnabled());
}

// Blocking after the groups on one object: a group that ignores its parents starts afresh.
bool BlockedAfter(const GameObject& object, bool blocked) {
  for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
    // A group that follows its parents can only add blocking; one that ignores them replaces the
    // state, so blocked = true becomes false if it lets ray casts through. That also overrides
    // earlier groups on the same object.
    blocked = group->ignoreParentGroups ? !group->blocksRaycasts : blocked || !group->blocksRaycasts;
  }
  return blocked;
}

// One depth-first walk of a canvas, collecting hits in drawing order.
class CanvasWalk {
 public:
  CanvasWalk(const Canvas& canvas, Vector2 point)
      : canvas_(canvas), root_(*canvas.rootCanvas()), point_(point) {}

  std::vector<Graphic*> Run() {
    const Transform& start = *canvas_.transform();
    std::optional<RectTransform::Frame> frame = RectTransform::CanvasFrameOf(start);
    // The walk starts at the canvas, so groups above it are asked for here.
    if (frame) Visit(start, *frame, !CanvasGroup::BlocksRaycastsAt(start.parent()));
    return std::move(hits_);
  }

 private:
  void Visit(const Transform& node, const RectTransform::Frame& frame, bool blocked) {
    const GameObject& object = *node.gameObject();
    // activeSelf is enough, as inactive parents end the walk and Raycast has checked the canvas
    // itself.
    if (!object.activeSelf() || object.IsDestroyed()) return;
    // Leaves out a nested canvas with its whole subtree, even when that canvas is disabled.
    if (&node != canvas_.transform() && object.GetComponent<Canvas>()) return;
    blocked = BlockedAfter(object, blocked);

    // Corners that can't be found count as a miss. A miss alone doesn't end the walk, since
    // children may reach outside their parent's rectangle.
    std::optional<Quad> quad = RectTransform::ScreenCorners(root_, frame);
    bool inside = quad && RectTransform::QuadContains(*quad, point_);
    // A mask that the point misses clips its whole subtree.
    if (Clips(object) && !inside) return;

    // Blocking skips only this object's graphics; the walk goes on because a group further down
    // may ignore its parents.
    if (inside && !blocked) {
      for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (graphic->raycastTarget && graphic->isActiveAndEnabled()) hits_.push_back(graphic);
      }
    }
    for (const Transform* child : node.children())
      Visit(*child, RectTransform::ChildFrame(frame, *child), blocked);
  }

  const Canvas& canvas_;
  const Canvas& root_;
  Vector2 point_;
  std::vector<Graphic*> hits_;
};

}  // namespace

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

std::vector<Graphic*> GraphicRaycaster::Raycast(Vector2 screenPoint) const {
  const Canvas* own = canvas();
  if (!isActiveAndEnabled() || !own || !own->isActiveAndEnabled()) return {};
  std::vector<Graphic*> hits = CanvasWalk(*own, screenPoint).Run();
  // Collected first-drawn first, so reversing puts the topmost in front.
  std::reverse(hits.begin(), hits.end());
  return hits;
}

std::vector<GraphicRaycaster*> GraphicRaycaster::Active() {
  std::vector<GraphicRaycaster*> active;
  for (GraphicRaycaster* raycaster : Registry()) {
    if (raycaster->isActiveAndEnabled()) active.push_back(raycaster);
  }
  return active;
}

void GraphicRaycaster::OnEnable() { Registry().push_back(this); }

void GraphicRaycaster::OnDisable() { std::erase(Registry(), this); }

RW_REGISTER_COMPONENT(GraphicRaycaster);

}  // namespace engine
