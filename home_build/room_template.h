#pragma once
// Builds a room of the home from its data: the backdrop, the window, the wallpaper and every
// item with its dusty look, its styles, its clean icon and its animations.
#include "engine/engine.h"
#include "home_build/home_rooms.h"
#include "home_build/room_controller.h"

// Sorting orders of the room's layers.
inline constexpr int kOrderBackdrop = 0;
inline constexpr int kOrderWindow = 7;
inline constexpr int kOrderItems = 10;  // and five more per item
inline constexpr int kOrderIcon = 90;
inline constexpr int kOrderBroom = 100;

// A room under `parent`, asleep; `lockClick` is its interface blocker.
RoomController* BuildRoom(const home_rooms::Room& room, engine::Transform* parent,
                          engine::GameObject* lockClick);
// The broom that sweeps a paid item, asleep.
engine::Animator* BuildBroom(engine::Transform* parent);
