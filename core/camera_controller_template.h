#pragma once
// Builders of the camera buttons shared by the two in-level menus.
#include "core/camera_controller.h"

namespace camera_ui {
// The camera on/off button at `pos` (anchored bottom-left of parent).
CameraController* BuildCameraButton(engine::Transform* parent, engine::Vec2 pos);
// The buttons over the live picture (hidden until the picture runs).
PanelRealCamera* BuildPanelRealCamera(engine::Transform* parent);
}  // namespace camera_ui
