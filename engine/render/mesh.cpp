/*
 * Builds the primitive meshes and draws meshes with flat shading. Build makes each shape from
 * AddQuad and Revolve, and Mesh::Primitive keeps one shared copy per type. MeshRenderer looks up
 * the MeshFilter on its own object at each call, so a mesh swapped there shows at the next draw.
 * Draw moves the vertices to world space, lights each triangle from its own normal and hands it to
 * the render context.
 */
#include "engine/render/mesh.h"

#include <cmath>
#include <map>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

// Takes the corners in order around the edge, a to d, and splits the quad along a-c. Indices start
// at the current vertex count, so quads can be appended to a mesh that already has some.
void AddQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    int i = int(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {a, b, c, d});
    m.uv.insert(m.uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    m.triangles.insert(m.triangles.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
}

// A surface of revolution around y: radius(t) and height(t) for t from bottom (0) to top (1).
template <class R, class H>
void Revolve(Mesh& m, int rings, int segments, R radius, H height) {
    // Indices are relative to this base because the cylinder calls Revolve three times on one
    // mesh.
    int base = int(m.vertices.size());
    for (int r = 0; r <= rings; ++r) {
        float t = float(r) / float(rings);
        // The first and last vertex of a ring share a position but have u = 0 and u = 1, so the
        // texture does not run backwards across the seam. With 12 rings and 16 segments that makes
        // 13 * 17 = 221 vertices.
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * kPi * float(s) / float(segments);
            float rad = radius(t);
            m.vertices.push_back({std::cos(a) * rad, height(t), std::sin(a) * rad});
            m.uv.push_back({float(s) / float(segments), t});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // j is the vertex one ring above i. With base 0, 16 segments, r = 1 and s = 2, i is 19
            // and j is 36.
            int i = base + r * (segments + 1) + s, j = i + segments + 1;
            m.triangles.insert(m.triangles.end(), {i, j, i + 1, i + 1, j, j + 1});
        }
}

Mesh Build(PrimitiveType type) {
    Mesh m;
    switch (type) {
        case PrimitiveType::Cube: {
            float h = 0.5f;
            Vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                         {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
            AddQuad(m, p[0], p[1], p[2], p[3]);
            AddQuad(m, p[5], p[4], p[7], p[6]);
            AddQuad(m, p[4], p[0], p[3], p[7]);
            AddQuad(m, p[1], p[5], p[6], p[2]);
            AddQuad(m, p[3], p[2], p[6], p[7]);
            AddQuad(m, p[4], p[5], p[1], p[0]);
            m.name = "Cube";
            break;
        }
        case PrimitiveType::Sphere:
            Revolve(
                m, 12, 16, [](float t) { return 0.5f * std::sin(kPi * t); },
                [](float t) { return -0.5f * std::cos(kPi * t); });
            m.name = "Sphere";
            break;
        case PrimitiveType::Capsule:
            // The lower and upper quarters of t are half spheres of radius 0.5, and the middle
            // half is a straight side from y = -0.5 to 0.5. With 16 rings, rings 4 and 12 fall
            // exactly on the joints.
            Revolve(
                m, 16, 16,
                [](float t) {
                    if (t < 0.25f) return 0.5f * std::sin(kPi * 2 * t);
                    if (t > 0.75f) return 0.5f * std::sin(kPi * 2 * (1 - t));
                    return 0.5f;
                },
                [](float t) {
                    if (t < 0.25f) return -0.5f - 0.5f * std::cos(kPi * 2 * t);
                    if (t > 0.75f) return 0.5f + 0.5f * std::cos(kPi * 2 * (1 - t));
                    return -0.5f + (t - 0.25f) * 2;
                });
            m.name = "Capsule";
            break;
        case PrimitiveType::Cylinder:
            Revolve(
                m, 1, 16, [](float) { return 0.5f; }, [](float t) { return -1 + 2 * t; });
            // The lids are revolved at constant height: the upper one shrinks from the rim to the
            // centre, the lower one grows from the centre to the rim.
            Revolve(
                m, 1, 16, [](float t) { return 0.5f * (1 - t); }, [](float) { return 1.0f; });
            Revolve(
                m, 1, 16, [](float t) { return 0.5f * t; }, [](float) { return -1.0f; });
            m.name = "Cylinder";
            break;
        case PrimitiveType::Plane:
            AddQuad(m, {-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5});
            m.name = "Plane";
            break;
        case PrimitiveType::Quad:
            AddQuad(m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0});
            m.name = "Quad";
            break;
    }
    return m;
}

// Light from the upper left, in front of the scene; flat shading with some ambient.
const Vec3 kLightDir = Vec3{-0.4f, 0.7f, -0.6f}.Normalized();
// Keeps the light factor between 0.45 and 1, so a face edge-on to the light is not black.
constexpr float kAmbient = 0.45f;

}  // namespace

