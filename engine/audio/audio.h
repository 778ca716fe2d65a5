#pragma once
// The audio platform: sources, synthesized clips, mixer groups, the listener, the microphone and
// the audio clock.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/audio_timeline.h"
#include "engine/audio/microphone.h"
