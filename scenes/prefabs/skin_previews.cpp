// SPDX-License-Identifier: MIT
#include "scenes/prefabs/skin_previews.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "core/skin_table.h"
#include "core/weapon_choose.h"
#include "menus/hero_form.h"
#include "menus/player_menu.h"
#include "menus/skeleton_animation.h"
#include "menus/skin_icon.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "scenes/prefabs/fighter_tuning.h"
#include "scenes/prefabs/ui_kit.h"
#include "scenes/prefabs/weapon_cards.h"
#include "text/string_resource_manager.h"

namespace ka {

namespace {

using namespace fighter_tuning;

// Builds the fighter previews and skin cards that a player picks a look from, and the form for the
// hero's name. One bone table describes the skeleton: BuildPreviewFigure turns its rows into
// joints, drawn parts and rig bones, while FigureJoint composes the same rows into positions,
// which is how the weapons line up with the hand. BuildPreview adds a PlayerMenu to such a figure
// and, given a canvas, a portrait and an unlock button. BuildSkinCards takes the PlayerMenu
// pointers its cards work on, so build the previews first.
struct BoneLayout {
    const char* name;
    int parent;  // index into the table, -1 the root
    BodyPart part;
    Vec2 at;  // joint, in the parent's frame
    float angle;
    Vec2 centre;  // part centre from the joint
    Vec2 size;
    SpriteShape shape;
    int order;
};

// The length of a straight leg, which puts the soles at about y = 0, the figure's origin.
const float kHipY = kShin.y + kThigh.y;

// Parent numbers are row positions: hand_1 hangs from row 3, hand from 5, foot from 7, foot_1 from
// 9. Inserting or moving a row means renumbering them, and a parent must stay above its children.
// Torso parts extend up from their joint and limbs down, hence the signs of the centres. The last
// column layers the figure: back arm and one leg at 1, torso 2, other leg 3, head 4, front arm 5.
const BoneLayout kBones[] = {
    {"hip", -1, BodyPart::Body1, {0, kHipY}, 0, {0, kBody2.y * 0.5f}, kBody2, SpriteShape::RoundedRect, 2},
    {"body", 0, BodyPart::Body, {0, kBody2.y}, 0, {0, kBody.y * 0.5f}, kBody, SpriteShape::RoundedRect, 2},
    {"head",
     1,
     BodyPart::Head,
     {0, kBody.y},
     0,
     {0, kHeadRadius},
     {kHeadRadius * 2, kHeadRadius * 2},
     SpriteShape::Circle,
     4},
    {"arm_1",
     1,
     BodyPart::Arm1,
     {-kShoulderOffset, kBody.y - 0.05f},
     -12,
     {0, -kArm.y * 0.5f},
     kArm,
     SpriteShape::Capsule,
     1},
    {"hand_1", 3, BodyPart::Hand1, {0, -kArm.y}, 10, {0, -kHand.y * 0.5f}, kHand, SpriteShape::Capsule, 1},
    {"arm",
     1,
     BodyPart::Arm,
     {kShoulderOffset, kBody.y - 0.05f},
     0,
     {0, -kArm.y * 0.5f},
     kArm,
     SpriteShape::Capsule,
     5},
    {"hand", 5, BodyPart::Hand, {0, -kArm.y}, 0, {0, -kHand.y * 0.5f}, kHand, SpriteShape::Capsule, 5},
    {"femoral", 0, BodyPart::Femoral, {-kLegSpread, 0}, -5, {0, -kThigh.y * 0.5f}, kThigh, SpriteShape::Capsule, 1},
    {"foot", 7, BodyPart::Foot, {0, -kThigh.y}, 3, {0, -kShin.y * 0.5f}, kShin, SpriteShape::Capsule, 1},
    {"femoral_1", 0, BodyPart::Femoral1, {kLegSpread, 0}, 5, {0, -kThigh.y * 0.5f}, kThigh, SpriteShape::Capsule, 3},
    {"foot_1", 9, BodyPart::Foot1, {0, -kThigh.y}, -3, {0, -kShin.y * 0.5f}, kShin, SpriteShape::Capsule, 3},
};

std::vector<RigAnimation> IdleAnimations() {
    // Idle_01 breathes slowly; Idle_02 bounces on its toes, guard up. The front arm, which
    // holds the weapon, swings least.
    RigAnimation calm{"Idle_01",
                      2.4f,
                      {{"hip", 0, 0, 0.025f},
                       {"body", 2.5f, 0.1f},
                       {"head", 4, 0.3f},
                       {"arm", 6, 0.2f},
                       {"arm_1", 5, 0.7f},
                       {"hand", 5, 0.4f},
                       {"hand_1", 6, 0.9f}}};
    // The strings are bone names from kBones, so a renamed row must be renamed here too. Unlike
    // Idle_01, this one also moves the legs.
    RigAnimation ready{"Idle_02",
                       0.8f,
                       {{"hip", 0, 0, 0.05f},
                        {"body", 3, 0.25f},
                        {"head", 5, 0.5f},
                        {"arm", 7, 0.1f},
                        {"arm_1", 10, 0.6f},
                        {"hand", 6, 0.35f},
                        {"hand_1", 12, 0.85f},
                        {"femoral", 6, 0},
                        {"femoral_1", 6, 0.5f},
                        {"foot", 6, 0.5f},
                        {"foot_1", 6, 0}}};
    return {calm, ready};
}

// Pads to two digits to form a text key: "skin_" with 7 gives "skin_07", with 13 "skin_13".
std::string TwoDigits(const char* prefix, int id) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%02d", prefix, id);
    return buf;
}

}  // namespace

