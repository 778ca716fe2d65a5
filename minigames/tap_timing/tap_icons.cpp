// The list tiles of the tap-timing games: each shows its scene at a glance.
#include "core/tile_icon.h"
#include "minigames/kit/level_kit.h"
#include "minigames/tap_timing/tap_timing_templates.h"

using namespace engine;
using tile_icon::Hex;
using tile_icon::Labelled;
using tile_icon::Layer;
using K = ShapeKind;

namespace {
// Hex is given no outline points, so the polygon's vertices are filled in afterwards. One size
// serves for both width and height.
Layer Heart(Vec2 c, float size, const char* fill) {
    Layer l = Hex(K::Polygon, c, {size, size}, fill);
    l.shape.vertices = level_kit::HeartOutline();
    return l;
}
// The skin fill and its outline colour, shared by the icons that show a hand or a head.
const char* kSkin = "#F4C7A1";
const char* kSkinLine = "#C98B5E";

// Builds a face with a gap in its teeth and the missing tooth above it. Layers are listed back to
// front, so the face comes before the eyes and mouth, and the mouth before the teeth. Heights grow
// upward: the eyes at 150 sit above the mouth at 82.
SpritePtr CrewMatch() {
    std::vector<Layer> l = {
        Hex(K::Circle, {110, 110}, {190, 190}, "#FFD166", 0, "#E09F3E", 5),
        Hex(K::Ellipse, {78, 150}, {20, 30}, "#3D2B1F"),
        Hex(K::Ellipse, {142, 150}, {20, 30}, "#3D2B1F"),
        Hex(K::RoundedRectangle, {110, 82}, {130, 56}, "#7A1F2B", 0, "#C9184A", 3),
    };
    // The teeth stand 24 apart, but x 112 is left out: 88 is followed by 136. That is the gap the
    // loose tooth fits.
    for (float x : {64.0f, 88.0f, 136.0f, 160.0f})
        l.push_back(Hex(K::RoundedRectangle, {x, 98}, {20, 24}, "#FFFFFF", 0, "#BFC8D0", 2));
    // Same size as the teeth in the row and at the x of the gap, so it reads as the piece that
    // drops in.
    l.push_back(Hex(K::RoundedRectangle, {112, 222}, {20, 24}, "#FFFFFF", 0, "#BFC8D0", 2));
    // Turned by 180 the triangle points down, from the loose tooth towards the gap.
    l.push_back(Hex(K::Triangle, {112, 196}, {18, 14}, "#EF476F", 180));
    return tile_icon::Draw(Color::Hex("#BDE0FE"), l);
}

// The letter and the dark slot share the height 160, which shows the throw that goes in. The flap
// is as wide as the letter and its upper edge is at 174 + 13 = 187, the same as the letter's at
// 160 + 27, so both have to change together. The two thin capsules under the letter are streaks of
// motion.
SpritePtr ThrowWord() {
    return tile_icon::Draw(
        Color::Hex("#CDEAC0"),
        {Hex(K::Rectangle, {160, 40}, {16, 70}, "#6C757D"),
         Hex(K::RoundedRectangle, {160, 130}, {90, 120}, "#D62828", 0, "#9D0208", 4),
         Hex(K::Rectangle, {160, 160}, {60, 10}, "#2B2D42"),
         Hex(K::Rectangle, {58, 160}, {80, 54}, "#FFFFFF", 0, "#ADB5BD", 3),
         Hex(K::Triangle, {58, 174}, {80, 26}, "#E9ECEF", 180, "#ADB5BD", 2),
         Hex(K::Capsule, {58, 110}, {56, 6}, "#6C757D", 0),
         Hex(K::Capsule, {58, 96}, {36, 6}, "#6C757D")});
}

// Each eye of the frog is a white circle with a black one on the same centre, so the white has to
// be listed first. The frog's eyes lie 18 to either side of its body's x of 62, and the princess's
// 15 to either side of 155. The heart comes from Heart because its outline needs points that Hex
// does not take.
SpritePtr KissPrincess() {
    return tile_icon::Draw(
        Color::Hex("#FFE5EC"),
        {Hex(K::Circle, {155, 130}, {86, 86}, "#F8D9C0", 0, "#D4A373", 3),
         Hex(K::Star, {155, 188}, {50, 36}, "#FFC300"),
         Hex(K::Ellipse, {140, 140}, {10, 14}, "#3D2B1F"),
         Hex(K::Ellipse, {170, 140}, {10, 14}, "#3D2B1F"),
         Hex(K::Ellipse, {155, 110}, {18, 10}, "#E5383B"),
         Hex(K::Ellipse, {62, 82}, {86, 66}, "#70C1B3", 0, "#2D6A4F", 3),
         Hex(K::Circle, {44, 116}, {26, 26}, "#FFFFFF", 0, "#2D6A4F", 2),
         Hex(K::Circle, {80, 116}, {26, 26}, "#FFFFFF", 0, "#2D6A4F", 2),
         Hex(K::Circle, {44, 116}, {10, 10}, "#000000"),
         Hex(K::Circle, {80, 116}, {10, 10}, "#000000"), Heart({108, 200}, 40, "#E5383B")});
}

// The fly is listed wings first, then body, then eyes, so each part overlaps the one before. The
// hand follows, with the fingers and thumb ahead of the palm, which covers the ends where they
// join it.
SpritePtr HandCatch() {
    std::vector<Layer> l = {
        Hex(K::Rectangle, {110, 30}, {220, 60}, "#B5835A"),
        Hex(K::Rectangle, {110, 62}, {220, 8}, "#8C5E3C"),
        Hex(K::Ellipse, {96, 90}, {26, 34}, "#CDE8F6", 25, "#7FA7C0", 2),
        Hex(K::Ellipse, {124, 90}, {26, 34}, "#CDE8F6", -25, "#7FA7C0", 2),
        Hex(K::Ellipse, {110, 80}, {40, 28}, "#2B2B2B"),
        Hex(K::Circle, {100, 88}, {12, 12}, "#D62828"),
        Hex(K::Circle, {120, 88}, {12, 12}, "#D62828"),
    };
    // The centres are 19 apart and the fingers 18 wide, which leaves a narrow gap between
    // neighbours. Both arrays must keep as many entries as the loop has turns.
    const float xs[] = {82, 101, 120, 139};
    const float len[] = {46, 54, 52, 42};
    // Adding half the length puts the lower end of each finger at 176 whatever its length: 46
    // gives a centre of 199 and a span from 176 to 222. The palm reaches up to 197, so it hides
    // the lower 21 of each.
    for (int i = 0; i < 4; ++i)
        l.push_back(
            Hex(K::Capsule, {xs[i], 176 + len[i] / 2}, {18, len[i]}, kSkin, 0, kSkinLine, 2));
    l.push_back(Hex(K::Capsule, {62, 160}, {18, 44}, kSkin, 35, kSkinLine, 2));
    l.push_back(Hex(K::RoundedRectangle, {110, 162}, {84, 70}, kSkin, 0, kSkinLine, 3));
    return tile_icon::Draw(Color::Hex("#FFF1E6"), l);
}

// The candy, the arrow and the bottle's neck share x 110, so the drop is shown straight above the
// opening. The neck reaches up to 170 and the cap covers its rim from 168 to 176. The two small
// circles beside the neck are specks of spray.
SpritePtr DropCandy() {
    return tile_icon::Draw(
        Color::Hex("#E9F5DB"),
        {Hex(K::Rectangle, {110, 16}, {220, 32}, "#9C6644"),
         Hex(K::RoundedRectangle, {110, 82}, {74, 104}, "#3A1F14", 0, "#1E0F09", 3),
         Hex(K::Rectangle, {110, 150}, {30, 40}, "#3A1F14"),
         Hex(K::Rectangle, {110, 172}, {34, 8}, "#D62828"),
         Hex(K::Rectangle, {110, 80}, {74, 28}, "#D62828"),
         Hex(K::Circle, {110, 212}, {28, 28}, "#FFFFFF", 0, "#BFC8D0", 3),
         Hex(K::Triangle, {110, 190}, {14, 10}, "#EF476F", 180),
         Hex(K::Circle, {148, 170}, {12, 12}, "#F3E3C3"),
         Hex(K::Circle, {72, 160}, {9, 9}, "#F3E3C3")});
}

// The soil's top edge is at 90 and the hole is centred at 88, so the hole straddles the surface
// instead of floating above it. The sprout's stem starts at 89, at the same edge. Leaves and
// fingers are mirrored pairs: equal offsets from their middle, with angles of opposite sign.
SpritePtr PlantingRadishes() {
    return tile_icon::Draw(Color::Hex("#D8F3DC"),
                           {Hex(K::Rectangle, {110, 45}, {220, 90}, "#8D6E63"),
                            Hex(K::Ellipse, {110, 88}, {64, 20}, "#3E2723"),
                            Hex(K::Capsule, {176, 104}, {6, 30}, "#2D6A4F"),
                            Hex(K::Ellipse, {166, 122}, {22, 12}, "#52B788", 30),
                            Hex(K::Ellipse, {186, 122}, {22, 12}, "#52B788", -30),
                            Hex(K::Ellipse, {110, 150}, {18, 26}, "#7F4F24"),
                            Hex(K::Triangle, {110, 124}, {14, 10}, "#EF476F", 180),
                            Hex(K::RoundedRectangle, {110, 200}, {70, 44}, kSkin, 0, kSkinLine, 3),
                            Hex(K::Capsule, {92, 176}, {14, 24}, kSkin, 20, kSkinLine, 2),
                            Hex(K::Capsule, {128, 176}, {14, 24}, kSkin, -20, kSkinLine, 2)});
}

// The pit is a dark rectangle as tall as the ground and listed after it, so it reads as a gap from
// x 88 to 132. The post above spans x 97 to 123, narrower than the pit. The saw's blade is a
// triangle turned by -90, so its height of 30 lies sideways and its point reaches 82 + 15 = 97,
// just at the post's left edge.
SpritePtr HelpTheBoy() {
    return tile_icon::Draw(
        Color::Hex("#E9F5DB"),
        {Hex(K::Rectangle, {110, 40}, {220, 80}, "#9C6644"),
         Hex(K::Rectangle, {110, 40}, {44, 80}, "#3E2723"),
         Hex(K::Rectangle, {110, 206}, {150, 10}, "#7F5539"),
         Hex(K::Rectangle, {110, 140}, {26, 120}, "#BC8A5F", 0, "#7F5539", 2),
         Hex(K::Rectangle, {86, 140}, {40, 4}, "#D00000"),
         Hex(K::Circle, {40, 130}, {24, 24}, "#F77F00"),
         Hex(K::Capsule, {40, 100}, {22, 40}, "#F77F00"),
         Hex(K::RoundedRectangle, {184, 98}, {44, 30}, "#FFFFFF", 0, "#ADB5BD", 2),
         Hex(K::RoundedRectangle, {196, 122}, {18, 30}, "#FFFFFF", 0, "#ADB5BD", 2),
         Hex(K::Rectangle, {52, 172}, {50, 8}, "#8B5A2B"),
         Hex(K::Triangle, {82, 172}, {22, 30}, "#8D99AE", -90)});
}

// The meat is listed before the dashes and the knife, so both show on top of it.
SpritePtr CutMeat62() {
    std::vector<Layer> l = {
        Hex(K::Rectangle, {110, 226}, {200, 10}, "#6C757D"),
        Hex(K::Capsule, {110, 200}, {6, 46}, "#6C757D"),
        Hex(K::Ellipse, {110, 108}, {150, 118}, "#C9184A", 0, "#FFCCD5", 8),
        Hex(K::Ellipse, {86, 120}, {30, 20}, "#FF8FA3"),
    };
    // Dashes 16 wide at steps of 28 leave gaps of 12. They share the meat's centre height of 108,
    // so the cut line runs through its middle.
    for (float x : {46.0f, 74.0f, 102.0f, 130.0f, 158.0f, 186.0f})
        l.push_back(Hex(K::Rectangle, {x, 108}, {16, 4}, "#FFFFFF"));
    // The blade's left edge is at 146 - 32 = 114 and the handle's right edge at 94 + 22 = 116, so
    // the two overlap by 2 and show no gap.
    l.push_back(Hex(K::Rectangle, {146, 176}, {64, 36}, "#ADB5BD", 0, "#6C757D", 2));
    l.push_back(Hex(K::Rectangle, {94, 176}, {44, 12}, "#7F4F24"));
    return tile_icon::Draw(Color::Hex("#FFE8D6"), l);
}

// Listed from the carriage down to the bear. The claw's arms come before the hub, which covers
// their tops, and the ears before the head, which covers their inner edges. The arms lean by 25
// either way about the rope's x of 110, so they spread open above the head.
SpritePtr TeddyBear() {
    return tile_icon::Draw(
        Color::Hex("#E0C3FC"),
        {Hex(K::Rectangle, {110, 230}, {200, 10}, "#6C757D"),
         Hex(K::RoundedRectangle, {110, 218}, {44, 18}, "#F72585"),
         Hex(K::Rectangle, {110, 176}, {4, 70}, "#2B2D42"),
         Hex(K::Capsule, {98, 130}, {8, 34}, "#ADB5BD", -25),
         Hex(K::Capsule, {122, 130}, {8, 34}, "#ADB5BD", 25),
         Hex(K::Circle, {110, 144}, {22, 22}, "#6C757D"),
         Hex(K::Circle, {84, 92}, {26, 26}, "#A0522D"),
         Hex(K::Circle, {136, 92}, {26, 26}, "#A0522D"),
         Hex(K::Circle, {110, 64}, {76, 76}, "#A0522D", 0, "#6F3B1E", 3),
         Hex(K::Ellipse, {110, 52}, {36, 26}, "#DDB892"),
         Hex(K::Circle, {96, 74}, {9, 9}, "#000000"), Hex(K::Circle, {124, 74}, {9, 9}, "#000000"),
         Hex(K::Circle, {110, 56}, {10, 8}, "#000000")});
}

// The coin hangs over the middle hole while the arrow marks the right one, so the picture shows
// that the drop has to be timed.
SpritePtr GiveCoinOnHole() {
    std::vector<Layer> l = {
        Hex(K::Rectangle, {110, 40}, {220, 80}, "#7F5539"),
        Hex(K::Rectangle, {110, 80}, {220, 8}, "#582F0E"),
    };
    for (float x : {44.0f, 110.0f, 176.0f})
        l.push_back(Hex(K::Ellipse, {x, 60}, {46, 18}, "#1B1B1B"));
    l.push_back(Hex(K::Triangle, {176, 96}, {20, 14}, "#EF476F", 180));
    l.push_back(Hex(K::RoundedRectangle, {110, 214}, {120, 30}, "#8D99AE", 0, "#4A4E69", 3));
    l.push_back(Hex(K::Rectangle, {110, 194}, {40, 14}, "#4A4E69"));
    // The call gives only the fill and the text with its colour and size, so the coin's rim is set
    // on the shape afterwards, before the layer is put in the list.
    Layer coin = Labelled(K::Circle, {110, 150}, {54, 54}, "#FFC300", "$", "#B07D00", 34);
    coin.shape.outline = Color::Hex("#E09F3E");
    coin.shape.outlineWidth = 4;
    l.push_back(coin);
    l.push_back(Hex(K::Capsule, {110, 116}, {6, 16}, "#FFFFFF"));
    return tile_icon::Draw(Color::Hex("#CAF0F8"), l);
}

// Five coloured layers in a stack, with a needle run through the middle one.
SpritePtr PiercingNeedles() {
    std::vector<Layer> l;
    const char* layers[] = {"#F94144", "#F8961E", "#F9C74F", "#90BE6D", "#577590"};
    // Rows 34 high at steps of 38 leave gaps of 4. The third row, i = 2, is centred at 50 + 76 =
    // 126, the height that the frame, the needle and the arrow use. A new step or start value
    // means moving those as well.
    for (int i = 0; i < 5; ++i)
        l.push_back(
            Hex(K::RoundedRectangle, {128, 50 + i * 38.0f}, {120, 34}, layers[i], 0, "#FFFFFF", 2));
    // The fill is fully transparent, so only the white outline shows and the layer inside keeps
    // its colour.
    l.push_back(Hex(K::RoundedRectangle, {128, 126}, {128, 40}, "#00000000", 0, "#FFFFFF", 4));
    // The shaft ends at 90 + 75 = 165 and the tip starts at 163, so they join without a gap.
    l.push_back(Hex(K::Capsule, {90, 126}, {150, 8}, "#ADB5BD", 0, "#6C757D", 2));
    l.push_back(Hex(K::Triangle, {172, 126}, {10, 18}, "#6C757D", -90));
    l.push_back(Hex(K::Circle, {20, 126}, {18, 18}, "#6C757D"));
    // Turned by 90 this triangle points left, against the needle's tip, and so marks the layer to
    // hit.
    l.push_back(Hex(K::Triangle, {202, 126}, {18, 14}, "#EF476F", 90));
    return tile_icon::Draw(Color::Hex("#F1FAEE"), l);
}

// Shares its name with the game's class; the unnamed namespace keeps the function local. The water
// is 62 wide in a glass of 70 and is listed after it, so the white shows as a rim round it. At the
// bottom, the bar's pointer and its green zone share x 150, which shows a tap on the mark.
SpritePtr PourHuman() {
    return tile_icon::Draw(
        Color::Hex("#E0FBFC"),
        {Hex(K::Rectangle, {148, 88}, {70, 96}, "#FFFFFF", 0, "#98C1D9", 4),
         Hex(K::Rectangle, {148, 70}, {62, 56}, "#3D9BE9"),
         Hex(K::Capsule, {124, 140}, {10, 70}, "#3D9BE9"),
         Hex(K::RoundedRectangle, {90, 188}, {86, 54}, "#EE6C4D", 30, "#9E2A2B", 3),
         Hex(K::Triangle, {132, 206}, {26, 22}, "#EE6C4D", -60),
         Hex(K::Rectangle, {110, 20}, {180, 16}, "#FFFFFF", 0, "#3D5A80", 2),
         Hex(K::Rectangle, {150, 20}, {30, 16}, "#52B788"),
         Hex(K::Triangle, {150, 38}, {16, 14}, "#293241", 180)});
}

// The clippers stand to the right of a head whose top is at 165. The hairs start at 164, just
// inside that edge, so they seem to grow from it.
SpritePtr CutHair() {
    std::vector<Layer> l = {
        Hex(K::RoundedRectangle, {80, 40}, {120, 60}, "#4361EE"),
        Hex(K::Circle, {80, 110}, {110, 110}, kSkin, 0, kSkinLine, 3),
        Hex(K::Ellipse, {62, 112}, {10, 14}, "#3D2B1F"),
        Hex(K::Ellipse, {98, 112}, {10, 14}, "#3D2B1F"),
        Hex(K::Ellipse, {80, 84}, {24, 10}, "#C9184A"),
    };
    const float xs[] = {46, 62, 80, 98, 114};
    // The angle comes from the distance to the head's middle at x 80, which fans the hairs
    // outward: x 46 gives 20.4 degrees, x 80 gives 0 and x 114 gives -20.4. The middle hair has
    // its own colour to mark it as the one to cut.
    for (int i = 0; i < 5; ++i)
        l.push_back(Hex(K::Capsule, {xs[i], 186}, {12, 44}, i == 2 ? "#FFB703" : "#5E3023",
                        (xs[i] - 80) * -0.6f));
    l.push_back(Hex(K::RoundedRectangle, {176, 186}, {52, 90}, "#343A40", 0, "#000000", 2));
    // Four short bars down the clippers' left side, the side that faces the hair. They are listed
    // after the body, which would otherwise cover them.
    for (int i = 0; i < 4; ++i)
        l.push_back(Hex(K::Rectangle, {156, 160 + i * 16.0f}, {10, 6}, "#ADB5BD"));
    l.push_back(Hex(K::Circle, {184, 206}, {14, 14}, "#52B788"));
    return tile_icon::Draw(Color::Hex("#FFF3B0"), l);
}

// The white cut line is 70 tall on a piece of meat 62 high, so it shows a little at both ends, and
// its x of 110 halves the meat. The scale's plate lies at 54 to 62 with the meat resting just
// above it.
SpritePtr CutMeat() {
    return tile_icon::Draw(
        Color::Hex("#FDE2E4"),
        {Hex(K::RoundedRectangle, {110, 30}, {170, 40}, "#ADB5BD", 0, "#6C757D", 3),
         Labelled(K::RoundedRectangle, {110, 30}, {80, 24}, "#1B4332", "250g", "#95D5B2", 20),
         Hex(K::Rectangle, {110, 58}, {150, 8}, "#6C757D"),
         Hex(K::Ellipse, {110, 94}, {130, 62}, "#C9184A", 0, "#FFCCD5", 7),
         Hex(K::Ellipse, {90, 100}, {26, 16}, "#FF8FA3"),
         Hex(K::Rectangle, {110, 94}, {4, 70}, "#FFFFFF"),
         Hex(K::Rectangle, {150, 186}, {80, 52}, "#CED4DA", 0, "#6C757D", 3),
         Hex(K::Rectangle, {84, 196}, {52, 16}, "#7F4F24"),
         Hex(K::Triangle, {188, 186}, {16, 14}, "#EF476F", 90)});
}

// The burning wall is listed first, then the flame, then the water, so the jet shows in front of
// both.
SpritePtr Extinguishthefire() {
    std::vector<Layer> l;
    // Bricks of 30 by 26 at steps of 34 and 30 leave joints of 4 each way. Odd rows move right by
    // 17, half a step, so the upright joints do not line up from row to row.
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 3; ++col)
            l.push_back(Hex(K::Rectangle, {150 + col * 34.0f + (row % 2) * 17, 16 + row * 30.0f},
                            {30, 26}, "#BC4749", 0, "#6A040F", 2));
    // The ellipse reaches up to 182 and the triangle starts at 163. As they share a colour and
    // have no outline, they merge into one flame with a pointed tip.
    l.push_back(Hex(K::Ellipse, {168, 140}, {60, 84}, "#F77F00"));
    l.push_back(Hex(K::Triangle, {168, 186}, {44, 46}, "#F77F00"));
    l.push_back(Hex(K::Ellipse, {168, 130}, {34, 50}, "#FCBF49"));
    // The jet runs from 44 to 140: it starts inside the red body, listed later and so covering its
    // end, and just touches the flame's edge at 138.
    l.push_back(Hex(K::Capsule, {92, 134}, {96, 14}, "#8ECAE6"));
    l.push_back(Hex(K::Circle, {124, 134}, {18, 18}, "#BDE0FE"));
    l.push_back(Hex(K::Circle, {130, 150}, {12, 12}, "#BDE0FE"));
    l.push_back(Hex(K::RoundedRectangle, {34, 134}, {44, 30}, "#D62828", 0, "#6A040F", 2));
    l.push_back(Hex(K::Capsule, {14, 90}, {12, 70}, "#D62828"));
    return tile_icon::Draw(Color::Hex("#E9ECEF"), l);
}

