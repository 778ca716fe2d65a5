/*
 * Plays a carving game on a randomly chosen candy sheet. ShowDestination asks the sheet for a
 * remaining piece, fits the arc to it and sets the pointer circling; a press is then judged by
 * InArc. A hit pauses the game and plays the carving animation, whose events come back through
 * PieceCandy and start NextPiece, which removes the piece and calls ShowDestination again. The
 * round is won when no piece is left, and one miss loses it.
 */
#include "minigames/own_sweep/cookie_game.h"

#include <algorithm>
#include <cmath>

#include "app/sound_controller.h"
#include "core/global_config.h"
#include "engine/core/random.h"
#include "engine/render/messages.h"
#include "engine/tween/game_tween.h"

using namespace engine;

namespace {
// The remainder keeps the sign of its input, so negative angles are lifted by a turn: -90 becomes
// 270, and 450 becomes 90.
float Turns360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360 : a;
}
}  // namespace

void CookieGame::OnEnable() {
    // With an empty list, a sheet assigned to pieceCandy beforehand is used as it is.
    if (!Candys.empty()) {
        pieceCandy = Candys[size_t(Random::Range(0, int(Candys.size())))];
        if (pieceCandy) pieceCandy->gameObject()->SetActive(true);
    }
    if (!pieceCandy) {
        Log::Errorf("CookieGame ", gameObject()->name, ": no candy sheet to carve");
        return;
    }
    ShowDestination();
}

void CookieGame::OnDisable() {
    // Left mid-carve: the pause this game set must not outlive the level.
    if (pausedByCarving_) GlobalConfig::Ins()->isPauseGame = false;
    pausedByCarving_ = false;
}

void CookieGame::ShowDestination() {
    PieceCandy* sheet = pieceCandy.get();
    if (!sheet) return;
    piece = sheet->GetPiece();
    // The needle hangs under the node that the carving clip moves, so it follows the cut without a
    // tween of its own.
    if (Needle && sheet->parentNeedle) {
        Needle->transform()->SetParent(sheet->parentNeedle.get(), false);
        Needle->transform()->SetLocalPosition({0, 0, 0});
    }
    if (!piece) {
        Win();
        return;
    }
    if (destination) {
        destination->SetFillAmount(piece->Size);
        destination->transform()->SetLocalEulerAngles({0, 0, piece->RotationZ});
    }
    Rotate360();
}

// Turns a full circle from wherever the pointer stands, so each restart of the loop meets the same
// angle without a jump. The direction flips after use, ready for the next piece.
void CookieGame::Rotate360() {
    if (!anchor) return;
    GameTween::Kill(anchor.get());
    Vec3 from = anchor->localEulerAngles();
    TweenLocalRotate(anchor.get(), from + Vec3{0, 0, isTurnRight ? 360.0f : -360.0f}, timeRotate,
                     RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);
    isTurnRight = !isTurnRight;
}

bool CookieGame::InArc(float angle, float rotationZ, float size) {
    const float a = Turns360(angle);
    const float b = Turns360(rotationZ);
    // The arc runs from c up to b. Rotation 75 with size 0.16 gives 17.4 to 75. Rotation 30 with
    // size 0.18 puts c at -34.8, so the arc crosses zero and accepts angles below 30 or above
    // 325.2.
    const float c = b - size * 360;
    if (c >= 0) return c < a && a < b;
    return a < b || a > c + 360;
}

void CookieGame::EnvetPointerDown(GameObject*) {
    // The press area's own event: gated like the other games, without the over-interface test
    // (the press area is an interface element).
    if (GameNotReadyNotOverLayUI() || !piece || !anchor) return;
    if (InArc(anchor->localEulerAngles().z, piece->RotationZ, piece->Size))
        SplitCake();
    else
        StartCoroutine(Lose());
}

void CookieGame::SetPressesOn(bool on) {
    if (input) input->SetRaycastTarget(on);
}