PreviewFigure BuildPreviewFigure(World& w, GameObject* parent, Vec2 feet, bool isB) {
    PreviewFigure out;
    GameObject* root = w.CreateObject(isB ? "Preview Blue" : "Preview Red", parent);
    out.root = root;
    root->transform().SetPosition(feet);
    // The right preview faces the left one.
    root->transform().SetLocalScale({isB ? 1.0f : -1.0f, 1.0f});
    GameObject* rigObj = w.CreateObject("Skeleton", root);
    auto* rig = rigObj->AddComponent<SkeletonAnimation>();
    out.rig = rig;
    rig->isB = isB;
    rig->animations = IdleAnimations();
    for (const BoneLayout& s : kBones) {
        // Works because bones are pushed in table order, so a row's parent number is also its
        // index in the rig's list.
        GameObject* up = s.parent < 0 ? rigObj : rig->bones[static_cast<std::size_t>(s.parent)].object;
        GameObject* joint = w.CreateObject(s.name, up);
        GameObject* lookObj = w.CreateObject("Look", joint);
        // The drawn part is a child of the joint, shifted to its own centre, so it swings around
        // the joint when the joint turns.
        lookObj->transform().SetLocalPosition(s.centre);
        auto* look = lookObj->AddComponent<SpriteRenderer>();
        look->shape = s.shape;
        look->size = s.size;
        look->cornerRadius = kTorsoCorner;
        look->outlineWidth = kOutlineWidth;
        look->sortingOrder = s.order;
        rig->bones.push_back({s.name, joint, look, s.part, s.at, s.angle});
        if (s.part == BodyPart::Head) {
            rig->face = w.CreateObject("Face", lookObj);
            rig->face->transform().SetLocalPosition({0.0f, 0.02f});
            // Face 0: the plain eye the ragdoll has.
            auto* eye = rig->face->AddComponent<SpriteRenderer>();
            eye->shape = SpriteShape::Circle;
            eye->size = {0.13f, 0.13f};
            eye->offset = {0.14f, 0.07f};
            eye->color = kOutline;
            eye->sortingOrder = 6;
        }
    }
    // The joints got no position or angle of their own in the loop; those were only stored in the
    // rig's bones.
    rig->SetToSetupPose();

    // Weapons in the front hand, drawn from the weapons' own looks in the figure's frame
    // (the rig matches the ragdoll's rest pose, feet at the origin); they hang from the
    // hand's joint so that they follow it through the idle (the front arm hangs straight
    // in the set-up pose: a shift takes the figure's frame to the hand's).
    const Bone* hand = rig->FindBone("hand");
    GameObject* holder = hand ? hand->object : root;
    // The chain hip, body, arm, hand has only zero angles, so this is x = kShoulderOffset and y =
    // kHipY + kBody2.y + kBody.y - 0.05 - kArm.y. With a tilt in any of those rows, the plain
    // shift below would no longer line the weapon up.
    const Vec2 handAt = FigureJoint("hand");
    // Ids start at 1, so weapon `id` sits at index id - 1 of its list. Only the list of the
    // figure's own side is filled; the other stays empty.
    for (int id = 1; id <= kWeaponCount; ++id) {
        GameObject* wo = w.CreateObject("Weapon " + std::to_string(id), holder);
        wo->transform().SetLocalPosition(hand ? handAt * -1.0f : Vec2{});
        for (const IconShape& s : WeaponIconShapes(id)) {
            auto* r = w.CreateObject("Shape", wo)->AddComponent<SpriteRenderer>();
            r->shape = SpriteShape::Polygon;
            r->points = s.points;
            r->color = s.color;
            r->sortingOrder = 6;
        }
        if (isB)
            out.blue.push_back(wo->AddComponent<ArmeBleu>());
        else
            out.red.push_back(wo->AddComponent<ArmeRouge>());
        if (isB)
            out.blue.back()->num = id;
        else
            out.red.back()->num = id;
        wo->SetActive(false);
    }
    return out;
}