// Two bars with swapped sizes on one centre make the cross in the screw's head. The bit's point
// reaches down to 93, just inside the screw's top at 96, so the two touch. The white capsules are
// upright shapes turned by 90; all three end at x 81, and the middle one, being longer, reaches
// further left.
SpritePtr DrillController() {
    return tile_icon::Draw(
        Color::Hex("#DDE5B6"),
        {Hex(K::Rectangle, {110, 40}, {220, 80}, "#DDA15E", 0, "#BC6C25", 3),
         Hex(K::Rectangle, {110, 62}, {220, 4}, "#BC6C25"),
         Hex(K::Circle, {110, 78}, {36, 36}, "#ADB5BD", 0, "#6C757D", 3),
         Hex(K::Rectangle, {110, 78}, {26, 5}, "#495057"),
         Hex(K::Rectangle, {110, 78}, {5, 26}, "#495057"),
         Hex(K::Rectangle, {110, 126}, {8, 40}, "#6C757D"),
         Hex(K::Triangle, {110, 100}, {10, 14}, "#6C757D", 180),
         Hex(K::RoundedRectangle, {110, 170}, {76, 52}, "#F77F00", 0, "#9C3D00", 3),
         Hex(K::RoundedRectangle, {138, 212}, {32, 60}, "#343A40", -10),
         Hex(K::Capsule, {70, 188}, {6, 22}, "#FFFFFF", 90),
         Hex(K::Capsule, {66, 170}, {6, 30}, "#FFFFFF", 90),
         Hex(K::Capsule, {70, 152}, {6, 22}, "#FFFFFF", 90)});
}
}  // namespace

