#pragma once
// A source plays one clip (looping or not) plus any number of one-shots. Positions and starts
// are whole sample frames on the audio clock, so sources started on one frame stay together.
// A disabled source, or one on an inactive object, is stopped and does not play.
#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_timeline.h"
#include "engine/core/component.h"

namespace engine {

class AudioMixCore;
struct AudioVoice;

class AudioSource : public Component {
  public:
    AudioSource();
    ~AudioSource() override;

    // Plays the clip whenever the source becomes enabled.
    bool playOnAwake = true;

    const AudioClipPtr& clip() const { return clip_; }
    // A different clip stops the main clip (one-shots play on).
    void SetClip(AudioClipPtr clip);
    float volume() const { return volume_; }
    void SetVolume(float v);  // 0..1; applies at once, to one-shots still sounding too
    float pitch() const { return pitch_; }
    void SetPitch(float p);  // 0..3; 1 plays at the clip's rate
    bool loop() const { return loop_; }
    void SetLoop(bool on);
    // Silences the source; its playheads keep moving.
    bool mute() const { return mute_; }
    void SetMute(bool on);
    const AudioMixerGroupPtr& outputAudioMixerGroup() const { return group_; }
    void SetOutputAudioMixerGroup(AudioMixerGroupPtr group);
    // Ties the source to a timeline: it stands still while the timeline is paused. Null unties it.
    const AudioTimelinePtr& timeline() const { return timeline_; }
    void SetTimeline(AudioTimelinePtr timeline);

    // Starts the clip now (from the start, or from a time set while stopped).
    void Play();
    void PlayDelayed(float delaySeconds);
    // Starts at an audio-clock time; a time already past starts now.
    void PlayScheduled(double dspTimeSeconds);
    void PlayScheduledFrames(int64_t dspFrame);
    // Plays the clip (at pitch 1) as if it had started on `frame` of the source's timeline: a
    // frame still to come waits, a frame gone by enters the clip where it would be by now, so the
    // source keeps to the timeline's grid whenever it is asked. A clip that would already be over
    // (not looping) does not play. Without a timeline it logs and does nothing.
    void PlayAtTimelineFrame(int64_t frame);
    void Stop();  // the clip and every one-shot
    void Pause();
    void UnPause();  // resumes at the sample it paused on
    // Plays `clip` over whatever plays; its loudness is volumeScale (0..1) times the source's
    // volume at each moment.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);

    // True while the clip or a one-shot sounds (muted too) or waits for its start; false paused.
    bool isPlaying() const;
    // Position of the main clip, in seconds and in clip frames.
    float time() const;
    void SetTime(float seconds);
    int64_t timeSamples() const;
    void SetTimeSamples(int64_t frames);

    void OnEnable() override;
    void OnDisable() override;

  private:
    bool CanPlay(const AudioClipPtr& c, const char* call);
    void StartAt(int64_t frame, bool scheduled);

    std::shared_ptr<AudioMixCore> core_;
    std::shared_ptr<AudioVoice> voice_;
    AudioClipPtr clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    AudioMixerGroupPtr group_;
    AudioTimelinePtr timeline_;
    bool warnedDisabled_ = false;
};

}  // namespace engine