// Returns the joint in the figure's own unmirrored frame, feet at the origin. An unknown name
// gives {0, 0}, which a caller can't tell from a joint at the origin.
Vec2 FigureJoint(std::string_view bone) {
    // Every joint of the set-up pose composed from the root; the table lists parents first.
    struct Pose {
        Vec2 at;
        float angle;
    };
    Pose poses[std::size(kBones)];
    for (std::size_t i = 0; i < std::size(kBones); ++i) {
        const BoneLayout& b = kBones[i];
        Pose up = b.parent < 0 ? Pose{{}, 0.0f} : poses[static_cast<std::size_t>(b.parent)];
        // The offset turns by the parent's total angle, then the bone adds its own. For foot the
        // offset turns by -5, the thigh's angle, and the total becomes -5 + 3 = -2.
        poses[i] = {up.at + Vec2::Rotate(b.at, up.angle), up.angle + b.angle};
        if (bone == b.name) return poses[i].at;
    }
    return {};
}

// With a null canvas only the figure and its PlayerMenu are made, with no portrait or unlock
// button. The two sides start on different characters, 0 for blue and 1 for red.
PlayerMenu* BuildPreview(World& w, GameObject* parent, GameObject* canvas, Vec2 feet, Vec2 uiAt, bool isB) {
    PreviewFigure figure = BuildPreviewFigure(w, parent, feet, isB);
    GameObject* root = figure.root;
    auto* pm = root->AddComponent<PlayerMenu>();
    pm->isB = isB;
    pm->idChar = isB ? 0 : 1;
    pm->skeAnimation = figure.rig;
    pm->listWeapons = figure.blue;
    pm->listWeapons1 = figure.red;
    if (canvas) {
        GameObject* frame = w.CreateObject(isB ? "Portrait Blue" : "Portrait Red", canvas);
        UiRect(frame, {0.5f, 0.5f}, uiAt + Vec2{isB ? -150.0f : 150.0f, 140}, {110, 110});
        auto* icon = frame->AddComponent<SkinIcon>();
        icon->raycastTarget = false;
        pm->_listOutlineTrans.push_back(frame);
        pm->_listOutlineImage.push_back(icon);
        for (int id = 0; id < kSkinCount; ++id) {
            // Tall hats sit a little lower and smaller so every portrait fits its frame.
            const bool tall = id == 7 || id == 13;
            pm->_position[static_cast<std::size_t>(id)] = uiAt + Vec2{isB ? -150.0f : 150.0f, tall ? 128.0f : 140.0f};
            pm->_localScale[static_cast<std::size_t>(id)] = tall ? Vec2{0.85f, 0.85f} : Vec2{1, 1};
        }
        // The button hangs from the canvas and the menu from the figure, so either may go first;
        // the callback checks the reference before using it.
        Ref<PlayerMenu> self = pm;
        GameObject* lock =
            UiButton(w, canvas, isB ? "Unlock Skin Blue" : "Unlock Skin Red", ("\u25B6 " + Tr("setup_unlock")).c_str(),
                     uiAt + Vec2{0, -190}, Color::Bytes(60, 150, 230),
                     [self] {
                         if (self) self->OnUnLockSkinClick(0);
                     },
                     {230, 60});
        lock->SetActive(false);
        pm->btLock = lock;
    }
    return pm;
}