// The picture is built anew on each call, so a caller that shows it repeatedly does well to keep
// the pointer. A new game needs its own case here: without one it falls to the default and gets a
// null picture, and the default also keeps the usual compiler warning about an unhandled enum
// value from showing.
SpritePtr TapTimingIcon(TypeMiniGame type) {
    switch (type) {
        case TypeMiniGame::Lv1:
            return CrewMatch();
        case TypeMiniGame::Lv2:
            return ThrowWord();
        case TypeMiniGame::Lv3:
            return KissPrincess();
        case TypeMiniGame::Lv4:
            return HandCatch();
        case TypeMiniGame::Lv5:
            return DropCandy();
        case TypeMiniGame::Lv6:
            return PlantingRadishes();
        case TypeMiniGame::Lv7:
            return HelpTheBoy();
        case TypeMiniGame::Lv62:
            return CutMeat62();
        case TypeMiniGame::Lv8:
            return TeddyBear();
        case TypeMiniGame::Lv9:
            return GiveCoinOnHole();
        case TypeMiniGame::Lv13:
            return PiercingNeedles();
        case TypeMiniGame::Lv14:
            return PourHuman();
        case TypeMiniGame::Lv15:
            return CutHair();
        case TypeMiniGame::Lv16:
            return CutMeat();
        case TypeMiniGame::Lv17:
            return Extinguishthefire();
        case TypeMiniGame::Lv18:
            return DrillController();
        default:
            return nullptr;
    }
}
