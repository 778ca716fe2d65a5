#pragma once
// The figure templates of the music mode's characters: a dancing figure in the character's
// colour wearing its shop icon, with the appear and disappear states.
#include "engine/core/prefab.h"
#include "engine/render/animator.h"
#include "music_mode/character_data.h"

engine::PrefabRef CharacterFigureTemplate(const CharacterData& data);
// The colour a character is drawn in.
engine::Color CharacterColor(int id);
// A pop-in state and a shrink-away state on the object the animator sits on.
engine::AnimatorControllerPtr ShowHideController(const std::string& show, const std::string& hide,
                                                 const char* showEvent = nullptr);