std::vector<UISkins*> BuildSkinCards(World& w, GameObject* parent, Vec2 at, bool isLeft, PlayerMenu* left,
                                     PlayerMenu* right, std::function<void()> onHeroRequest) {
    std::vector<UISkins*> out;
    constexpr int kColumns = 8;
    constexpr Vec2 kCard{120, 140};
    for (int id = 0; id < kSkinCount + 2; ++id) {
        const int col = id % kColumns, row = id / kColumns;
        // Cards step by 130 across and 150 down, centred on `at` when there are two rows. Card 0
        // lies at (-455, 75), card 7 at (455, 75), and card 9, column 1 of row 1, at (-325, -75).
        const Vec2 pos = at + Vec2{(col - (kColumns - 1) * 0.5f) * (kCard.x + 10), (0.5f - row) * (kCard.y + 10)};
        Image* panel = UiPanel(w, parent, ("Skin " + std::to_string(id)).c_str(), {0.5f, 0.5f}, pos, kCard,
                               Color::Bytes(34, 40, 66), 3, Color::Bytes(120, 140, 200));
        GameObject* card = panel->gameObject();
        // The two ids past the last skin are the hero cards; they show a question mark in place of
        // an icon.
        const bool hero = id >= kSkinCount;
        if (hero) {
            UiText(w, card, "Hero", "?", 60, {0, 14}, {kCard.x, 80}, Color::Bytes(250, 220, 60));
            UiText(w, card, "Name", Tr("popup_your_hero"), 16, {0, -kCard.y * 0.5f + 16}, {kCard.x, 26});
        } else {
            GameObject* iconObj = w.CreateObject("Icon", card);
            UiRect(iconObj, {0.5f, 0.5f}, {0, 14}, {96, 96});
            auto* icon = iconObj->AddComponent<SkinIcon>();
            icon->raycastTarget = false;
            icon->skinId = id;
            icon->isB = isLeft;
            UiText(w, card, "Name", Tr(TwoDigits("skin_", id)), 17, {0, -kCard.y * 0.5f + 16}, {kCard.x, 26});
        }
        auto* ui = card->AddComponent<UISkins>();
        ui->idSkins = id;
        ui->player1 = left;
        ui->player2 = right;
        ui->onHeroRequest = onHeroRequest;
        // Skin 0 and the hero cards get no lock. The veil ignores clicks, so pressing a locked
        // card still reaches its ClickMe.
        if (!hero && id > 0) {
            Image* veil = UiPanel(w, card, "Lock", {0.5f, 0.5f}, {}, kCard, Color(0.02f, 0.03f, 0.08f, 0.5f), 0);
            veil->raycastTarget = false;
            Padlock(w, veil->gameObject(), {36, 44}, 0.7f);
            ui->_lock = veil->gameObject();
        }
        card->AddComponent<Button>()->onClick = [ui] { ui->ClickMe(); };
        // Runs last, once the id, both players and the lock are in place.
        ui->Init(isLeft);
        out.push_back(ui);
    }
    return out;
}

// Returns the form hidden; showing it means activating its object. The OK button sits under the
// same panel as the form it points to, so the pointer holds while the button exists.
HeroForm* BuildHeroForm(World& w, GameObject* canvas) {
    Image* panel = UiPanel(w, canvas, "Hero Form", {0.5f, 0.5f}, {}, {720, 400}, Color::Bytes(24, 28, 48, 250), 4,
                           Color::Bytes(250, 220, 60));
    GameObject* o = panel->gameObject();
    o->AddComponent<ModalPanel>();
    UiText(w, o, "Title", Tr("popup_your_hero"), 44, {0, 140}, {680, 60}, Color::Bytes(250, 220, 60));
    UiText(w, o, "Text", Tr("popup_your_hero_text"), 24, {0, 80}, {680, 40});
    Image* row = UiPanel(w, o, "Write", {0.5f, 0.5f}, {0, 0}, {560, 70}, Color::Bytes(12, 14, 26), 2);
    auto* form = o->AddComponent<HeroForm>();
    form->writeRow = UiText(w, row->gameObject(), "Name", "|", 32, {}, {540, 60});
    UiText(w, o, "Hint", Tr("hero_write_hint"), 20, {0, -60}, {680, 30}, Color::Bytes(170, 180, 200));
    UiButton(w, o, "OK", Tr("popup_ok").c_str(), {0, -140}, Color::Bytes(40, 170, 90), [form] { form->Close(true); },
             {200, 64});
    o->SetActive(false);
    return form;
}

}  // namespace ka
