#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace engine::render {

class CameraView;
class DrawBatch;
struct Affine3;
struct ShapeGeometry;
struct ShapeMesh;

// Draws the shapes of the current scene as a camera sees them: every active object's box,
// cylinder, sphere and plane, in flat shading under one light, in painter's order. Planes (ground
// and water) lie under everything: they go first, lowest first, then the solids from far to near by
// their farthest corner.
// Solids show only the faces turned to the camera; faces are cut to the view. A solid whose shared
// material has an "_Outline" width gets a dark rim: the solid grown by that fraction, drawn under it.
class SceneRenderer {
 public:
  // Points from the light towards the scene: from above, a little from the left and behind the viewer.
  static constexpr Vector3 kLightDirection{0.35f, -0.85f, 0.4f};
  static constexpr float kAmbient = 0.45f;
  // A solid whose material has an "_Outline" width is drawn over a rim this dark of its colour.
  static constexpr float kOutlineShade = 0.2f;

  void Draw(DrawBatch& batch, const Camera& camera, int width, int height);

  // Solids and planes drawn in the last frame.
  int shapesDrawn() const { return static_cast<int>(items_.size()); }

 private:
  struct Polygon {
    uint32_t first;  // into points_
    uint32_t count;
    SDL_Color colour;
  };
  // One shape: its polygons are drawn together.
  struct Item {
    bool flat;
    float height;  // world height, for the order of planes
    float depth;   // camera-space depth of its farthest corner
    uint32_t firstPolygon;
    uint32_t polygonCount;
  };

  void Collect(const CameraView& view, const Affine3& toCamera, const ShapeGeometry& geometry, Color colour,
               float height, Vector3 light, float outline);
  // The faces of the mesh turned to the camera, added to the item; shaded under `light`, or flat.
  void AddFaces(const CameraView& view, const Affine3& toCamera, const ShapeMesh& mesh, Color colour,
                std::optional<Vector3> light, Item& item);

  std::vector<SDL_FPoint> points_;
  std::vector<Polygon> polygons_;
  std::vector<Item> items_;
  std::vector<Vector3> corners_;
};

}  // namespace engine::render