// The flag records that this game set the global pause, so that OnDisable lifts no pause set
// elsewhere. Presses stay off until NextPiece turns them on again.
void CookieGame::SplitCake() {
    GlobalConfig::Ins()->isPauseGame = true;
    pausedByCarving_ = true;
    SetPressesOn(false);
    if (anchor) GameTween::Kill(anchor.get());
    if (Needle) Needle->SetActive(true);
    if (pieceCandy) pieceCandy->AnimNeedle();
}

Routine CookieGame::NextPiece() {
    if (Needle) Needle->SetActive(false);
    // Deactivating the object is what takes the piece out of play, as GetPiece offers only active
    // ones.
    if (piece && piece->Obj) piece->Obj->SetActive(false);
    if (anchor) GameTween::Kill(anchor.get());
    co_await WaitForSeconds(0.5f);
    GlobalConfig::Ins()->isPauseGame = false;
    pausedByCarving_ = false;
    SetPressesOn(true);
    ShowDestination();
    // Lowered after ShowDestination has already started the new turn, so the change shows one
    // piece later: from 2 seconds the turns last 2, 2, 1.9, 1.8 and so on, down to kFastestTurn.
    timeRotate = std::max(kFastestTurn, timeRotate - timeRotateMinus);
}

Routine CookieGame::Lose() {
    // Switched off before the wait, so a second press cannot start another loss.
    SetPressesOn(false);
    if (Needle) Needle->SetActive(true);
    if (pieceCandy) pieceCandy->AnimLose();
    if (anchor) anchor->gameObject()->SetActive(false);
    if (destination) destination->gameObject()->SetActive(false);
    co_await WaitForSeconds(0.5f);
    GameLose(2.5f);
}

void CookieGame::Win() {
    if (anchor) anchor->gameObject()->SetActive(false);
    if (destination) destination->gameObject()->SetActive(false);
    GameWin(1);
}

void CookieGame::HidleNeedle() {
    if (Needle) Needle->SetActive(false);
}

// These names must match the event names CarveClip puts into its clips.
void PieceCandy::Awake() {
    Messages::Register(this, "HidleNeedle", [this] { HidleNeedle(); });
    Messages::Register(this, "EndAnim", [this] { EndAnim(); });
}

// Draws at random among the active pieces and returns a copy; an empty result means the sheet is
// finished. The id is kept because AnimNeedle builds the animator state's name from it.
std::optional<Piece> PieceCandy::GetPiece() {
    std::vector<size_t> left;
    for (size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i].Obj && pieces[i].Obj->activeSelf()) left.push_back(i);
    if (left.empty()) {
        Log::Info("PieceCandy: no piece is active");
        return std::nullopt;
    }
    const Piece& p = pieces[left[size_t(Random::Range(0, int(left.size())))]];
    Log::Info("idPiece = " + std::to_string(idPiece));
    idPiece = p.id;
    return p;
}

void PieceCandy::AnimNeedle() {
    myCoroutine = StartCoroutine(SFX());
    if (animator) animator->Play(kPieceState + std::to_string(idPiece));
}

Routine PieceCandy::SFX() {
    SoundController* s = SoundController::Ins();
    s->PlayHaptic(HapticPreset::LightImpact);
    s->PlayOneShot2(SoundType::SFX_Egg_Crack, 1.0f);
    co_await WaitForSeconds(0.25f);
    s->PlayHaptic(HapticPreset::LightImpact);
    co_await WaitForSeconds(0.25f);
    // Each half-second pass starts the next and stores its handle, so HidleNeedle stops the pass
    // now running rather than one already finished.
    myCoroutine = StartCoroutine(SFX());
}

void PieceCandy::AnimLose() {
    if (animator) animator->Play(kLoseState);
}

void PieceCandy::HidleNeedle() {
    StopCoroutine(myCoroutine);
    if (cookieGame) cookieGame->HidleNeedle();
}

void PieceCandy::EndAnim() {
    // The routine is started on the game, not on this sheet, so it belongs to the component whose
    // state it changes.
    if (cookieGame) cookieGame->StartCoroutine(cookieGame->NextPiece());
    SoundController::Ins()->StopSound2();
}
