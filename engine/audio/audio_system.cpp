/*
 * Connects the mixing core to SDL and decides what moves its clock. While an output device is
 * open, its callback runs Process on SDL's audio thread; otherwise EndFrame and the two test hooks
 * run it on the caller's thread. The core's state is shared with those callbacks, so it is touched
 * under core_->mu. A recording is an entry in the core keyed by device name, while the SDL handle
 * that feeds a real one is kept apart in captures_.
 */
#include "engine/audio/audio_system.h"

#include <SDL.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mix_core.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kDeviceBlock = 512;  // output buffer, about 10.7 ms
// Together with the rate limit this caps a clip at 3600 * 192000 = 691,200,000 mono frames.
constexpr int kMaxRecordSeconds = 3600;
constexpr int kMaxRecordRate = 192000;
constexpr const char* kMicClipName = "Microphone";

// exchange returns the previous value, so only the first caller in the process logs, even if the
// audio system is created again.
void LogNoDevice(const std::string& why) {
    static std::atomic<bool> logged{false};
    if (!logged.exchange(true))
        Log::Warningf("Audio: no output device (", why, "); running silent");
}

// SDL passes the length in bytes and a stereo float frame takes 8, so 4096 bytes ask for 512
// frames. The lock is held for the whole mix, so code that keeps it long elsewhere delays the
// sound.
void OutputCallback(void* user, Uint8* stream, int len) {
    auto* core = static_cast<AudioMixCore*>(user);
    std::lock_guard lock(core->mu);
    core->Process(reinterpret_cast<float*>(stream), len / int(2 * sizeof(float)));
}

}  // namespace

// The userdata of a capture callback. captures_ owns it through a unique_ptr, so its address stays
// fixed while SDL holds it.
struct AudioSystem::CaptureSink {
    AudioMixCore* core;
    std::string device;
};

AudioSystem::AudioSystem() : core_(std::make_shared<AudioMixCore>()) {
    // A new engine is a new run: the listener starts audible.
    AudioListener::SetVolume(1.0f);
    AudioListener::SetPause(false);
    if (!Engine::Get().options().headless) OpenOutput();
}

AudioSystem::~AudioSystem() {
    CloseDevices();
}

void AudioSystem::Shutdown() {
    CloseDevices();
}

// Each early return leaves outputDevice_ at 0; deviceOpen() is then false and EndFrame drives the
// clock instead.
void AudioSystem::OpenOutput() {
    const char* env = std::getenv("SDL_AUDIODRIVER");
    if (env && std::strcmp(env, "dummy") == 0) {
        LogNoDevice("the dummy audio driver is selected");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogNoDevice(SDL_GetError());
        return;
    }
    // Set before the driver check, so CloseDevices balances the init even if no output device
    // opens.
    sdlAudio_ = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::strcmp(driver, "dummy") == 0) {
        LogNoDevice("no audio driver");
        return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kDeviceBlock;
    want.callback = OutputCallback;
    want.userdata = core_.get();
    // No changes allowed: SDL converts to whatever the hardware takes.
    outputDevice_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (outputDevice_ == 0) {
        LogNoDevice(SDL_GetError());
        return;
    }
    {
        // SDL opens a device paused, so the core is set up here before the first callback can run;
        // unpausing must stay last.
        std::lock_guard lock(core_->mu);
        core_->device = true;
        core_->deviceBlock = have.samples > 0 ? have.samples : kDeviceBlock;
        core_->AnchorFrame();
    }
    SDL_PauseAudioDevice(outputDevice_, 0);
}

// Runs from Shutdown and again from the destructor; the cleared handles and flag make the second
// call do nothing.
void AudioSystem::CloseDevices() {
    // Closing waits for a running callback, which takes the core's lock: never hold it here.
    for (auto& [name, cap] : captures_)
        SDL_CloseAudioDevice(cap.first);
    // Frees the sinks, which OnCapture reads, so it must follow the closing of their devices.
    captures_.clear();
    if (outputDevice_) {
        SDL_CloseAudioDevice(outputDevice_);
        outputDevice_ = 0;
        std::lock_guard lock(core_->mu);
        core_->device = false;
    }
    if (sdlAudio_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlAudio_ = false;
    }
}

