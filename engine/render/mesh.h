#pragma once
// Simple 3D meshes (primitives) drawn flat-shaded through any camera, with the depth buffer.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/geometry.h"
#include "engine/render/renderer.h"

namespace engine {

class GameObject;

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

struct Mesh {
    std::vector<Vec3> vertices;
    std::vector<Vec2> uv;
    std::vector<int> triangles;
    std::string name;
    Bounds bounds() const;
    static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);
};
using MeshPtr = std::shared_ptr<const Mesh>;

class MeshFilter : public Component {
  public:
    MeshPtr mesh() const { return mesh_; }
    void SetMesh(MeshPtr m) { mesh_ = std::move(m); }

  private:
    MeshPtr mesh_;
};

class MeshRenderer : public Renderer {
  public:
    Bounds bounds() const override;
    bool isOpaque3D() const override;
    void Draw(RenderContext& ctx) override;
};

// An object with a primitive mesh and a renderer (colliders are physics' business).
class Primitives {
  public:
    static GameObject* Create(PrimitiveType type, const std::string& name = "");
};

}  // namespace engine
