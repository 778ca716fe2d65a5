#pragma once
// The save-store key texts of the music mode and home building.
class ES3KeyManager {
  public:
    static constexpr const char* KeyTuTSolo = "KeyTutSolo";
    static constexpr const char* KeyTuTMix = "KeyTutMix";
    static constexpr const char* KeyMapSlecet = "KeyMapSlecet";
    static constexpr const char* KeyMapUnlock = "KeyMapUnlock";
    static constexpr const char* KeyIconNoticationBtnListRoom = "KeyIconNoticationBtnListRoom";
    static constexpr const char* KeyIconNoticationItemRoom = "KeyIconNoticationItemRoom";
};
