// SPDX-License-Identifier: MIT
#include "scenes/prefabs/fighter.h"

#include "core/bouclier_ability.h"
#include "core/destroy_in_time.h"
#include "core/equilibre.h"
#include "core/jambe.h"
#include "core/pied.h"
#include "core/player_direction.h"
#include "platform/audio/synth.h"
#include "platform/physics/collider.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "scenes/prefabs/fighter_skin.h"
#include "scenes/prefabs/fighter_tuning.h"
#include "scenes/prefabs/hit_logic.h"
#include "scenes/prefabs/hud_widgets.h"
#include "scenes/prefabs/weapons/fighter_weapons.h"

namespace ka {

namespace {

using namespace fighter_tuning;

// Builds a complete fighter ragdoll for either side from one routine, with this table supplying
// the names, layer, collision group and colour that differ. Part makes each limb as a body with
// sprite and collider, and Hinge ties it to its neighbour once both stand in place. BuildFighter
// stacks the parts up from the soles, then adds the steering body, shield, ability bar and face,
// because the controller is wired to all of them. Hit logic, weapons and skin come last, since
// they work on the filled FighterParts.
struct Side {
    bool red;
    int layer;
    int group;
    Color skin;
    const char* root;
    const char* head;
    const char* body;
    const char* body2;
    const char* arm;
    const char* hand;
    const char* suffix;
};

const Side kBlue{false, 8, 1, kBlueSkin, "Player", "Head", "Body", "Body 2", "Arm 2", "Hand 2", ""};
// Names differ irregularly between the sides, so each is spelled out; the suffix serves the
// remaining limbs, giving "Leg L d" for red.
const Side kRed{true, 11, 2, kRedSkin, "Player 2", "Head (3)", "Body d", "Body 2 d", "Arm 2 (3)", "Hand 2d", " d"};

// One body part: a dynamic body with a capsule (or circle) look and a box (or circle)
// collider, in the fighter's collision group so its own parts never collide.
GameObject* Part(World& w, GameObject* root, const Side& s, const std::string& name, const char* tag, Vec2 pos,
                 Vec2 size, float mass, bool round, int order) {
    GameObject* o = w.CreateObject(name, root);
    o->tag = tag;
    o->SetLayer(s.layer);
    // The position is in world space, already including the feet offset, although the part is a
    // child of the root.
    o->transform().SetPosition(pos);
    auto* body = o->AddComponent<RigidBody>();
    body->SetCollisionGroup(s.group);
    body->SetAngularDrag(kAngularDrag);
    body->SetDrag(kLinearDrag);
    auto* look = o->AddComponent<SpriteRenderer>();
    look->color = s.skin;
    look->outlineColor = kOutline;
    look->outlineWidth = kOutlineWidth;
    look->sortingOrder = order;
    if (round) {
        auto* c = o->AddComponent<CircleCollider>();
        // Only the width counts for a round part, so both sides of its size should be equal.
        c->SetRadius(size.x * 0.5f);
        c->SetFriction(kFriction);
        look->shape = SpriteShape::Circle;
        look->size = size;
    } else {
        // Limbs are drawn as capsules but collide as boxes, so contact reaches slightly beyond the
        // rounded ends.
        auto* c = o->AddComponent<BoxCollider>();
        c->SetSize(size);
        c->SetFriction(kFriction);
        // Torso parts are boxes with soft corners so the two halves read as one chest.
        bool torso = std::string(tag) == "pointfaible";
        look->shape = torso ? SpriteShape::RoundedRect : SpriteShape::Capsule;
        look->cornerRadius = kTorsoCorner;
        look->size = size;
    }
    body->SetMass(mass);
    return o;
}

// Both parts must already stand in their build pose, since the anchor is converted from a world
// point with the transform as it is now.
HingeJoint* Hinge(GameObject* own, GameObject* connected, Vec2 worldAnchor, float lo, float hi) {
    auto* h = own->AddComponent<HingeJoint>();
    h->SetConnectedBody(connected->GetComponent<RigidBody>());
    // For the head, centred 0.32 above the neck, the neck point becomes (0, -0.32) in its own
    // space.
    h->SetAnchor(own->transform().InverseTransformPoint(worldAnchor));
    h->SetLimits({lo, hi});
    h->SetUseLimits(true);
    return h;
}

}  // namespace

FighterParts BuildFighter(World& w, bool red, Vec2 feet, LeftJoystick* left, RightJoystick* right) {
    const Side& s = red ? kRed : kBlue;
    FighterParts f;
    f.root = w.CreateObject(s.root);
    f.root->SetLayer(s.layer);
    f.root->transform().SetPosition(feet);
    GameObject* root = f.root;
    // Offsets are measured from the point between the soles, with y upwards.
    auto at = [&](float x, float y) { return feet + Vec2{x, y}; };
    const std::string sx = s.suffix;

    // Heights from the soles up: shin, thigh, lower torso, upper torso, head.
    const float kneeY = kShin.y, hipY = kneeY + kThigh.y, waistY = hipY + kBody2.y, neckY = waistY + kBody.y;
    // With the current sizes the knee is at 0.80, the hip at 1.60, the waist at 2.25 and the neck
    // at 2.85. In FighterParts "legs" are the thighs and "feet" the whole shins. Index 0 is drawn
    // behind the torso (order 1 against 2), index 1 in front of it.
    f.legs[0] = Part(w, root, s, "Leg L" + sx, "membre", at(-kLegSpread, kneeY + kThigh.y * 0.5f), kThigh, kThighMass,
                     false, 1);
    f.legs[1] =
        Part(w, root, s, "Leg R" + sx, "membre", at(kLegSpread, kneeY + kThigh.y * 0.5f), kThigh, kThighMass, false, 3);
    f.feet[0] = Part(w, root, s, "Foot L" + sx, "membre", at(-kLegSpread, kShin.y * 0.5f), kShin, kShinMass, false, 1);
    f.feet[1] = Part(w, root, s, "Foot R" + sx, "membre", at(kLegSpread, kShin.y * 0.5f), kShin, kShinMass, false, 3);
    f.body2 = Part(w, root, s, s.body2, "pointfaible", at(0, hipY + kBody2.y * 0.5f), kBody2, kBody2Mass, false, 2);
    f.body = Part(w, root, s, s.body, "pointfaible", at(0, waistY + kBody.y * 0.5f), kBody, kBodyMass, false, 2);
    f.head = Part(w, root, s, s.head, "tete", at(0, neckY + kHeadRadius), {kHeadRadius * 2, kHeadRadius * 2}, kHeadMass,
                  true, 4);
    // Gives 2.80, so the elbows come out at 2.20 and the hands end at 1.65.
    const float shoulderY = neckY - 0.05f;
    // The weapon arm hangs in front of the chest, the other behind it, a little apart.
    const float back = red ? kShoulderOffset : -kShoulderOffset;
    f.otherArm =
        Part(w, root, s, "Arm 1" + sx, "membre", at(back, shoulderY - kArm.y * 0.5f), kArm, kArmMass, false, 1);
    f.otherHand = Part(w, root, s, "Hand 1" + sx, "membre", at(back, shoulderY - kArm.y - kHand.y * 0.5f), kHand,
                       kHandMass, false, 1);
    // Uses the opposite sign of the other arm: +0.14 for blue and -0.14 for red, the side each
    // one's face is turned to. Order 5 also puts it over the head.
    f.weaponArm = Part(w, root, s, s.arm, "membre", at(-back, shoulderY - kArm.y * 0.5f), kArm, kArmMass, false, 5);
    f.weaponHand =
        Part(w, root, s, s.hand, "membre", at(-back, shoulderY - kArm.y - kHand.y * 0.5f), kHand, kHandMass, false, 5);

    // Hinges sit on the outer part; angles read connected minus own.
    Hinge(f.head, f.body, at(0, neckY), -kNeckLimit, kNeckLimit);
    Hinge(f.body2, f.body, at(0, waistY), -kWaistLimit, kWaistLimit);
    for (int i = 0; i < 2; ++i) {
        Hinge(f.legs[i], f.body2, at(i ? kLegSpread : -kLegSpread, hipY), -kHipLimit, kHipLimit);
        // A range with zero at one end lets the knee bend one way only from the straight pose; the
        // elbows below use the same scheme.
        Hinge(f.feet[i], f.legs[i], at(i ? kLegSpread : -kLegSpread, kneeY), -40.0f, 0.0f);
    }
    Hinge(f.otherArm, f.body, at(back, shoulderY), -kShoulderLimit, kShoulderLimit);
    Hinge(f.weaponArm, f.body, at(-back, shoulderY), -kShoulderLimit, kShoulderLimit);
    Hinge(f.otherHand, f.otherArm, at(back, shoulderY - kArm.y), kElbowMin, kElbowMax);
    Hinge(f.weaponHand, f.weaponArm, at(-back, shoulderY - kArm.y), kElbowMin, kElbowMax);

    for (GameObject* torso : {f.body, f.body2}) torso->AddComponent<Equilibre>();

    // A light body at the upper torso's centre that the controller moves; the ragdoll
    // follows through the hinge. It has no collider.
    f.steering = w.CreateObject(red ? "Direction2" : "Direction", root);
    f.steering->SetLayer(20);
    // Has to coincide with the torso centre before the joint is made, because the joint below is
    // given no anchor of its own.
    f.steering->transform().SetPosition(f.body->transform().position());
    auto* steer = f.steering->AddComponent<RigidBody>();
    steer->SetMass(kSteeringMass);
    steer->SetCollisionGroup(s.group);
    // Set up without Hinge() because it takes no angle limits: the torso may turn freely around
    // the steering point.
    auto* steerHinge = f.steering->AddComponent<HingeJoint>();
    steerHinge->SetConnectedBody(f.body->GetComponent<RigidBody>());

    // The shield bubble, hidden until the stick is held down. It stands where it was raised
    // and stops the opponent's weapons and shots; fighters walk through it.
    f.shield = w.CreateObject(red ? "Shield d" : "Shield", root);
    f.shield->SetLayer(red ? kRedShieldLayer : kBlueShieldLayer);
    f.shield->transform().SetPosition(f.body2->transform().position());
    auto* bubbleLook = f.shield->AddComponent<SpriteRenderer>();
    // These values still matter although the sprite is not what players see: DressShield in the
    // skin code copies its colour, size and order into a BarrierLook and then makes the sprite
    // transparent.
    bubbleLook->shape = SpriteShape::Circle;
    bubbleLook->size = {0.5f, 0.5f};
    bubbleLook->color = s.skin.withAlpha(0.22f);
    bubbleLook->outlineColor = s.skin.withAlpha(0.7f);
    bubbleLook->outlineWidth = 0.03f;
    bubbleLook->sortingOrder = 8;
    auto* bubbleCollider = f.shield->AddComponent<CircleCollider>();
    // Half the sprite's size, so the area that stops weapons equals the visible disc at every
    // scale.
    bubbleCollider->SetRadius(0.25f);
    auto* life = f.shield->AddComponent<DestroyInTime>();
    // Counted in physics steps; at 50 a second this is 2.8 seconds.
    life->timeToDesactive = 140;
    auto* bubble = f.shield->AddComponent<BouclierAbility>();
    // Keep equal to the local scale set below, so the bubble starts at the size its growth is
    // based on.
    bubble->baseSize = 0.2f;
    bubble->growFactor = kShieldGrowth;
    bubble->sizeMax = 6.0f;
    f.shield->transform().SetLocalScale({0.2f, 0.2f});
    f.shield->SetActive(false);

    // The ability bar above the head.
    GameObject* bar = w.CreateObject(red ? "AbilityBar d" : "AbilityBar", f.head);
    // Local to the head: 0.67 above its centre.
    bar->transform().SetLocalPosition({0, kHeadRadius + 0.35f});
    auto* barLook = bar->AddComponent<SpriteRenderer>();
    barLook->shape = SpriteShape::RoundedRect;
    barLook->size = {0.35f, 0.5f};
    barLook->cornerRadius = 0.1f;
    barLook->sortingOrder = 9;
    barLook->color = {0, 0, 0, 0};
    bar->transform().SetLocalScale({0, 0});
    // The movement rule lights and stretches the sprite above; players read this framed bar.
    barLook->SetEnabled(false);
    auto* barShown = bar->AddComponent<AbilityBarLook>();
    barShown->bar = barLook;
    barShown->head = &f.head->transform();
    barShown->headRadius = kHeadRadius;
    barShown->fill = red ? Color::Bytes(240, 70, 64) : Color::Bytes(56, 140, 255);
    barShown->sortingOrder = 9;

    // A face that turns with the direction of travel.
    GameObject* face = w.CreateObject(red ? "Face d" : "Face", f.head);
    auto* eye = face->AddComponent<SpriteRenderer>();
    eye->shape = SpriteShape::Circle;
    eye->size = {0.13f, 0.13f};
    // Off centre, so that mirroring the face's x scale moves the eye to the other side: at -1 it
    // sits at -0.14.
    eye->offset = {0.14f, 0.07f};
    eye->color = kOutline;
    eye->sortingOrder = 6;
    face->transform().SetLocalPosition({0.0f, 0.02f});
    face->transform().SetLocalScale({red ? -1.0f : 1.0f, 1.0f});  // each starts facing the other

    // Added only now because it takes pointers to the face, bar and shield built above.
    auto* pd = f.steering->AddComponent<PlayerDirection>();
    pd->PlayerOneOrTwo = red;
    pd->leftJoystick = left;
    pd->rightJoystick = right;
    pd->speed = kTravelSpeed;
    pd->rb = steer;
    pd->RelativeCorpsPoint = f.body2->GetComponent<RigidBody>();
    // The face is handed over, not the head, so turning it leaves the head's collider and hinge
    // alone.
    pd->_headPlayer = &face->transform();
    pd->AbilityBarre = barLook;
    // The bar and the controller refer to each other, so this link has to wait until the
    // controller exists.
    barShown->fighter = pd;
    pd->Shield = f.shield;
    pd->PowerJump = Clips().Get("jump");
    pd->PowerBlock = Clips().Get("shield");
    f.controller = pd;

    for (int i = 0; i < 2; ++i) {
        auto* foot = f.feet[i]->AddComponent<Pied>();
        // The foot acts on the upper torso, not on its own shin.
        foot->rg = f.body->GetComponent<RigidBody>();
        foot->puissanceJump = kPuissanceJump;
        foot->standingJump = kStandingJump;
        foot->restAfter = kRestAfterSteps;
        foot->DirectionJoueur = pd;
        auto* leg = f.legs[i]->AddComponent<Jambe>();
        leg->revSpeed = kLegSwingSpeed;
        leg->pied = f.feet[i];
        leg->DirectionBras = f.steering;
        // The legs start in different states, so they do not begin the same swing together.
        leg->state = i == 0 ? 1 : 2;
    }
    // Done after the loop, because GetComponent finds a Jambe only once the loop has added it to
    // both thighs.
    f.legs[0]->GetComponent<Jambe>()->jambe2 = f.legs[1];
    f.legs[1]->GetComponent<Jambe>()->jambe2 = f.legs[0];
    AttachHitLogic(w, f);
    // After the controller, so it steps before the weapons read the same stick.
    AttachWeapons(w, f);
    // Needs the face child and the shield's sprite and timer to exist already, as it looks them
    // up.
    AttachSkin(f, red);
    return f;
}

}  // namespace ka
