/*
 * Registers the scene's cameras and gives a waking canvas the one it asks for.
 */
#include "core/get_camera.h"

void GetCamera::Awake() {
    // The first to wake stays the instance.
    if (!m_Ins) m_Ins = this;
}

void TakeCamra::Awake() {
    if (!canvas) canvas = GetComponent<engine::Canvas>();
    if (!canvas) return;
    GetCamera* cams = GetCamera::Ins();
    canvas->SetWorldCamera(IsUI ? cams->CameraGameUI() : cams->CameraGamePlay());
}
