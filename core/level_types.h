/*
 * Defines the plain enums and list records that the panel hub and the in-level menus pass between
 * them. A TYPEPANEL value tells ManagerGame which panel to open or close, MODEGAME decides how a
 * win is counted, and TypeStart decides where the Back button leads. ILevel ties one mode to its
 * InfoLevel entries, and each entry names its mini-game by a TypeMiniGame value.
 */
#pragma once
// The core mode's shared vocabulary: panels, modes, steps, mini-game identities and list data.
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/sprite.h"

enum class TYPEPANEL { LOSE = 0, WIN = 1, HomePanel = 2, WINSTEP = 3 };
enum class MODEGAME { COREMODE = 0, SUBMODE = 1, Event = 2 };
enum class MODEPLAY { TAPANDHOLD = 0, VOICE = 1 };
enum class TypeStart { ATHOME = 0, PANELMINIFGAME = 1 };
enum class TypeDifficulty { Level1 = 0, Level2 = 1, Level3 = 2 };
enum class TypePos { Left = 0, Right = 1, Middle = 2 };
enum class TypeRareLevel { Normal = 0, Hot = 1, New = 2 };
enum class TypeProcessLevel { OneStep = 0, ThreeStep = 1, None = 2 };

// The number in a name is not a fixed distance from its value. Up to Lv76 the value is the number
// minus one (Lv76 = 75); the named games then take 76 to 83, so from Lv77 on it is the number plus
// seven (Lv77 = 84, Lv88 = 95). Convert through the enumerators, never by arithmetic on the name.
enum class TypeMiniGame {
    Lv1 = 0,
    Lv2 = 1,
    Lv3 = 2,
    Lv4 = 3,
    Lv5 = 4,
    Lv6 = 5,
    Lv7 = 6,
    Lv8 = 7,
    Lv9 = 8,
    Lv10 = 9,
    Lv11 = 10,
    Lv12 = 11,
    Lv13 = 12,
    Lv14 = 13,
    Lv15 = 14,
    Lv16 = 15,
    Lv17 = 16,
    Lv18 = 17,
    Lv19 = 18,
    Lv20 = 19,
    Lv21 = 20,
    Lv22 = 21,
    Lv23 = 22,
    Lv24 = 23,
    Lv25 = 24,
    Lv26 = 25,
    Lv27 = 26,
    Lv28 = 27,
    Lv29 = 28,
    Lv30 = 29,
    Lv31 = 30,
    Lv32 = 31,
    Lv33 = 32,
    Lv34 = 33,
    Lv35 = 34,
    Lv36 = 35,
    Lv37 = 36,
    Lv38 = 37,
    Lv39 = 38,
    Lv40 = 39,
    Lv41 = 40,
    Lv42 = 41,
    Lv43 = 42,
    Lv44 = 43,
    Lv45 = 44,
    Lv46 = 45,
    Lv47 = 46,
    Lv48 = 47,
    Lv49 = 48,
    Lv50 = 49,
    Lv51 = 50,
    Lv52 = 51,
    Lv53 = 52,
    Lv54 = 53,
    Lv55 = 54,
    Lv56 = 55,
    Lv57 = 56,
    Lv58 = 57,
    Lv59 = 58,
    Lv60 = 59,
    Lv61 = 60,
    Lv62 = 61,
    Lv63 = 62,
    Lv64 = 63,
    Lv65 = 64,
    Lv66 = 65,
    Lv67 = 66,
    Lv68 = 67,
    lv69 = 68,
    Lv70 = 69,
    Lv71 = 70,
    Lv72 = 71,
    Lv73 = 72,
    Lv74 = 73,
    Lv75 = 74,
    Lv76 = 75,
    ChickenJump = 76,
    BallJump = 77,
    ShapeMatch = 78,
    ShapeMatch1 = 79,
    ShapeMatch2 = 80,
    bobzyHamer = 81,
    bobzyHammerHole = 82,
    BobzyMode = 83,
    Lv77 = 84,
    Lv78 = 85,
    Lv79 = 86,
    Lv80 = 87,
    Lv81 = 88,
    Lv82 = 89,
    Lv83 = 90,
    Lv84 = 91,
    Lv85 = 92,
    Lv86 = 93,
    Lv87 = 94,
    Lv88 = 95,
    ShapeMatchZonkle = 96
};
// One more than the highest value, ShapeMatchZonkle = 96. The values run from 0 without gaps, so a
// valid one satisfies 0 <= ToInt(t) < 97; a game added at the end has to raise this count too.
constexpr int kTypeMiniGameCount = 97;

// The value's name as spelled in the enumeration ("lv69", "BobzyMode"); "" when out of range.
const char* TypeMiniGameName(TypeMiniGame t);
inline int ToInt(TypeMiniGame t) {
    return static_cast<int>(t);
}

struct GLOBALSTRING {
    static constexpr const char* ShowRatingFirst = "ShowRatingFirst";
};

struct AttributeDifficultyLevel {
    TypeDifficulty type = TypeDifficulty::Level1;
    TypePos typePos = TypePos::Left;
    float Speed = 0;
};

// Two members carry the same names as their types, so the types are written with a leading :: to
// reach the global enum and not the member.
struct InfoLevel {
    std::string nameLevel;
    engine::SpritePtr iconLevel;  // the tile picture
    ::TypeMiniGame TypeMiniGame = ::TypeMiniGame::Lv1;
    ::TypeRareLevel TypeRareLevel = ::TypeRareLevel::Normal;
    bool IsHaveModeVoice = false;
};

// A list asset: the entries of one mode's list, in display order.
struct ILevel {
    MODEGAME Mode = MODEGAME::SUBMODE;
    std::string nameModeDes;
    std::vector<InfoLevel> Levels;
};
