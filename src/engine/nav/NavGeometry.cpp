/*
 * Gathers the marked shapes as one list of world-space triangles, ready for the mesh builder. One
 * way in walks down from a given transform; the other starts from the list of all marks and keeps
 * those of one scene. Both hand their objects one by one to a Collector, which appends to the
 * shared arrays. The order of the objects matters, because Key hashes the arrays as they lie.
 */
#include "engine/nav/NavGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Shape.h"

namespace engine {
namespace {

constexpr int kCylinderSides = 16;

class Collector {
 public:
  explicit Collector(NavGeometry& out) : out_(out) {}

  // Takes the first shape found in the order box, plane, cylinder, so an object with several gives
  // only one. An object without a mark or without such a shape adds nothing. area_ is set first
  // because Triangle stamps it on whatever follows.
  void Add(const GameObject& object) {
    const auto* surface = object.GetComponent<NavSurface>();
    if (!surface) return;
    const Transform& t = *object.transform();
    area_ = surface->area;
    if (const auto* box = object.GetComponent<BoxShape>()) {
      AddBox(t, box->size);
    } else if (const auto* plane = object.GetComponent<PlaneShape>()) {
      AddPlane(t, plane->size);
    } else if (const auto* cylinder = object.GetComponent<CylinderShape>()) {
      AddCylinder(t, cylinder->radius, cylinder->height);
    }
  }

 private:
  // Three floats make a vertex, so after the third one the array holds 9 floats and the index is 9
  // / 3 - 1 = 2.
  int Vertex(const Transform& t, Vector3 local) {
    const Vector3 world = t.TransformPoint(local);
    out_.vertices.insert(out_.vertices.end(), {world.x, world.y, world.z});
    return static_cast<int>(out_.vertices.size() / 3) - 1;
  }

  // Both arrays must grow together: triangleCount counts the areas, not the indices.
  void Triangle(int a, int b, int c) {
    out_.triangles.insert(out_.triangles.end(), {a, b, c});
    out_.areas.push_back(area_);
  }