Bounds Mesh::bounds() const {
    if (vertices.empty()) return {};
    // Starts at a real vertex, since starting from a default box could pull in the origin.
    Bounds b(vertices[0], {});
    for (Vec3 v : vertices)
        b.Encapsulate(v);
    return b;
}

MeshPtr Mesh::Primitive(PrimitiveType type) {
    // Callers share one mesh per type, which is why it is handed out as const.
    static std::map<PrimitiveType, MeshPtr> cache;
    auto& m = cache[type];
    if (!m) m = std::make_shared<const Mesh>(Build(type));
    return m;
}

Bounds MeshRenderer::bounds() const {
    auto* f = GetComponent<MeshFilter>();
    // Without a mesh the bounds shrink to a point at the object's position.
    if (!f || !f->mesh()) return {transform()->position(), {}};
    Bounds b(
        transform()->TransformPoint(f->mesh()->vertices.empty() ? Vec3{} : f->mesh()->vertices[0]),
        {});
    // Every vertex is transformed, so the box fits the rotated and scaled mesh closely.
    for (Vec3 v : f->mesh()->vertices)
        b.Encapsulate(transform()->TransformPoint(v));
    return b;
}

bool MeshRenderer::isOpaque3D() const {
    return materialColor().a >= 0.999f;
}

void MeshRenderer::Draw(RenderContext& ctx) {
    auto* f = GetComponent<MeshFilter>();
    if (!f || !f->mesh()) return;
    const Mesh& m = *f->mesh();
    Transform* t = transform();
    std::vector<Vec3> w(m.vertices.size());
    for (size_t i = 0; i < w.size(); ++i)
        w[i] = t->TransformPoint(m.vertices[i]);
    const MaterialPtr& mat = sharedMaterial();
    Color base = materialColor();
    const Texture2D* tex = mat && mat->mainTexture ? mat->mainTexture.get() : nullptr;
    Vec2 off = mat ? mat->mainTextureOffset : Vec2{},
         scale = mat ? mat->mainTextureScale : Vec2{1, 1};
    // Stray indices at the end that do not fill a triangle are ignored.
    for (size_t k = 0; k + 2 < m.triangles.size(); k += 3) {
        int a = m.triangles[k], b = m.triangles[k + 1], c = m.triangles[k + 2];
        Vec3 n = Vec3::Cross(w[size_t(b)] - w[size_t(a)], w[size_t(c)] - w[size_t(a)]).Normalized();
        // The absolute value lights both sides alike, so winding does not matter here. A dot
        // product of 0.5 or -0.5 gives 0.45 + 0.55 * 0.5 = 0.725.
        float light = kAmbient + (1 - kAmbient) * std::abs(Vec3::Dot(n, kLightDir));
        Color col{base.r * light, base.g * light, base.b * light, base.a};
        Vec3 tri[3] = {w[size_t(a)], w[size_t(b)], w[size_t(c)]};
        if (tex) {
            Vec2 uv[3];
            int idx[3] = {a, b, c};
            for (int q = 0; q < 3; ++q) {
                // Vertices without a texture coordinate use (0, 0).
                Vec2 u = size_t(idx[q]) < m.uv.size() ? m.uv[size_t(idx[q])] : Vec2{};
                // Scale comes before offset: u = 0.5 with scale 2 and offset 0.25 gives 1.25.
                uv[q] = {u.x * scale.x + off.x, u.y * scale.y + off.y};
            }
            ctx.DrawTexturedTriangle(tri, uv, tex, col);
        } else {
            Color cs[3] = {col, col, col};
            ctx.DrawTriangle(tri, cs);
        }
    }
}

GameObject* Primitives::Create(PrimitiveType type, const std::string& name) {
    MeshPtr mesh = Mesh::Primitive(type);
    GameObject* g = GameObject::Create(name.empty() ? mesh->name : name);
    g->AddComponent<MeshFilter>()->SetMesh(mesh);
    g->AddComponent<MeshRenderer>();
    return g;
}

}  // namespace engine
