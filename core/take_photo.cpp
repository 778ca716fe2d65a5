/*
 * Renders a finished level through the picture camera, copies the result into a texture and gives
 * it to the completion panel as a preview. Saving happens later, when the panel runs the callback
 * left with it: the picture is encoded as PNG, given an unused file name and sent to the gallery.
 * Start remembers the first camera; SetCamPhotoNew swaps in another, and TakePhotoInGame returns
 * to the first once a picture is made.
 */
#include "core/take_photo.h"

#include <cstdio>
#include <filesystem>

#include "core/panel_complete_mini_game.h"
#include "engine/device/gallery.h"
#include "engine/engine.h"

using namespace engine;

void TakePhoto::Start() {
    camOrigin = cameraPhoto;
}

void TakePhoto::SetCamPhotoNew(Camera* camNew) {
    cameraPhoto = camNew;
    if (canvasCamera) canvasCamera->SetWorldCamera(camNew);
}

void TakePhoto::BackCamPhotoOrigin() {
    if (!camOrigin) return;  // not remembered yet: the start camera is still in place
    cameraPhoto = camOrigin;
    if (canvasCamera) canvasCamera->SetWorldCamera(camOrigin.get());
}

SpritePtr TakePhoto::GetSprite(const Texture2DPtr& renderedTexture) {
    if (!renderedTexture) return nullptr;
    Rect whole{0, 0, float(renderedTexture->width()), float(renderedTexture->height())};
    return Sprite::Create(renderedTexture, whole, {0.5f, 0.5f}, 1.0f);
}

void TakePhoto::TakePhotoInGame() {
    Camera* cam = cameraPhoto.get();
    if (!cam) {
        Log::Warning("TakePhoto: no picture camera, the level keeps its previous picture");
        return;
    }
    // A sleeping camera object is woken for the picture and is left awake afterwards.
    if (!cam->gameObject()->activeSelf()) cam->gameObject()->SetActive(true);
    auto target = std::make_shared<RenderTexture>(kWidth, kHeight, 24);
    // Kept so the camera can go back to drawing where it did before the picture.
    RenderTexturePtr previousTarget = cam->targetTexture();
    cam->SetTargetTexture(target);
    cam->Render();

    auto picture = std::make_shared<Texture2D>(kWidth, kHeight);
    picture->name = "LevelPicture";
    // Whatever was being read from before is read from again afterwards.
    RenderTexturePtr previousActive = RenderTexture::active;
    RenderTexture::active = target;
    // ReadPixels copies from the active render texture, so it has to run between the switch to
    // target and the switch back.
    picture->ReadPixels({0, 0, float(kWidth), float(kHeight)}, 0, 0);
    picture->Apply();
    RenderTexture::active = previousActive;
    cam->SetTargetTexture(previousTarget);
    // Released last, when neither the camera nor the active slot points to it.
    target->Release();

    if (PanelCompleteMiniGame* panel = panelWinCameraGame.get()) {
        panel->GetPreview(GetSprite(picture));
        Ref<TakePhoto> self(this);
        // The callback may run long after this method. It shares ownership of the picture, which
        // keeps the pixels alive, but tests self, since this component may be gone; the caller
        // then gets false instead of waiting for an answer.
        panel->callSavePhoto = [self, picture](PanelCompleteMiniGame::SaveDone done) {
            if (self) {
                self->SavePicture(picture, std::move(done));
            } else if (done) {
                done(false);
            }
        };
    }
    BackCamPhotoOrigin();
}

std::string TakePhoto::NextFileName() const {
    DateTime now = Clock::Now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d-%02d-%02d-%02d", now.Year(), now.Month(),
                  now.Day(), now.Hour(), now.Minute(), now.Second());
    const std::string base = namePhoto + "-" + stamp;
    const std::filesystem::path album = Gallery::Root() / kAlbum;
    std::string file = base + ".png";
    // Tries the plain name, then -2, -3 and so on, until one is neither handed out in this run nor
    // present in the album. Two pictures in the same second thus get "x.png" and "x-2.png".
    for (int n = 2; issued_.count(file) || std::filesystem::exists(album / file); ++n)
        file = base + "-" + std::to_string(n) + ".png";
    issued_.insert(file);
    return file;
}

void TakePhoto::SavePicture(const Texture2DPtr& picture, std::function<void(bool)> done) {
    std::vector<uint8_t> png = picture->EncodeToPNG();
    const std::string file = NextFileName();
    // The result handler captures only the file name and done, not this component, so it can run
    // after the component is destroyed.
    Gallery::SavePng(png, kAlbum, file, [done, file](const GallerySaveResult& r) {
        if (r.success)
            Log::Infof("TakePhoto: saved ", r.path.string());
        else
            Log::Errorf("TakePhoto: the picture ", file, " was not saved: ", r.error);
        if (done) done(r.success);
    });
}
