#pragma once
// Draws laid-out text lines on a plane given by an origin and two axis vectors (world units per
// local unit), rasterising glyphs at the size they appear.
#include "engine/render/font.h"
#include "engine/render/render_context.h"

namespace engine {

void DrawTextLayout(RenderContext& ctx, Vec3 origin, Vec3 ex, Vec3 ey, const TextLayout& layout,
                    const TextSettings& settings, Rect local, Color color);

}  // namespace engine
