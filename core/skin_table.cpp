// SPDX-License-Identifier: MIT
#include "core/skin_table.h"

#include <array>
#include <map>

#include "core/stored_keys.h"

namespace ka {

namespace {

// Builds the look of every skin once, on first use, and answers questions about skins and faces
// from it. MakeLooks composes each skin from Base and small shape builders, Looks holds the
// resulting table, and AtlasIndex maps names such as "5_arm" to pointers into that table. Shapes
// are placed in fractions of their part, with zero at its middle and 0.5 at its edges. A
// BodyPart's number indexes both this suffix list and a skin's parts, so their orders must stay
// the same.
constexpr std::array<std::string_view, kBodyPartCount> kSuffix{
    "_head", "_body", "_body_1", "_arm", "_arm_1", "_femoral", "_femoral_1", "_hand", "_hand_1", "_foot", "_foot_1"};

// Indexed by skin id, so the order follows the numbered blocks in MakeLooks: entry 3, the helmet,
// belongs to the knight. A list that is too short still compiles and leaves empty names at the
// end.
constexpr std::array<std::string_view, kSkinCount> kCostume{"",
                                                            "mask",
                                                            "tricorn hat",
                                                            "helmet",
                                                            "antenna visor",
                                                            "wide-brim hat",
                                                            "horned helmet",
                                                            "pointed hat",
                                                            "kabuto and armour",
                                                            "hood",
                                                            "glass dome",
                                                            "skull",
                                                            "red nose and wig",
                                                            "toque"};

// Alpha defaults to opaque; the astronaut's dome passes 90 so the head shows through.
Color B(int r, int g, int b, int a = 255) { return Color::Bytes(r, g, b, a); }

// Like Round and Dot, gives a shape without an outline that stays with its part; wrap it in
// Outlined or Face to change that. The default order of 1 lies just in front of the part.
Deco Box(Vec2 off, Vec2 size, Color c, int order = 1) {
    return {DecoShape::Rect, off, size, c, order, {}, false, false};
}
Deco Round(Vec2 off, Vec2 size, Color c, int order = 1) {
    return {DecoShape::RoundedRect, off, size, c, order, {}, false, false};
}
// PartSize reads a circle's x size as its diameter both ways, so `d` is a fraction of the part's
// width even on a long limb.
Deco Dot(Vec2 off, float d, Color c, int order = 1) {
    return {DecoShape::Circle, off, {d, d}, c, order, {}, false, false};
}
// The offset is zero and the size one because the points alone carry the placement. Unlike the
// other builders it outlines by default, so small marks pass false.
Deco Poly(std::vector<Vec2> pts, Color c, int order = 1, bool outlined = true) {
    return {DecoShape::Polygon, {}, {1, 1}, c, order, std::move(pts), false, outlined};
}
// DressPart hangs such a shape under the gaze object whichever part it came from, which is why
// only head shapes are wrapped here.
Deco Face(Deco d) {
    d.onFace = true;
    return d;
}
Deco Outlined(Deco d) {
    d.outlined = true;
    return d;
}

// Stripes across a part: `n` bands of `c` over its height.
void Stripes(PartLook& look, int n, Color c, float width = 1.0f) {
    for (int i = 0; i < n; ++i) {
        // Centres each band in its own n-th of the height. For n = 3 the centres are -1/3, 0 and
        // 1/3 and each band is 1/6 high, so bands and the gaps between them are equal.
        const float y = -0.5f + (i + 0.5f) / n;
        look.decos.push_back(Box({0, y}, {width, 0.5f / n}, c));
    }
}

struct SkinLook {
    std::array<PartLook, kBodyPartCount> parts;
    // The single colour SkinKeyColor reports. Base presets it to the body colour, and each block
    // in MakeLooks then sets its own.
    Color key;
};

// Returns a reference so that callers can write into the table. The cast is not range checked.
PartLook& P(SkinLook& s, BodyPart p) { return s.parts[static_cast<int>(p)]; }

// Colours every limb pair alike; torso and head set apart afterwards.
SkinLook Base(Color head, Color body, Color arm, Color hand, Color thigh, Color shin) {
    // Mind the argument order: hand comes before thigh, whereas the part numbering puts thighs
    // before hands.
    SkinLook s;
    P(s, BodyPart::Head).color = head;
    P(s, BodyPart::Body).color = body;
    P(s, BodyPart::Body1).color = body;
    P(s, BodyPart::Arm).color = P(s, BodyPart::Arm1).color = arm;
    P(s, BodyPart::Hand).color = P(s, BodyPart::Hand1).color = hand;
    P(s, BodyPart::Femoral).color = P(s, BodyPart::Femoral1).color = thigh;
    P(s, BodyPart::Foot).color = P(s, BodyPart::Foot1).color = shin;
    s.key = body;
    return s;
}

// Each block first assigns a whole entry from Base and then adds shapes to it. Shapes added before
// that assignment would be lost.
std::array<SkinLook, kSkinCount> MakeLooks() {
    std::array<SkinLook, kSkinCount> t;
    const Color w = Color::White();
    // 0 Classic: plain white, tinted by the side in the fight.
    t[0] = Base(w, w, w, w, w, w);
    // Replaces the white that Base took from the body, since SkinKeyColor reports this value
    // without the side's tint.
    t[0].key = B(200, 200, 200);

    // 1 Ninja: black cloth, a red sash, a mask with an eye slit and headband tails.
    {
        // The assignment yields the table entry itself, so `s` refers to it and not to a copy.
        SkinLook& s = t[1] =
            Base(B(38, 38, 46), B(38, 38, 46), B(38, 38, 46), B(30, 30, 36), B(38, 38, 46), B(30, 30, 36));
        // A width of 1.02 lets the sash reach just past both edges of the torso, so no cloth shows
        // beside it.
        P(s, BodyPart::Body1).decos.push_back(Box({0, 0.38f}, {1.02f, 0.16f}, B(200, 30, 40)));
        auto& h = P(s, BodyPart::Head).decos;
        // Order 1 keeps the slit beneath the eyes, which FaceDecos draws at 2 and 3.
        h.push_back(Face(Round({0.12f, 0.08f}, {0.78f, 0.22f}, B(235, 196, 160), 1)));
        h.push_back(Box({0, 0.27f}, {1.0f, 0.1f}, B(200, 30, 40), 2));
        // Behind the head and not wrapped in Face, so the tails stay on their side when the gaze
        // turns.
        h.push_back(Poly({{-0.45f, 0.3f}, {-0.85f, 0.45f}, {-0.8f, 0.3f}, {-0.45f, 0.22f}}, B(200, 30, 40), -1));
        t[1].key = B(200, 30, 40);
    }
    // 2 Pirate: striped shirt, dark trousers, tricorn hat and eye patch.
    {
        SkinLook& s = t[2] =
            Base(B(240, 200, 165), w, B(240, 240, 240), B(240, 200, 165), B(50, 50, 70), B(40, 30, 25));
        Stripes(P(s, BodyPart::Body), 3, B(200, 30, 40));
        Stripes(P(s, BodyPart::Body1), 3, B(200, 30, 40));
        Stripes(P(s, BodyPart::Arm), 3, B(200, 30, 40));
        Stripes(P(s, BodyPart::Arm1), 3, B(200, 30, 40));
        auto& h = P(s, BodyPart::Head).decos;
        h.push_back(
            Poly({{-0.75f, 0.25f}, {0.75f, 0.25f}, {0.45f, 0.55f}, {0.0f, 0.8f}, {-0.45f, 0.55f}}, B(30, 25, 25), 2));
        h.push_back(Dot({0, 0.55f}, 0.16f, B(240, 240, 240), 3));
        // The patch and its strap turn with the gaze, while the hat above stays put.
        h.push_back(Face(Dot({0.22f, 0.06f}, 0.2f, B(20, 20, 20), 3)));
        h.push_back(Face(Box({0.0f, 0.14f}, {1.0f, 0.04f}, B(20, 20, 20), 3)));
        s.key = B(200, 30, 40);
    }
    // 3 Knight: steel armour with a chest plate, a helmet with a visor slit, a red plume.
    {
        const Color steel = B(170, 176, 188), dark = B(110, 116, 128);
        SkinLook& s = t[3] = Base(steel, steel, steel, dark, steel, dark);
        // The outline sets the plate off from steel of nearly the same colour.
        P(s, BodyPart::Body).decos.push_back(Outlined(Round({0, 0.05f}, {0.7f, 0.7f}, B(205, 210, 220))));
        P(s, BodyPart::Body).decos.push_back(Box({0, 0.05f}, {0.08f, 0.6f}, dark, 2));
        for (BodyPart p : {BodyPart::Femoral, BodyPart::Femoral1, BodyPart::Arm, BodyPart::Arm1})
            P(s, p).decos.push_back(Dot({0, -0.3f}, 0.8f, B(205, 210, 220)));
        auto& h = P(s, BodyPart::Head).decos;
        h.push_back(Face(Box({0.2f, 0.06f}, {0.7f, 0.1f}, B(25, 25, 30), 2)));
        h.push_back(Poly({{-0.1f, 0.45f}, {0.15f, 0.5f}, {0.0f, 0.85f}, {-0.35f, 0.75f}}, B(200, 30, 40), -1));
        s.key = steel;
    }
    // 4 Robot: panelled blue metal, a visor and an antenna with a light.
    {
        const Color metal = B(110, 135, 165), panel = B(80, 100, 125);
        SkinLook& s = t[4] = Base(metal, metal, metal, panel, metal, panel);
        P(s, BodyPart::Body).decos.push_back(Box({-0.15f, 0.1f}, {0.3f, 0.3f}, panel));
        P(s, BodyPart::Body).decos.push_back(Dot({0.18f, 0.12f}, 0.18f, B(250, 80, 60), 2));
        P(s, BodyPart::Body).decos.push_back(Dot({0.18f, -0.2f}, 0.18f, B(80, 230, 120), 2));
        P(s, BodyPart::Body1).decos.push_back(Box({0, 0}, {1.0f, 0.12f}, panel));
        auto& h = P(s, BodyPart::Head).decos;
        h.push_back(Face(Round({0.15f, 0.05f}, {0.8f, 0.28f}, B(40, 230, 255), 2)));
        // The rod spans 0.47 to 0.77, so its foot is hidden behind the head, whose top is at 0.5.
        // The light starts at 0.71 and covers the rod's tip.
        h.push_back(Box({0, 0.62f}, {0.06f, 0.3f}, panel, -1));
        h.push_back(Dot({0, 0.8f}, 0.18f, B(250, 80, 60), 2));
        s.key = metal;
    }
    // 5 Cowboy: brown vest over a checked shirt, jeans, a wide-brim hat.
    {
        SkinLook& s = t[5] =
            Base(B(235, 190, 150), B(220, 120, 60), B(220, 120, 60), B(235, 190, 150), B(60, 90, 150), B(90, 60, 35));
        // The two vest halves cover 0.125 to 0.475 on either side of the middle, leaving a strip
        // of shirt 0.25 wide between them.
        P(s, BodyPart::Body).decos.push_back(Box({-0.3f, 0}, {0.35f, 1.0f}, B(120, 75, 40)));
        P(s, BodyPart::Body).decos.push_back(Box({0.3f, 0}, {0.35f, 1.0f}, B(120, 75, 40)));
        P(s, BodyPart::Body1).decos.push_back(Box({0, 0.3f}, {1.02f, 0.14f}, B(70, 45, 25)));
        P(s, BodyPart::Body1).decos.push_back(Box({0, 0.3f}, {0.2f, 0.16f}, B(230, 200, 60), 2));
        auto& h = P(s, BodyPart::Head).decos;
        h.push_back(Round({0, 0.35f}, {1.6f, 0.14f}, B(140, 90, 45), 2));
        h.push_back(Round({0, 0.55f}, {0.8f, 0.4f}, B(140, 90, 45), 2));
        // The band spans 0.395 to 0.465 and covers the line where the brim, ending at 0.42, meets
        // the crown; order 3 puts it over both.
        h.push_back(Box({0, 0.43f}, {0.82f, 0.07f}, B(70, 45, 25), 3));
        s.key = B(140, 90, 45);
    }
    // 6 Viking: fur and leather, a horned helmet, a fur cape behind the back.
    {
        SkinLook& s = t[6] =
            Base(B(235, 190, 150), B(120, 85, 55), B(235, 190, 150), B(235, 190, 150), B(90, 70, 50), B(70, 50, 35));
        // Larger than the torso and far behind it, so only the rim of the cape shows around the
        // body.
        P(s, BodyPart::Body).decos.push_back(Round({-0.1f, -0.25f}, {1.3f, 1.4f}, B(150, 110, 70), -3));
        P(s, BodyPart::Body).decos.push_back(Box({0, 0.4f}, {1.05f, 0.22f}, B(200, 190, 170)));
        auto& h = P(s, BodyPart::Head).decos;
        h.push_back(Round({0, 0.3f}, {1.02f, 0.45f}, B(150, 155, 165), 2));
        h.push_back(Poly({{-0.4f, 0.3f}, {-0.9f, 0.55f}, {-0.75f, 0.95f}, {-0.55f, 0.5f}}, B(245, 235, 200), 1));
        h.push_back(Poly({{0.4f, 0.3f}, {0.9f, 0.55f}, {0.75f, 0.95f}, {0.55f, 0.5f}}, B(245, 235, 200), 1));
        h.push_back(Face(Poly({{0.0f, -0.15f}, {0.5f, -0.15f}, {0.3f, -0.65f}, {0.0f, -0.55f}}, B(200, 110, 40), 2)));
        s.key = B(150, 110, 70);
    }
    // 7 Wizard: a starry purple robe and a tall pointed hat.
    {
        const Color robe = B(95, 55, 170), star = B(255, 220, 60);
        SkinLook& s = t[7] = Base(B(235, 200, 170), robe, robe, B(235, 200, 170), robe, robe);
        for (BodyPart p : {BodyPart::Body, BodyPart::Body1, BodyPart::Femoral, BodyPart::Femoral1}) {
            P(s, p).decos.push_back(Dot({-0.2f, 0.2f}, 0.22f, star));
            P(s, p).decos.push_back(Dot({0.22f, -0.22f}, 0.16f, star));
        }
        auto& h = P(s, BodyPart::Head).decos;
        h.push_back(Round({0, 0.35f}, {1.5f, 0.14f}, robe, 2));
        // Points may lie well outside the part: the tip at 1.35 stands 0.85 of a head above the
        // head's top edge.
        h.push_back(Poly({{-0.45f, 0.35f}, {0.45f, 0.35f}, {-0.2f, 1.35f}}, robe, 2));
        h.push_back(Dot({0.0f, 0.65f}, 0.16f, star, 3));
        h.push_back(Face(Poly({{0.0f, -0.2f}, {0.45f, -0.2f}, {0.15f, -0.85f}}, B(235, 235, 240), 2)));
        s.key = robe;
    }
    // 8 Samurai: red lacquered plates with gold bands, a kabuto with a gold crest.
    {
        const Color red = B(170, 30, 35), gold = B(235, 190, 60);
        SkinLook& s = t[8] = Base(B(235, 195, 160), red, red, B(40, 30, 30), B(40, 30, 30), red);
        Stripes(P(s, BodyPart::Body), 3, gold);
        Stripes(P(s, BodyPart::Body1), 2, gold);
        // At 1.8 times the arm's width, each shoulder plate overhangs the arm by 0.4 of that width
        // on both sides.
        for (BodyPart p : {BodyPart::Arm, BodyPart::Arm1})
            P(s, p).decos.push_back(Outlined(Box({0, 0.3f}, {1.8f, 0.35f}, red)));
        auto& h = P(s, BodyPart::Head).decos;
        h.push_back(Round({0, 0.35f}, {1.15f, 0.4f}, B(40, 30, 30), 2));
        h.push_back(Poly({{0.0f, 0.45f}, {-0.5f, 0.95f}, {-0.1f, 0.6f}, {0.1f, 0.6f}, {0.5f, 0.95f}}, gold, 3));
        s.key = red;
    }
    // 9 Ghost: a dark sheet with a hood and a ragged hem (white outline).
    {
        const Color sheet = B(70, 80, 120);
        SkinLook& s = t[9] = Base(sheet, sheet, sheet, sheet, sheet, sheet);
        // The hem has the sheet's own colour, so where it overlaps the torso only its outline
        // tells them apart. The points at -0.5 and below form the ragged edge.
        P(s, BodyPart::Body1)
            .decos.push_back(Poly({{-0.6f, 0.1f},
                                   {0.6f, 0.1f},
                                   {0.6f, -0.7f},
                                   {0.3f, -0.5f},
                                   {0.0f, -0.75f},
                                   {-0.3f, -0.5f},
                                   {-0.6f, -0.7f}},
                                  sheet, 1));
        auto& h = P(s, BodyPart::Head).decos;
        h.push_back(
            Poly({{-0.6f, -0.4f}, {-0.6f, 0.3f}, {0.0f, 0.75f}, {0.6f, 0.3f}, {0.6f, -0.4f}}, B(55, 62, 95), -1));
        h.push_back(Face(Round({0.15f, 0.0f}, {0.75f, 0.6f}, B(20, 20, 30), 1)));
        s.key = sheet;
    }
    // 10 Astronaut: a dark suit with orange bands and a glass dome (white outline).
    {
        const Color suit = B(45, 52, 75), band = B(250, 140, 40);
        SkinLook& s = t[10] = Base(B(235, 195, 160), suit, suit, B(200, 205, 215), suit, B(200, 205, 215));
        P(s, BodyPart::Body).decos.push_back(Box({0, 0.15f}, {1.02f, 0.15f}, band));
        P(s, BodyPart::Body).decos.push_back(Round({0.0f, -0.15f}, {0.45f, 0.3f}, B(200, 205, 215)));
        for (BodyPart p : {BodyPart::Arm, BodyPart::Arm1, BodyPart::Femoral, BodyPart::Femoral1})
            P(s, p).decos.push_back(Box({0, 0.1f}, {1.02f, 0.12f}, band));
        auto& h = P(s, BodyPart::Head).decos;
        // Order 3 lays the translucent dome over the head, and the highlight goes one higher to
        // sit on the glass.
        h.push_back(Outlined(Dot({0, 0}, 1.45f, B(150, 210, 255, 90), 3)));
        h.push_back(Dot({-0.3f, 0.35f}, 0.18f, B(255, 255, 255, 170), 4));
        s.key = band;
    }
    // 11 Skeleton: black with white bones, ribs and a skull (white outline).
    {
        const Color black = B(22, 22, 26), bone = B(240, 240, 230);
        SkinLook& s = t[11] = Base(bone, black, black, black, black, black);
        // A width of 0.8 leaves black at both ends of the ribs; the narrow box that follows joins
        // them as a spine.
        Stripes(P(s, BodyPart::Body), 4, bone, 0.8f);
        P(s, BodyPart::Body).decos.push_back(Box({0, 0}, {0.12f, 1.0f}, bone));
        P(s, BodyPart::Body1).decos.push_back(Box({0, 0}, {0.12f, 1.0f}, bone));
        P(s, BodyPart::Body1).decos.push_back(Round({0, -0.3f}, {0.8f, 0.25f}, bone));
        for (BodyPart p : {BodyPart::Arm, BodyPart::Arm1, BodyPart::Hand, BodyPart::Hand1, BodyPart::Femoral,
                           BodyPart::Femoral1, BodyPart::Foot, BodyPart::Foot1})
            P(s, p).decos.push_back(Round({0, 0}, {0.35f, 0.85f}, bone));
        auto& h = P(s, BodyPart::Head).decos;
        h.push_back(Face(Dot({0.05f, 0.08f}, 0.26f, black, 2)));
        h.push_back(Face(Dot({0.38f, 0.08f}, 0.26f, black, 2)));
        // Passes false because this skin's outline is white and would put a rim around the dark
        // nose hole.
        h.push_back(Face(Poly({{0.22f, -0.08f}, {0.3f, -0.2f}, {0.14f, -0.2f}}, black, 2, false)));
        h.push_back(Face(Box({0.2f, -0.36f}, {0.5f, 0.06f}, black, 2)));
        s.key = bone;
    }
    // 12 Clown: polka dots, baggy colours, a red nose and a rainbow wig.
    {
        SkinLook& s = t[12] = Base(w, B(250, 210, 40), B(60, 120, 230), w, B(230, 50, 60), B(60, 120, 230));
        for (BodyPart p : {BodyPart::Body, BodyPart::Body1}) {
            P(s, p).decos.push_back(Dot({-0.2f, 0.2f}, 0.28f, B(230, 50, 60)));
            P(s, p).decos.push_back(Dot({0.2f, -0.2f}, 0.28f, B(60, 120, 230)));
        }
        auto& h = P(s, BodyPart::Head).decos;
        // The wig's three circles lie behind the head. Those centred at 0.5 to either side show
        // about half of themselves.
        h.push_back(Dot({-0.5f, 0.25f}, 0.5f, B(250, 120, 30), -1));
        h.push_back(Dot({0.5f, 0.25f}, 0.5f, B(80, 200, 90), -1));
        h.push_back(Dot({0.0f, 0.48f}, 0.5f, B(230, 50, 60), -1));
        // Face and Outlined each set one flag, so they can be nested in either order.
        h.push_back(Face(Outlined(Dot({0.48f, -0.05f}, 0.26f, B(235, 30, 40), 3))));
        s.key = B(250, 210, 40);
    }
    // 13 Chef: whites with black buttons, a neckerchief and a tall toque.
    {
        const Color white = B(245, 245, 245);
        SkinLook& s = t[13] = Base(B(240, 200, 165), white, white, B(240, 200, 165), B(60, 60, 65), B(30, 30, 35));
        for (float y : {0.2f, -0.1f, -0.38f})
            P(s, BodyPart::Body).decos.push_back(Dot({0.15f, y}, 0.12f, B(30, 30, 35)));
        P(s, BodyPart::Body).decos.push_back(Poly({{-0.35f, 0.5f}, {0.35f, 0.5f}, {0.0f, 0.2f}}, B(220, 40, 50), 2));
        auto& h = P(s, BodyPart::Head).decos;
        h.push_back(Outlined(Round({0, 0.62f}, {0.75f, 0.7f}, white, 2)));
        h.push_back(Outlined(Dot({-0.25f, 0.95f}, 0.45f, white, 2)));
        h.push_back(Outlined(Dot({0.25f, 0.95f}, 0.45f, white, 2)));
        h.push_back(Outlined(Dot({0.0f, 1.05f}, 0.5f, white, 2)));
        // Order 3 lays the band over the lower end of the hat.
        h.push_back(Round({0, 0.35f}, {0.8f, 0.14f}, white, 3));
        s.key = B(90, 90, 95);
    }
    return t;
}

// The static is filled on the first call and never changes afterwards, which keeps the pointers
// held by AtlasIndex valid.
const std::array<SkinLook, kSkinCount>& Looks() {
    static const auto looks = MakeLooks();
    return looks;
}

// The transparent comparator lets SkinAtlas search with a string_view without building a string.
// With 14 skins of 11 parts the map holds 154 names.
const std::map<std::string, const PartLook*, std::less<>>& AtlasIndex() {
    static const auto index = [] {
        std::map<std::string, const PartLook*, std::less<>> m;
        for (int id = 0; id < kSkinCount; ++id)
            for (int p = 0; p < kBodyPartCount; ++p) m[AtlasName(id, static_cast<BodyPart>(p))] = &Looks()[id].parts[p];
        return m;
    }();
    return index;
}

}  // namespace

std::string_view PartSuffix(BodyPart part) { return kSuffix[static_cast<int>(part)]; }

// The id is not checked: -1 gives "-1_head", a name the index does not hold, so SkinAtlas answers
// null for it.
std::string AtlasName(int skinId, BodyPart part) { return std::to_string(skinId) + std::string(PartSuffix(part)); }

// Returns null for an unknown name, which callers must check. The pointer belongs to the static
// table and must not be freed.
const PartLook* SkinAtlas(std::string_view name) {
    const auto& m = AtlasIndex();
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second;
}

std::string_view CostumeOf(int skinId) {
    return skinId >= 0 && skinId < kSkinCount ? kCostume[skinId] : std::string_view{};
}

// Skins 9 to 11 are mostly dark, so they get a white outline in place of the near-black one.
Color SkinOutline(int skinId) { return skinId >= 9 && skinId <= 11 ? Color::White() : Color::Bytes(20, 22, 30); }

// Only skin 0 takes the side's colour. DressPart multiplies by this tint, so white leaves the
// other skins as they are.
Color SkinTint(int skinId, bool isB) {
    if (skinId != 0) return Color::White();
    return isB ? Color::Bytes(40, 150, 255) : Color::Bytes(245, 70, 70);  // the fight's side colours
}

// Skin 0 has one name for each side; the others are padded to two digits, so 7 gives "Char_07" and
// 12 gives "Char_12".
std::string SkeletalSkinName(int skinId, bool isB) {
    if (skinId == 0) return isB ? "Char_100" : "Char_101";
    if (skinId < 0 || skinId >= kSkinCount) return {};
    return std::string(skinId < 10 ? "Char_0" : "Char_") + std::to_string(skinId);
}

// Tries both sides' names, so "Char_100" and "Char_101" both lead to skin 0. Returns -1 when
// nothing matches.
int SkinIdOfSkeletalName(std::string_view name) {
    for (int id = 0; id < kSkinCount; ++id)
        if (SkeletalSkinName(id, true) == name || SkeletalSkinName(id, false) == name) return id;
    return -1;
}

// An id out of range gives a neutral grey and never reaches the table.
Color SkinKeyColor(int skinId) {
    if (skinId < 0 || skinId >= kSkinCount) return Color::Bytes(128, 128, 128);
    return Looks()[skinId].key;
}

// The remainder by six picks the eyes and the quotient the mouth: face 8 has eyes 2 and mouth 1,
// big round eyes over a straight line.
std::vector<Deco> FaceDecos(int face) {
    // The remainder of a negative number is negative in C++, hence the second step: -1 % 30 is -1,
    // and adding 30 gives 29.
    face = ((face % kFaceCount) + kFaceCount) % kFaceCount;
    const Color ink = Color::Bytes(20, 22, 30), white = Color::White();
    std::vector<Deco> out;
    // Six kinds of eyes times five kinds of mouth and extras.
    const int eyes = face % 6, mouth = face / 6;
    // Both eyes sit right of the middle because the face is drawn looking right; the gaze object
    // mirrors it for the other way.
    const Vec2 e1{0.14f, 0.12f}, e2{0.4f, 0.12f};
    switch (eyes) {
        case 0:
            out.push_back(Dot(e2, 0.2f, ink, 2));
            break;  // the classic single dot
        case 1:
            out.push_back(Dot(e1, 0.16f, ink, 2));
            out.push_back(Dot(e2, 0.16f, ink, 2));
            break;
        case 2:  // big round eyes
            for (Vec2 e : {e1, e2}) {
                out.push_back(Dot(e, 0.26f, white, 2));
                // The pupil is shifted 0.04 toward the side the face looks to, and drawn one order
                // above the white.
                out.push_back(Dot(e + Vec2{0.04f, 0}, 0.12f, ink, 3));
            }
            break;
        case 3:  // angry brows
            out.push_back(Dot(e1, 0.14f, ink, 2));
            out.push_back(Dot(e2, 0.14f, ink, 2));
            out.push_back(Poly({{0.02f, 0.3f}, {0.26f, 0.22f}, {0.26f, 0.27f}, {0.02f, 0.36f}}, ink, 3, false));
            out.push_back(Poly({{0.3f, 0.22f}, {0.54f, 0.3f}, {0.54f, 0.36f}, {0.3f, 0.27f}}, ink, 3, false));
            break;
        case 4:  // sunglasses
            out.push_back(Round(e1, {0.24f, 0.16f}, ink, 2));
            out.push_back(Round(e2, {0.24f, 0.16f}, ink, 2));
            out.push_back(Box({0.27f, 0.16f}, {0.5f, 0.04f}, ink, 2));
            break;
        // Only 5 arrives here, since the remainder lies in 0..5.
        default:  // sleepy lines
            out.push_back(Box(e1, {0.18f, 0.05f}, ink, 2));
            out.push_back(Box(e2, {0.18f, 0.05f}, ink, 2));
            break;
    }
    switch (mouth) {
        case 0:
            break;  // none: the plain look
        case 1:
            out.push_back(Round({0.27f, -0.22f}, {0.26f, 0.06f}, ink, 2));
            break;
        case 2:  // a grin
            // The outline keeps the white grin visible on a pale head.
            out.push_back(Poly({{0.1f, -0.16f}, {0.46f, -0.16f}, {0.28f, -0.34f}}, white, 2, true));
            break;
        case 3:  // a moustache
            out.push_back(Poly({{0.05f, -0.2f}, {0.28f, -0.12f}, {0.5f, -0.2f}, {0.28f, -0.2f}},
                               Color::Bytes(90, 55, 30), 2, false));
            break;
        // Only 4 arrives here, for faces 24 to 29.
        default:  // a beard
            out.push_back(Poly({{-0.1f, -0.15f}, {0.5f, -0.15f}, {0.3f, -0.55f}, {0.0f, -0.45f}},
                               Color::Bytes(110, 70, 40), 2, false));
            break;
    }
    // Marked in one pass, so the shapes above need no Face wrapper.
    for (Deco& d : out) d.onFace = true;
    return out;
}

// Skin 0 is owned without reading the store; for the others any stored value but 1 counts as not
// owned.
bool IsSkinOwned(int skinId) { return skinId == 0 || keys::LockSkin.Get(skinId) == 1; }

// Faces 0 to 9 come free; the others wait for a video each.
bool IsFaceLocked(int face) { return face >= 10 && face < kFaceCount && keys::UnlockFace.Get(face) != 1; }

}  // namespace ka
