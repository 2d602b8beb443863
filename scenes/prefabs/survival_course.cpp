// SPDX-License-Identifier: MIT
#include "scenes/prefabs/survival_course.h"

#include <algorithm>
#include <string>

#include "arenas/course_bounds.h"
#include "arenas/createrrain.h"
#include "arenas/meteore.h"
#include "arenas/meteore_apparition.h"
#include "arenas/survivor_map_generation.h"
#include "core/ai_hp.h"
#include "core/collision_weapon.h"
#include "core/destroy_in_time.h"
#include "core/game_manager.h"
#include "core/pied.h"
#include "core/player_direction.h"
#include "core/skinad.h"
#include "modes/barre.h"
#include "modes/game_over_click.h"
#include "platform/audio/synth.h"
#include "platform/physics/collider.h"
#include "platform/physics/joints.h"
#include "platform/physics/point_effector.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/ui.h"
#include "platform/scene/game_object.h"
#include "scenes/prefabs/hud_layout.h"
#include "scenes/prefabs/hud_widgets.h"
#include "scenes/prefabs/round_ui.h"
#include "scenes/prefabs/ui_kit.h"
#include "text/string_resource_manager.h"
#include "weapons/electricity.h"

namespace ka {

namespace {

using namespace survival_tuning;

// Builds a survival run out of plain objects: the ground and its fences, the pieces a map
// generator places, the enemies, blocks and meteors that spawners drop, and the score display. The
// public templates return functions that build one object per call, so spawners can make their own
// copies; each function keeps raw pointers to the life bars, which must outlive it.
// SurvivalCourseTemplate puts the rest together: it hands builders to the generator and spawners,
// then lists the enemy and block spawners in a FollowBlue, which shifts their range with blue at
// every fixed step. WireSurvivalHud works on a finished round UI instead, and expects blue's
// weapons and the main camera to exist already.
constexpr int kScenery = 10;
constexpr int kEnemyLayer = 11;
constexpr int kEnemyGroup = 3;  // enemies pass through each other
constexpr Color kEdge = Color::Bytes(24, 26, 36);
constexpr Color kStone = Color::Bytes(126, 134, 156);
constexpr Color kStoneTop = Color::Bytes(176, 186, 204);
constexpr Color kPlank = Color::Bytes(196, 140, 84);
constexpr Color kFloor = Color::Bytes(92, 168, 96);
constexpr Color kEarth = Color::Bytes(110, 78, 58);
constexpr Color kFan = Color::Bytes(236, 236, 244);
constexpr Color kFanHub = Color::Bytes(230, 90, 70);
constexpr Color kCrate = Color::Bytes(168, 110, 60);
constexpr Color kEnemySkin = Color::Bytes(186, 90, 230);
constexpr Color kMeteor = Color::Bytes(250, 120, 40);
constexpr Color kMeteorCore = Color::Bytes(255, 214, 90);

// Gives an object the shared outlined style. The returned sprite lets callers override one detail,
// such as a zero outline for glows. Polygon callers pass a size of 1 x 1 and set the points
// themselves, so those points carry the real dimensions.
SpriteRenderer* Look(GameObject* o, SpriteShape shape, Vec2 size, Color color, int order, Vec2 offset = {}) {
    auto* s = o->AddComponent<SpriteRenderer>();
    s->shape = shape;
    s->size = size;
    s->color = color;
    s->offset = offset;
    s->outlineColor = kEdge;
    s->outlineWidth = 0.07f;
    s->cornerRadius = 0.18f;
    s->sortingOrder = order;
    return s;
}

// The collider and the drawing share one size and are both centred on the local position, so the
// walkable top is at local.y + size.y / 2. A slab has no rigid body of its own, unlike the falling
// block.
GameObject* Slab(World& w, GameObject* parent, const char* name, Vec2 local, Vec2 size, Color color,
                 const char* tag = "sol") {
    GameObject* o = w.CreateObject(name, parent);
    o->tag = tag;
    o->SetLayer(kScenery);
    o->transform().SetLocalPosition(local);
    auto* c = o->AddComponent<BoxCollider>();
    c->SetSize(size);
    c->SetFriction(0.8f);
    Look(o, SpriteShape::RoundedRect, size, color, -5);
    return o;
}

// A stepped stone block: three steps of one unit, standing on the floor when placed at
// the ground line's height.
GameObject* BuildStair(World& w) {
    GameObject* root = w.CreateObject("Stair");
    // The step centres are at -1, 0 and 1 and each step is 1 high, so the stair reaches from 1.5
    // below its root to 1.5 above it. Each step is 4 narrower than the one beneath, which leaves a
    // ledge of 2 on either side.
    Slab(w, root, "Stair Step 1", {0, -1.0f}, {12.0f, 1.0f}, kStone);
    Slab(w, root, "Stair Step 2", {0, 0.0f}, {8.0f, 1.0f}, kStone);
    Slab(w, root, "Stair Step 3", {0, 1.0f}, {4.0f, 1.0f}, kStoneTop);
    return root;
}

// The root lies in the middle of the deck, so fighters stand 0.35 above the platform's position.
// Only the deck has a collider; the struts never block anyone passing beneath.
GameObject* BuildPlatform(World& w) {
    GameObject* root = w.CreateObject("Platform");
    Slab(w, root, "Platform Deck", {}, {9.0f, 0.7f}, kPlank);
    // Two struts under the deck, only drawn.
    for (int i = 0; i < 2; ++i) {
        GameObject* strut = w.CreateObject("Platform Strut", root);
        // The strut's upper edge is at -0.7 + 0.35 = -0.35, exactly the underside of the 0.7 thick
        // deck. A change of deck thickness has to move the struts too.
        strut->transform().SetLocalPosition({i ? 3.2f : -3.2f, -0.7f});
        Look(strut, SpriteShape::Polygon, {1, 1}, kPlank.withAlpha(0.85f), -6)->points = {
            {-0.5f, 0.35f}, {0.5f, 0.35f}, {0.0f, -0.5f}};
    }
    return root;
}

// A fan blowing along its own +x: placed a quarter turn round, it lifts whoever stands
// in its draught towards the platforms.
GameObject* BuildPropeller(World& w) {
    GameObject* root = w.CreateObject("Propeller");
    root->SetLayer(kScenery);
    // Neither the hub nor the blades have a collider, so a body can pass through the drawn fan; it
    // acts on bodies only through the draught.
    Look(root, SpriteShape::Capsule, {0.5f, 0.9f}, kFanHub, -3);
    GameObject* blades = w.CreateObject("Propeller Blades", root);
    blades->transform().SetLocalPosition({0.35f, 0});
    Look(blades, SpriteShape::Capsule, {0.3f, 2.4f}, kFan, -2);
    GameObject* draught = w.CreateObject("Propeller Draught", root);
    draught->SetLayer(kScenery);
    // Centred at 2.6 and 4 long, the draught covers 0.6 to 4.6 along the fan's axis, beginning
    // just past the blades, which end at 0.35 + 0.15 = 0.5.
    draught->transform().SetLocalPosition({2.6f, 0});
    auto* zone = draught->AddComponent<BoxCollider>();
    zone->SetSize({4.0f, 2.4f});
    // A trigger lets bodies enter the zone; a solid box would stop them at its edge.
    zone->SetIsTrigger(true);
    auto* air = Look(draught, SpriteShape::RoundedRect, {4.0f, 2.4f}, kFan.withAlpha(0.12f), -7);
    air->outlineWidth = 0;
    auto* push = draught->AddComponent<PointEffector>();
    push->forceMagnitude = 28.0f;
    // Bit 11 is kEnemyLayer and has to change together with that constant. Layer 10, kScenery, is
    // left out, so falling blocks are not blown about.
    push->colliderMask = (1u << 8) | (1u << 11);
    // The push runs from the zone's centre outwards, along the fan's axis mostly.
    return root;
}

// Shares the tag, layer and friction of the fixed slabs, so code that goes by those treats a
// landed block as ground; the rigid body is what makes it fall.
GameObject* BuildBlock(World& w) {
    GameObject* o = w.CreateObject("Falling Block");
    o->tag = "sol";
    o->SetLayer(kScenery);
    auto* rb = o->AddComponent<RigidBody>();
    auto* c = o->AddComponent<BoxCollider>();
    c->SetSize({1.8f, 1.8f});
    c->SetFriction(0.8f);
    rb->SetMass(4.0f);
    Look(o, SpriteShape::RoundedRect, {1.8f, 1.8f}, kCrate, -4);
    GameObject* mark = w.CreateObject("Falling Block Mark", o);
    // The six points form a thin diagonal band from the lower left corner to the upper right one.
    // It belongs to a child without a collider, so it only shows how the crate has turned.
    Look(mark, SpriteShape::Polygon, {1, 1}, kEdge.withAlpha(0.35f), -3)->points = {
        {-0.7f, -0.7f}, {-0.55f, -0.7f}, {0.7f, 0.55f}, {0.7f, 0.7f}, {0.55f, 0.7f}, {-0.7f, -0.55f}};
    // The limit is counted in steps, 50 to the second: 50 * 14 = 700.
    o->AddComponent<DestroyInTime>()->timeToDesactive = 50 * 14;  // back to the pool after 14 s
    return o;
}

// Spawners that follow the blue fighter: their x range is kept centred on him, so the
// enemies and blocks always arrive where the run is.
class FollowBlue : public Behaviour {
public:
    // Borrowed pointers, filled by SurvivalCourseTemplate. The spawners are children of this
    // object, so they also move with it.
    std::vector<Createrrain*> spawners;
    float window = kEnemyWindow;
    void FixedUpdate() override {
        // The search is repeated at each step until an object is found. Until then the spawners
        // keep whatever range they had.
        if (!m_body) m_body = world().Find("Body");  // once, not every step
        GameObject* body = m_body.get();
        if (!body) return;
        const float x = body->transform().position().x;
        // Only x follows blue. The height stays put, so his jumps do not raise the spawners.
        transform().SetPosition({x, transform().position().y});
        for (Createrrain* s : spawners) {
            // The range stops 2 units short of either floor end, beyond the fences, which cover
            // 0.1 to 1.1 from the end. Near an end it is cut on one side only: with blue 5 units
            // from the left end and a window of 10, it runs from 2 to 15 units from that end.
            s->MinPosition = std::max(kFloorLeft + 2.0f, x - window);
            s->MaxPosition = std::min(kFloorRight - 2.0f, x + window);
        }
    }

private:
    Ref<GameObject> m_body;
};

// Makes a limb with a body but no collider, drawing or joint; the caller has to add those, or the
// limb is not held to the torso. The shared collision group covers the parts of one enemy as well
// as different enemies.
GameObject* EnemyPart(World& w, GameObject* parent, const char* name, const char* tag, Vec2 local, float mass) {
    GameObject* o = w.CreateObject(name, parent);
    o->tag = tag;
    o->SetLayer(kEnemyLayer);
    o->transform().SetLocalPosition(local);
    auto* rb = o->AddComponent<RigidBody>();
    rb->SetCollisionGroup(kEnemyGroup);
    rb->SetMass(mass);
    rb->SetAngularDrag(2.0f);
    return o;
}

}  // namespace

// Each call of the returned function builds one complete enemy. The torso comes first because both
// hinges need its body, and the controller and the feet come before the skinad loop, which stores
// pointers to them.
Template SurvivalEnemyTemplate(barre* blueBar) {
    return [blueBar](World& w) -> GameObject* {
        // The torso is the enemy's root and its steering body: the controller flies it at
        // blue, the head and the legs hang from it.
        GameObject* root = w.CreateObject("Minion");
        root->tag = "pointfaible";
        root->SetLayer(kEnemyLayer);
        auto* rb = root->AddComponent<RigidBody>();
        rb->SetCollisionGroup(kEnemyGroup);
        rb->SetMass(0.6f);
        rb->SetAngularDrag(3.0f);
        auto* torsoBox = root->AddComponent<BoxCollider>();
        torsoBox->SetSize({0.34f, 0.7f});
        Look(root, SpriteShape::Capsule, {0.34f, 0.8f}, kEnemySkin, 12);
        // Arms thrown forward, only drawn.
        for (int i = 0; i < 2; ++i) {
            GameObject* arm = w.CreateObject("Minion Arm", root);
            arm->transform().SetLocalPosition({i ? 0.16f : -0.16f, 0.28f});
            arm->transform().SetLocalRotation(i ? -25.0f : 25.0f);
            // The offset of 0.2 slides the drawing along the arm, so the 25 degree tilt swings it
            // about its lower end at the shoulder and not about its middle.
            Look(arm, SpriteShape::Capsule, {0.1f, 0.48f}, kEnemySkin, 11, {0, 0.2f});
        }
        GameObject* head = EnemyPart(w, root, "Minion Top", "tete", {0, 0.62f}, 0.25f);
        head->AddComponent<CircleCollider>()->SetRadius(0.24f);
        Look(head, SpriteShape::Circle, {0.48f, 0.48f}, kEnemySkin, 13);
        auto* neck = head->AddComponent<HingeJoint>();
        neck->SetConnectedBody(rb);
        // The pivot is at 0.62 - 0.22 = 0.40 in the torso's frame, just above the torso box, which
        // ends at 0.35. Moving the head means moving this anchor as well, or the neck pivot
        // shifts.
        neck->SetAnchor({0, -0.22f});
        neck->SetLimits({-30.0f, 30.0f});
        neck->SetUseLimits(true);
        GameObject* eyes = w.CreateObject("yeuxNormal", head);
        for (int i = 0; i < 2; ++i) {
            GameObject* eye = w.CreateObject("Eye", eyes);
            eye->transform().SetLocalPosition({i ? 0.1f : -0.1f, 0.04f});
            Look(eye, SpriteShape::Circle, {0.11f, 0.11f}, Color::White(), 14)->outlineWidth = 0.035f;
        }
        GameObject* dead = w.CreateObject("yeuxMort", head);
        // Four strokes make two crosses: 0 and 1 cross over the left eye, 2 and 3 over the right,
        // each pair tilted by -45 and 45 degrees.
        for (int i = 0; i < 4; ++i) {
            GameObject* stroke = w.CreateObject("Cross", dead);
            stroke->transform().SetLocalPosition({i < 2 ? -0.1f : 0.1f, 0.04f});
            stroke->transform().SetLocalRotation(i % 2 ? 45.0f : -45.0f);
            auto* s = Look(stroke, SpriteShape::Rect, {0.16f, 0.04f}, kEdge, 14);
            s->outlineWidth = 0;
        }
        // An enemy starts with its normal eyes showing. Both sets hang from the head, so they tilt
        // with it, and both are handed to Ai_HP below.
        dead->SetActive(false);
        GameObject* legs = EnemyPart(w, root, "Minion Legs", "membre", {0, -0.62f}, 0.2f);
        auto* legBox = legs->AddComponent<BoxCollider>();
        legBox->SetSize({0.36f, 0.5f});
        Look(legs, SpriteShape::Polygon, {1, 1}, kEnemySkin, 11)->points = {
            {-0.05f, 0.25f}, {0.05f, 0.25f},  {0.2f, -0.25f}, {0.1f, -0.25f},
            {0.0f, 0.05f},   {-0.1f, -0.25f}, {-0.2f, -0.25f}};
        auto* hip = legs->AddComponent<HingeJoint>();
        hip->SetConnectedBody(rb);
        // Mirrors the neck: -0.62 + 0.22 = -0.40, just below the torso box, which ends at -0.35.
        hip->SetAnchor({0, 0.22f});
        hip->SetLimits({-35.0f, 35.0f});
        hip->SetUseLimits(true);

        auto* pd = root->AddComponent<PlayerDirection>();
        pd->IsHuman = false;
        pd->AiMaster = true;
        pd->PlayerOneOrTwo = true;
        // The controller steers the torso's body; the head and legs are dragged along through
        // their hinges.
        pd->rb = rb;
        pd->speed = kEnemyStartSpeed;
        // Touching the ground gives the controller its upward window back, so an enemy
        // that has come down can climb to a fighter on a platform.
        auto* feet = legs->AddComponent<Pied>();
        // The component sits on the legs, where the contact happens, but it is given the torso's
        // body, the same one the controller steers.
        feet->rg = rb;
        feet->puissanceJump = 1.0f;
        feet->DirectionJoueur = pd;

        // Each part has its own skinad, yet all three name the same root, controller, feet and
        // bar, so a hit on any part leads back to the same enemy. A new body part needs an entry
        // in this list to be treated alike.
        for (GameObject* part : {root, head, legs}) {
            auto* s = part->AddComponent<skinad>();
            s->Player1 = false;
            s->AiPart = true;
            s->AIParent = root;
            s->AIAllBody = root;
            s->FollowPlayer1 = pd;
            s->PiedCode1 = feet;
            s->JoueurVIe = blueBar;
            s->BonusScore = kEnemyBonus;
        }
        // An enemy stuck behind the scenery for long goes back to its pool, so stuck
        // enemies never fill the pools and stop the pressure.
        root->AddComponent<DestroyInTime>()->timeToDesactive = kEnemyLifeSteps;
        // After the torso's skinad: a knock-out scores before the death that follows it.
        auto* life = root->AddComponent<Ai_HP>();
        life->MouvementAi = pd;
        life->angleRot = 90.0f;  // the head leads the dive
        life->yeuxNormal = eyes;
        life->yeuxMort = dead;
        life->JoueurVIe = blueBar;
        return root;
    };
}

// Serves both modes: the duel passes two bars, while the survival course passes null for red
// because only blue has a life to lose there.
Template MeteorTemplate(barre* blueBar, barre* redBar) {
    return [blueBar, redBar](World& w) -> GameObject* {
        GameObject* o = w.CreateObject("Meteor");
        o->tag = "arme";
        auto* rb = o->AddComponent<RigidBody>();
        // Bullet mode is meant for small fast bodies, which could otherwise skip past a thin deck
        // between two physics steps.
        rb->SetBullet(true);
        rb->SetMass(2.0f);
        o->AddComponent<CircleCollider>()->SetRadius(0.45f);
        Look(o, SpriteShape::Circle, {0.9f, 0.9f}, kMeteor, 15);
        GameObject* core = w.CreateObject("Meteor Core", o);
        Look(core, SpriteShape::Circle, {0.45f, 0.45f}, kMeteorCore, 16, {0.08f, 0.08f})->outlineWidth = 0;
        GameObject* tail = w.CreateObject("Meteor Tail", o);
        auto* t = Look(tail, SpriteShape::Polygon, {1, 1}, kMeteor.withAlpha(0.45f), 14);
        t->outlineWidth = 0;
        // The tail tapers upwards, from 0.1 to 2.2 above the centre in the meteor's own frame. As
        // a child it turns with the body if the meteor spins.
        t->points = {{-0.4f, 0.1f}, {0.4f, 0.1f}, {0.0f, 2.2f}};
        auto* m = o->AddComponent<meteore>();
        m->DAMAGE = kMeteorDamage;
        m->JoueurVIe = blueBar;
        m->JoueurVIe2 = redBar;
        return o;
    };
}

// Everything built here hangs from one root, so removing the root removes the course. The sky
// colour is the exception, since it is set on the camera; without a main camera that step is
// skipped.
Template SurvivalCourseTemplate(barre* blueBar) {
    return [blueBar](World& w) -> GameObject* {
        GameObject* root = w.CreateObject("Survival Course");
        if (GameObject* cam = w.Find("Main Camera"))
            if (auto* camera = cam->GetComponent<Camera>()) camera->backgroundColor = Color::Bytes(120, 178, 230);
        // Far hills, only drawn.
        for (int i = 0; i < 14; ++i) {
            GameObject* hill = w.CreateObject("Hill", root);
            // The hills stand 22 apart, from x = -30 to 256, and the narrowest is 24 wide, so
            // neighbours overlap and leave no gap. The widths cycle through 24, 30 and 36.
            hill->transform().SetPosition({-30.0f + 22.0f * static_cast<float>(i), -2.0f});
            auto* s = Look(hill, SpriteShape::Circle, {24.0f + 6.0f * static_cast<float>(i % 3), 18.0f},
                           Color::Bytes(150, 200, 160), -90);
            s->outlineWidth = 0;
        }
        const float width = kFloorRight - kFloorLeft, mid = (kFloorLeft + kFloorRight) * 0.5f;
        // The floor is 2 thick and centred at -1, which puts the ground line at y = 0. The earth
        // is centred at -14 and 24 high, so its top at -2 meets the floor's underside without a
        // gap.
        Slab(w, root, "Course Floor", {mid, -1.0f}, {width, 2.0f}, kFloor);
        Slab(w, root, "Course Earth", {mid, -14.0f}, {width, 24.0f}, kEarth);

        // Electric fences at the floor's two ends: whoever walks into one is stiffened and
        // drops through the floor, off the course.
        for (int side = 0; side < 2; ++side) {
            GameObject* fence = w.CreateObject(side ? "Fence R" : "Fence L", root);
            fence->SetLayer(kScenery);
            // The fence is 8 high and centred at 4, so it stands on the ground line. Its outer
            // face is 0.1 inside the floor's end.
            fence->transform().SetPosition({side ? kFloorRight - 0.6f : kFloorLeft + 0.6f, 4.0f});
            auto* zone = fence->AddComponent<BoxCollider>();
            zone->SetSize({1.0f, 8.0f});
            // As a trigger it does not hold fighters back like a wall; they can step into it.
            zone->SetIsTrigger(true);
            auto* glow = Look(fence, SpriteShape::RoundedRect, {1.0f, 8.0f}, Color::Bytes(120, 230, 255, 90), -3);
            glow->outlineColor = Color::Bytes(250, 240, 120);
            for (int i = 0; i < 4; ++i) {
                GameObject* spark = w.CreateObject("Fence Spark", fence);
                // Local heights of -3, -1, 1 and 3 spread the four bolts evenly over the fence, at
                // 1, 3, 5 and 7 above the ground.
                spark->transform().SetLocalPosition({0.0f, -3.0f + 2.0f * static_cast<float>(i)});
                auto* bolt = Look(spark, SpriteShape::Polygon, {1, 1}, Color::Bytes(250, 240, 120), -2);
                bolt->outlineWidth = 0;
                bolt->points = {{-0.4f, 0.5f}, {0.1f, 0.05f},    {-0.1f, 0.0f},
                                {0.4f, -0.5f}, {-0.05f, -0.05f}, {0.1f, 0.0f}};
            }
            fence->AddComponent<electricity>()->PowerAbility1 = Clips().Get("laser");
        }
        auto* gen = root->AddComponent<SurvivorMapGeneration>();
        // The generator receives builders, not finished pieces, so nothing of these three kinds
        // exists until it calls one.
        gen->EscalierStable = [](World& world) { return BuildStair(world); };
        gen->Plateform = [](World& world) { return BuildPlatform(world); };
        gen->Propulseur = [](World& world) { return BuildPropeller(world); };

        auto* bounds = root->AddComponent<CourseBounds>();
        bounds->JoueurVIe = blueBar;
        bounds->killY = kKillY;
        // The same two ends shape the floor, the fences and the spawn limits, so they must keep
        // coming from the shared constants.
        bounds->floorLeft = kFloorLeft;
        bounds->floorRight = kFloorRight;

        GameObject* spawnRoot = w.CreateObject("Spawners", root);
        // Has to be created before the loops below, which add their spawners to its list.
        auto* follow = spawnRoot->AddComponent<FollowBlue>();
        for (int i = 0; i < kEnemySpawners; ++i) {
            GameObject* s = w.CreateObject("Enemy Spawner " + std::to_string(i), spawnRoot);
            auto* c = s->AddComponent<Createrrain>();
            c->bloc = SurvivalEnemyTemplate(blueBar);
            c->pooledAmount = kEnemyPool;
            // kEnemyFirstDelay is indexed by spawner, so it needs at least kEnemySpawners entries.
            c->TimeDepartBloc = kEnemyFirstDelay[i];
            // Each spawner is half a second slower than the one before it, so they drift apart and
            // do not keep dropping enemies in step.
            c->fireTime = kEnemyPeriod + 0.5f * static_cast<float>(i);
            // Above the highest platform row: enemies dive at blue and never start under
            // him (they rise only after touching ground).
            c->hauteurObjectmin = 20.0f;
            c->hauteurObjectmax = 26.0f;
            // No x range is set here, because FollowBlue writes it. A spawner missing from this
            // list would stay at its default range.
            follow->spawners.push_back(c);
        }
        GameObject* blocks = w.CreateObject("Block Spawner", spawnRoot);
        auto* b = blocks->AddComponent<Createrrain>();
        b->bloc = [](World& world) { return BuildBlock(world); };
        // The start delay and the period are left at the component's defaults; only the pool size
        // and the drop height are chosen.
        b->pooledAmount = 3;
        b->hauteurObjectmin = 20.0f;
        b->hauteurObjectmax = 26.0f;
        follow->spawners.push_back(b);

        auto* shower = spawnRoot->AddComponent<MeteoreApparition>();
        // The shower is not in follow->spawners, so its range stays at -14 to 14 although it sits
        // on the object that moves with blue.
        shower->bloc = MeteorTemplate(blueBar, nullptr);
        shower->pooledAmount = 6;
        shower->fireTime = 0.35f;
        shower->MinPosition = -14.0f;
        shower->MaxPosition = 14.0f;
        return root;
    };
}

// The duel shower has no FollowBlue: it stays at the origin, with a range of 16 to either side.
// Both bars must outlive it.
void AddDuelMeteorShower(World& w, barre* blueBar, barre* redBar) {
    GameObject* o = w.CreateObject("Meteor Shower");
    o->transform().SetPosition({0.0f, 0.0f});
    auto* shower = o->AddComponent<MeteoreApparition>();
    shower->bloc = MeteorTemplate(blueBar, redBar);
    shower->pooledAmount = 6;
    shower->fireTime = 0.35f;
    shower->MinPosition = -16.0f;
    shower->MaxPosition = 16.0f;
}

// Turns a duel's display into the survival one. Without a blue bar or a canvas it changes nothing.
// It must run after blue's weapons have been made, since it looks through them only once.
void WireSurvivalHud(World& w, const RoundUi& ui) {
    barre* bar = ui.blueBar;
    if (!bar || !ui.canvas) return;
    bar->SurvivalModeOff = false;
    // Blue's bar becomes its own opponent, so anything it does through AutreJoueurVie reaches
    // itself and never red's bar.
    bar->AutreJoueurVie = bar;
    // Red's bar stays in the scene (a revival refills every bar) but out of sight, and
    // blue's hits on enemies no longer lower it: no duel can end in the middle of a run.
    if (ui.redBar) {
        // The parent is moved, so the frame goes along with the bar. A shift of 4000 is far
        // outside a canvas of 720 rows, and the objects stay active.
        if (auto* rt = ui.redBar->gameObject()->parent()->GetComponent<RectTransform>())
            rt->anchoredPosition = {0.0f, 4000.0f};
        for (CollisionWeapon* cw : w.FindObjectsOfType<CollisionWeapon>(true))
            if (cw->BlueObject && cw->AutreJoueur == ui.redBar) cw->AutreJoueur = nullptr;
    }
    GameObject* frame = bar->gameObject()->parent();
    if (frame) frame->SetActive(true);
    // The running score and the best one at the top centre, outlined to read on any sky.
    auto hudText = [&](const char* name, const std::string& text, float size, float y, Vec2 box, Color color) {
        GameObject* o = w.CreateObject(name, ui.canvas);
        // Anchored to the middle of the canvas's top edge, so y is measured from that edge at any
        // screen height.
        UiRect(o, {0.5f, 1.0f}, {0, y}, box);
        auto* t = o->AddComponent<OutlinedText>();
        t->text = text;
        t->fontSize = size;
        t->color = color;
        return t;
    };
    UIText* score =
        hudText("Survival Score", "0", 64, hud::kSurvivalScoreY, hud::kSurvivalScoreBox, Color::Bytes(255, 226, 110));
    // Starts with the translated prefix alone; no best score is filled in here.
    OutlinedText* best = hudText("Survival Best", Tr("survival_best_prefix"), 28, hud::kSurvivalBestY,
                                 hud::kSurvivalBestBox, Color::Bytes(230, 236, 250));
    best->outlineWidth = 2.0f;
    bar->score = score;
    bar->highScore = best;

    // A touch on this target after the bar has emptied reloads the run.
    if (ui.gameOver && ui.gameOver->_gameoverView) {
        GameObject* cam = w.Find("Main Camera");
        // Hung from the camera, so the touch area stays over the button while the view follows the
        // run.
        GameObject* target = w.CreateObject("Replay Survival", cam);
        // Over the final panel's replay button (canvas (-130, -5), 220 x 70 at the
        // reference 720 rows, which span the camera's 2 x 11.69 units).
        target->transform().SetLocalPosition({-4.2f, -0.16f});
        auto* c = target->AddComponent<BoxCollider>();
        // One canvas unit is 23.38 / 720 = 0.0325 world units, so 220 x 70 becomes about 7.1 x 2.3
        // and the offset (-130, -5) becomes (-4.2, -0.16). If the button moves or the camera's
        // size changes, both must be worked out again.
        c->SetSize({7.1f, 2.3f});
        c->SetIsTrigger(true);
        target->SetActive(false);
        // Shown with the final panel.
        struct ShowWith : Behaviour {
            GameObject* panel = nullptr;
            GameObject* target = nullptr;
            void Update() override {
                // Follows the panel in both directions, and activeInHierarchy also counts hidden
                // parents, so the target cannot be touched while the panel is out of sight.
                if (panel && target) target->SetActive(panel->activeInHierarchy());
            }
        };
        // The watcher sits on the camera because the target starts inactive: an inactive object
        // gets no Update and could not switch itself on.
        auto* show = cam->AddComponent<ShowWith>();
        show->panel = ui.gameOver->_gameoverView;
        show->target = target;
    }
}

}  // namespace ka