// With a device open only its callback moves the clock, so pausing it also holds dspFrames still.
// The virtual clock does not look at this flag.
void AudioSystem::ApplicationPause(bool paused) {
    outputPaused_ = paused;
    if (outputDevice_) SDL_PauseAudioDevice(outputDevice_, paused ? 1 : 0);
}

void AudioSystem::BeginFrame() {
    std::lock_guard lock(core_->mu);
    core_->AnchorFrame();
}

void AudioSystem::EndFrame(float realDt) {
    // Written as a negated comparison so that NaN is refused along with zero and negative times.
    if (deviceOpen() || !(realDt > 0.0f) || !std::isfinite(realDt)) return;
    realTime_ += double(realDt);
    // The clock is a function of the total real time, so rounding never accumulates.
    int64_t target = int64_t(std::floor(realTime_ * kSampleRate + 1e-6)) + hookFrames_;
    std::lock_guard lock(core_->mu);
    if (target > core_->dspFrames) core_->Process(nullptr, target - core_->dspFrames);
}

int64_t AudioSystem::dspFrames() const {
    std::lock_guard lock(core_->mu);
    return core_->dspFrames;
}

bool AudioSystem::AdvanceFrames(int64_t frames) {
    if (deviceOpen() || frames < 0) return false;
    std::lock_guard lock(core_->mu);
    core_->Process(nullptr, frames);
    // Recorded so that EndFrame's target stays level with the clock after the jump; MixFrames does
    // the same.
    hookFrames_ += frames;
    return true;
}

bool AudioSystem::MixFrames(float* out, int64_t frames) {
    if (deviceOpen() || frames < 0 || (!out && frames > 0)) return false;
    std::lock_guard lock(core_->mu);
    core_->Process(out, frames);
    hookFrames_ += frames;
    return true;
}

// Microphones.

std::vector<std::string> AudioSystem::MicrophoneDevices() const {
    std::vector<std::string> out;
    if (sdlAudio_) {
        // The argument 1 selects capture devices. They are listed before the injected ones, so an
        // empty name resolves to a hardware microphone if there is one.
        int n = SDL_GetNumAudioDevices(1);
        for (int i = 0; i < n; ++i)
            if (const char* name = SDL_GetAudioDeviceName(i, 1)) out.emplace_back(name);
    }
    std::lock_guard lock(core_->mu);
    for (const auto& [name, signal] : core_->synthetic)
        out.push_back(name);
    return out;
}

// Returns an empty string when nothing matches. It takes the core's lock through
// MicrophoneDevices, so callers resolve the name before locking.
std::string AudioSystem::ResolveDevice(const std::string& device) const {
    std::vector<std::string> all = MicrophoneDevices();
    if (device.empty()) return all.empty() ? std::string() : all.front();
    for (const auto& d : all)
        if (d == device) return d;
    return {};
}

