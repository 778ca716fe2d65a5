#pragma once
// Makes the picture of a finished level: renders the picture camera into a 1080 x 1920 texture
// for the completion panel and saves it to the photo gallery as PNG.
#include <functional>
#include <set>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"

class PanelCompleteMiniGame;

class TakePhoto : public engine::Component {
  public:
    std::string namePhoto;
    engine::Ref<PanelCompleteMiniGame> panelWinCameraGame;
    engine::Ref<engine::Camera> cameraPhoto;
    engine::Ref<engine::Camera> camOrigin;
    engine::Ref<engine::Canvas> canvasCamera;

    static constexpr int kWidth = 1080;
    static constexpr int kHeight = 1920;
    static constexpr const char* kAlbum = "Tiktok Pictures";

    void TakePhotoInGame();
    void SetCamPhotoNew(engine::Camera* camNew);
    void BackCamPhotoOrigin();
    static engine::SpritePtr GetSprite(const engine::Texture2DPtr& renderedTexture);
    // namePhoto-yyyy-MM-dd-HH-mm-ss.png, with -2, -3... when that picture already exists.
    std::string NextFileName() const;

    void Start() override;

  private:
    // Names handed out count as taken: a save still being written has no file yet.
    mutable std::set<std::string> issued_;
    void SavePicture(const engine::Texture2DPtr& picture, std::function<void(bool)> done);
};