  // a, b, c, d counter-clockwise as seen from outside.
  void Quad(int a, int b, int c, int d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  // The plane lies flat in its local space, with size.y as its depth along z. This corner order
  // makes it face up.
  void AddPlane(const Transform& t, Vector2 size) {
    const float hx = size.x / 2, hz = size.y / 2;
    const int a = Vertex(t, {-hx, 0, -hz}), b = Vertex(t, {-hx, 0, hz});
    const int c = Vertex(t, {hx, 0, hz}), d = Vertex(t, {hx, 0, -hz});
    Quad(a, b, c, d);
  }

  void AddBox(const Transform& t, Vector3 size) {
    const Vector3 h = size * 0.5f;
    int v[8];
    // The bits of i choose the signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 6 (binary 110)
    // is -x, +y, +z.
    for (int i = 0; i < 8; ++i) {
      v[i] = Vertex(t, {i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
    }
    Quad(v[2], v[6], v[7], v[3]);  // top
    Quad(v[0], v[1], v[5], v[4]);  // bottom
    Quad(v[0], v[2], v[3], v[1]);  // -z
    Quad(v[4], v[5], v[7], v[6]);  // +z
    Quad(v[0], v[4], v[6], v[2]);  // -x
    Quad(v[1], v[3], v[7], v[5]);  // +x
  }

  void AddCylinder(const Transform& t, float radius, float height) {
    const float hy = height / 2;
    const int top = Vertex(t, {0, hy, 0});
    const int bottom = Vertex(t, {0, -hy, 0});
    int rim[kCylinderSides][2];
    // 16 sides put a rim point every 22.5 degrees, from +x towards +z; index 0 is its top vertex
    // and index 1 its bottom one.
    for (int i = 0; i < kCylinderSides; ++i) {
      const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kCylinderSides;
      const float x = radius * std::cos(angle), z = radius * std::sin(angle);
      rim[i][0] = Vertex(t, {x, hy, z});
      rim[i][1] = Vertex(t, {x, -hy, z});
    }
    for (int i = 0; i < kCylinderSides; ++i) {
      // Wraps round so that side 15 closes against side 0.
      const int j = (i + 1) % kCylinderSides;
      // The angle runs clockwise seen from above, so j goes before i to turn the top up; the
      // bottom takes the opposite order.
      Triangle(top, rim[j][0], rim[i][0]);
      Triangle(bottom, rim[i][1], rim[j][1]);
      Quad(rim[i][0], rim[j][0], rim[j][1], rim[i][1]);
    }
  }

  NavGeometry& out_;
  NavArea area_ = NavArea::Land;
};

// Parent first, then children in order. An inactive or destroyed object takes its whole subtree
// out.
void CollectSubtree(Collector& collector, const Transform& t) {
  const GameObject& object = *t.gameObject();
  if (!object.activeInHierarchy() || object.IsDestroyed()) return;
  collector.Add(object);
  for (const Transform* child : t.children()) CollectSubtree(collector, *child);
}

// FNV-1a over the raw bytes.
void Mix(uint64_t& hash, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= 1099511628211ull;
  }
}

}  // namespace

// The digest depends on order and exact bits: the same shapes gathered in another order, or a
// float differing in its last bit, give another key. Empty geometry gives the start value.
uint64_t NavGeometry::Key() const {
  uint64_t hash = 14695981039346656037ull;
  Mix(hash, vertices.data(), vertices.size() * sizeof(float));
  Mix(hash, triangles.data(), triangles.size() * sizeof(int));
  Mix(hash, areas.data(), areas.size() * sizeof(NavArea));
  return hash;
}

NavGeometry CollectNavGeometry(const Transform& root) {
  NavGeometry geometry;
  Collector collector(geometry);
  CollectSubtree(collector, root);
  return geometry;
}

// Goes through the marks instead of every object, then sorts them into the order of a walk, so the
// triangles and the key do not depend on the order in which the marks are listed.
NavGeometry CollectNavGeometry(const Scene& scene) {
  // The marked objects that a walk from the scene's roots would take, each with its place in that
  // walk: its root's place among the scene's objects, then its child index at every level down.
  struct Marked {
    const GameObject* object;
    std::size_t root;
    std::vector<int> path;
  };
  std::vector<Marked> marked;
  for (const NavSurface* surface : NavSurface::All()) {
    const GameObject* object = surface->gameObject();
    if (object == nullptr || object->scene() != &scene || !object->activeInHierarchy()) continue;
    // An object with two marks is met once.
    if (std::any_of(marked.begin(), marked.end(), [object](const Marked& m) { return m.object == object; }))
      continue;
    Marked place{object, 0, {}};
    const Transform* t = object->transform();
    bool walked = true;
    // Climbs to the root, noting child indices from the bottom up, hence the reversal below. For
    // the second child of a root's first child it notes 1, then 0, which becomes {0, 1}.
    for (; t->parent() != nullptr; t = t->parent()) {
      // The walk stops at a destroyed object and takes nothing below it.
      walked = walked && !t->gameObject()->IsDestroyed();
      place.path.push_back(t->GetSiblingIndex());
    }
    // The loop ends before it tests the root itself, so that is done here.
    if (!walked || t->gameObject()->IsDestroyed()) continue;
    std::reverse(place.path.begin(), place.path.end());
    const auto& objects = scene.objects();
    const GameObject* root = t->gameObject();
    place.root = static_cast<std::size_t>(
        std::find_if(objects.begin(), objects.end(), [root](const auto& o) { return o.get() == root; }) -
        objects.begin());
    marked.push_back(std::move(place));
  }
  // Paths compare element by element and a prefix comes first, so a parent precedes its children:
  // {0}, {0, 1}, {1}.
  std::sort(marked.begin(), marked.end(), [](const Marked& a, const Marked& b) {
    return a.root != b.root ? a.root < b.root : a.path < b.path;
  });
  NavGeometry geometry;
  Collector collector(geometry);
  for (const Marked& m : marked) collector.Add(*m.object);
  return geometry;
}

}  // namespace engine