AudioClipPtr AudioSystem::StartMicrophone(const std::string& device, bool loop, int lengthSec,
                                          int frequency) {
    std::string name = ResolveDevice(device);
    if (name.empty()) {
        if (device.empty())
            Log::Warning("Microphone: no microphone device; recording not started");
        else
            Log::Warningf("Microphone: no device named \"", device, "\"; recording not started");
        return nullptr;
    }
    if (lengthSec <= 0 || lengthSec > kMaxRecordSeconds || frequency <= 0 ||
        frequency > kMaxRecordRate) {
        Log::Errorf("Microphone: cannot record ", lengthSec, " s at ", frequency,
                    " Hz; recording not started");
        return nullptr;
    }
    // Comes after the checks, so a refused request leaves a running recording alone. A device has
    // at most one recording.
    EndMicrophone(name);
    auto clip = AudioClip::Create(kMicClipName, int64_t(lengthSec) * frequency, 1, frequency);
    bool synthetic;
    {
        // The entry is registered before the device opens, so the first captured block already
        // finds it; a failed open erases it again.
        std::lock_guard lock(core_->mu);
        synthetic = core_->synthetic.count(name) > 0;
        MicRecording r;
        r.clip = clip;
        r.loop = loop;
        r.frequency = frequency;
        r.startDsp = core_->dspFrames;
        r.recording = true;
        r.synthetic = synthetic;
        core_->recordings[name] = r;
    }
    // An injected microphone has no SDL device to open; the entry in the core is all it needs.
    if (synthetic) return clip;
    auto sink = std::make_unique<CaptureSink>(CaptureSink{core_.get(), name});
    SDL_AudioSpec want{}, have{};
    want.freq = frequency;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = OnCapture;
    want.userdata = sink.get();
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(name.c_str(), 1, &want, &have, 0);
    if (id == 0) {
        Log::Warningf("Microphone: could not open \"", name, "\" (", SDL_GetError(),
                      "); recording not started");
        std::lock_guard lock(core_->mu);
        core_->recordings.erase(name);
        return nullptr;
    }
    // The sink moves into captures_ before the device is unpaused. Moving the unique_ptr does not
    // move the sink, so SDL's pointer stays valid.
    captures_[name] = {id, std::move(sink)};
    SDL_PauseAudioDevice(id, 0);
    return clip;
}

void AudioSystem::CloseCapture(const std::string& device) {
    auto it = captures_.find(device);
    if (it == captures_.end()) return;
    // Closing waits for a running callback, so the sink can be freed next. The callback takes the
    // core's lock, so the caller must not hold it.
    SDL_CloseAudioDevice(it->second.first);
    captures_.erase(it);
}

void AudioSystem::EndMicrophone(const std::string& device) {
    std::string name = device.empty() ? ResolveDevice(device) : device;
    // The device is closed first so that no callback is still delivering when the entry goes. A
    // name that is not recording is harmless.
    CloseCapture(name);
    std::lock_guard lock(core_->mu);
    core_->recordings.erase(name);
}

bool AudioSystem::MicrophoneRecording(const std::string& device) const {
    std::string name = device.empty() ? ResolveDevice(device) : device;
    std::lock_guard lock(core_->mu);
    auto it = core_->recordings.find(name);
    return it != core_->recordings.end() && it->second.recording;
}

int64_t AudioSystem::MicrophonePosition(const std::string& device) const {
    std::string name = device.empty() ? ResolveDevice(device) : device;
    std::lock_guard lock(core_->mu);
    auto it = core_->recordings.find(name);
    if (it == core_->recordings.end() || !it->second.recording) return 0;
    // Wraps the count into the clip: 500000 frames written to a 480000-frame clip give 20000. The
    // length is not zero, as StartMicrophone refuses a zero length or rate.
    return it->second.written % it->second.clip->samples();
}

void AudioSystem::InjectMicrophone(const std::string& device, const MicrophoneSignal& signal) {
    std::lock_guard lock(core_->mu);
    core_->synthetic[device] = signal;
}

void AudioSystem::RemoveMicrophone(const std::string& device) {
    EndMicrophone(device);
    std::lock_guard lock(core_->mu);
    core_->synthetic.erase(device);
}

// Runs on SDL's capture thread. The samples are mono floats, so 4096 bytes hold 1024 of them.
void AudioSystem::OnCapture(void* user, uint8_t* stream, int len) {
    auto* sink = static_cast<CaptureSink*>(user);
    std::lock_guard lock(sink->core->mu);
    sink->core->Capture(sink->device, reinterpret_cast<const float*>(stream),
                        len / int(sizeof(float)));
}

double AudioSettings::dspTime() {
    Engine* e = Engine::Current();
    return e ? e->Service<AudioSystem>().dspTime() : 0.0;
}

int64_t AudioSettings::dspFrames() {
    Engine* e = Engine::Current();
    return e ? e->Service<AudioSystem>().dspFrames() : 0;
}

}  // namespace engine
