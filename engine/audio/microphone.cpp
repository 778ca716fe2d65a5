/*
 * Passes the static microphone calls on to the audio system of the current engine and computes
 * samples of synthetic signals. Nothing is stored here: each call looks the system up again, so it
 * acts on whichever engine is current then. Without one, the queries give an empty list, null,
 * false or 0 and the other calls do nothing.
 */
#include "engine/audio/microphone.h"

#include <cmath>

#include "engine/audio/audio_system.h"

namespace engine {
namespace {
AudioSystem* System() {
    Engine* e = Engine::Current();
    return e ? &e->Service<AudioSystem>() : nullptr;
}
}  // namespace

float MicrophoneSignal::Sample(int64_t index, int rate) const {
    switch (kind) {
        case Kind::Silence:
            return 0.0f;
        case Kind::Constant:
            return value;
        case Kind::Sine: {
            // Phase from the whole index each time, so long recordings do not drift.
            double cycles = double(frequency) * double(index) / double(rate);
            // Dropping whole cycles keeps the argument of sin within one turn at large indexes. At
            // 441 Hz and rate 44100, index 125 is 1.25 cycles, wrapped to 0.25, which gives the
            // peak, value.
            return value * float(std::sin(6.283185307179586 * (cycles - std::floor(cycles))));
        }
    }
    return 0.0f;
}

std::vector<std::string> Microphone::devices() {
    AudioSystem* s = System();
    return s ? s->MicrophoneDevices() : std::vector<std::string>{};
}

AudioClipPtr Microphone::Start(const std::string& device, bool loop, int lengthSec, int frequency) {
    AudioSystem* s = System();
    return s ? s->StartMicrophone(device, loop, lengthSec, frequency) : nullptr;
}

void Microphone::End(const std::string& device) {
    if (AudioSystem* s = System()) s->EndMicrophone(device);
}

bool Microphone::IsRecording(const std::string& device) {
    AudioSystem* s = System();
    return s && s->MicrophoneRecording(device);
}

int64_t Microphone::GetPosition(const std::string& device) {
    AudioSystem* s = System();
    return s ? s->MicrophonePosition(device) : 0;
}

void MicrophoneTest::Inject(const MicrophoneSignal& signal, const std::string& device) {
    if (AudioSystem* s = System()) s->InjectMicrophone(device, signal);
}

void MicrophoneTest::Remove(const std::string& device) {
    if (AudioSystem* s = System()) s->RemoveMicrophone(device);
}

}  // namespace engine
