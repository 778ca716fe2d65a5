#pragma once
// A material: a colour and a texture with offset and scale, plus named values for game code.
#include <map>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

class Material {
  public:
    Material() = default;
    explicit Material(std::string n) : name(std::move(n)) {}
    std::string name;
    Color color = Color::White();
    Texture2DPtr mainTexture;
    Vec2 mainTextureOffset;
    Vec2 mainTextureScale{1, 1};
    int renderQueue = 2000;

    // "_Color" and "_MainTex" map to the fields above; other names are kept for the game.
    void SetColor(const std::string& prop, Color c);
    Color GetColor(const std::string& prop) const;
    void SetFloat(const std::string& prop, float v) { floats_[prop] = v; }
    float GetFloat(const std::string& prop) const;
    bool HasProperty(const std::string& prop) const;
    void SetTextureOffset(const std::string& prop, Vec2 o);
    Vec2 GetTextureOffset(const std::string& prop) const;

  private:
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, Vec2> offsets_;
};
using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
