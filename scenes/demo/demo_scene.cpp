// SPDX-License-Identifier: MIT
#include "scenes/demo/demo_scene.h"

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/render/ui.h"
#include "platform/scene/world.h"
#include "platform/util/random.h"

namespace ka {

namespace {

// Builds a small physics playground and the behaviours that keep it moving. BuildDemoScene makes
// the camera first, since BuildKnob looks it up by name, and the readout text before the knob that
// writes to it. From then on engine callbacks drive everything: DemoRain re-drops the pool that
// BuildRain filled, DemoThud answers collisions and DemoKnob answers the pointer. Drop positions,
// angles and speeds are drawn from ka::Random, so they depend on its seed and on the order of the
// draws.
const Color kSky = Color::Bytes(30, 36, 52);
const Color kGround = Color::Bytes(86, 98, 120);
const Color kLink = Color::Bytes(230, 180, 90);
const Color kOutline = Color::Bytes(16, 18, 26);
const Color kPalette[] = {Color::Bytes(0, 220, 200), Color::Bytes(255, 210, 60), Color::Bytes(240, 90, 90),
                          Color::Bytes(140, 200, 255), Color::Bytes(190, 140, 255)};

// Plays a knock whose loudness follows the approach speed.
class DemoThud : public Behaviour {
public:
    void OnCollisionEnter(const Collision& c) override {
        // This is the whole relative velocity, not just its part along the contact normal, so a
        // fast grazing touch is loud too.
        float speed = c.relativeVelocity.magnitude();
        if (speed < 2.0f) return;
        // Volume is speed / 14: a speed of 2 gives about 0.14, 7 gives 0.5, and 14 or more gives
        // full volume. The clip changes above 8.
        if (auto* source = gameObject()->GetComponent<AudioSource>())
            source->PlayOneShot(speed > 8.0f ? "hit" : "bounce", Clamp01(speed / 14.0f));
    }
};

// Drops shapes from above and recycles the ones that fell out of view.
class DemoRain : public Behaviour {
public:
    std::vector<Ref<GameObject>> pool;
    void Start() override {
        // At one drop per 0.45 s the 14 pooled shapes are all out after about 6 s; from then on a
        // drop needs a shape that has fallen below y = -12.
        InvokeRepeating([this] { Drop(); }, 0.2f, 0.45f);
    }
    void Drop() {
        GameObject* pick = nullptr;
        // A shape is free when it is switched off or far below the view, whose lower edge is at
        // 1.5 - 7 = -5.5. The first free one in pool order is taken; with none free this drop is
        // skipped.
        for (auto& r : pool)
            if (r && (!r->activeSelf() || r->transform().position().y < -12.0f)) {
                pick = r.get();
                break;
            }
        if (!pick) return;
        // The shape is off while it is moved and turned, so it comes back already in place, its
        // centre just above the view's top edge at y = 8.5.
        pick->SetActive(false);
        pick->transform().SetPosition({Random::Range(-7.0f, 7.0f), 9.0f});
        pick->transform().SetRotation(Random::Range(0.0f, 360.0f));
        pick->SetActive(true);
        // Set after the shape is back on, replacing whatever speed the last fall left.
        if (auto* body = pick->GetComponent<RigidBody>()) {
            body->SetVelocity({Random::Range(-1.0f, 1.0f), 0.0f});
            body->SetAngularVelocity(Random::Range(-90.0f, 90.0f));
        }
    }
};

// A knob that follows the finger inside its disk and springs back on release.
class DemoKnob : public Behaviour {
public:
    Ref<RectTransform> knob;
    Ref<TextMesh> readout;
    // Farthest the knob's centre may move from the disk's. The disk's radius is 85 and the knob's
    // 35, so at full travel the knob sticks out 10 past the rim.
    float travel = 60.0f;  // canvas units
    // Knob offset as a share of travel: length 0 to 1, and zero again after release.
    Vec2 value;
    void OnPointerDown(const PointerEventData& e) override { Follow(e.position); }
    void OnDrag(const PointerEventData& e) override { Follow(e.position); }
    void OnPointerUp(const PointerEventData&) override {
        value = {};
        if (knob) knob->anchoredPosition = {};
        Show();
    }

private:
    void Follow(Vec2 screen) {
        // Needs a RectTransform on the same object; BuildKnob adds it before this behaviour.
        auto* self = gameObject()->GetComponent<RectTransform>();
        Canvas* canvas = self->canvas();
        float scale = canvas ? canvas->scaleFactor() : 1.0f;
        // Screen distance becomes canvas units: at scale 2, a pointer 160 pixels to the right is
        // 80 units away, which is then cut to 60 and gives a value of 1.
        Vec2 offset = (screen - self->pivotScreenPosition()) / scale;
        // Limits the length rather than each axis, so the drag keeps its direction. A zero offset
        // is never normalized, as it cannot exceed travel.
        if (offset.magnitude() > travel) offset = offset.normalized() * travel;
        value = offset / travel;
        if (knob) knob->anchoredPosition = offset;
        Show();
    }
    void Show() {
        if (!readout) return;
        char buf[48];
        std::snprintf(buf, sizeof buf, "knob %+.2f %+.2f", value.x, value.y);
        readout->text = buf;
    }
};

// The box gets a collider but no RigidBody; BuildChain adds a static one to each post because the
// hinges connect bodies.
GameObject* StaticBox(World& w, const char* name, Vec2 pos, Vec2 size, Color color) {
    GameObject* o = w.CreateObject(name);
    o->transform().SetPosition(pos);
    o->SetLayer(10);
    auto* col = o->AddComponent<BoxCollider>();
    col->SetSize(size);
    auto* s = o->AddComponent<SpriteRenderer>();
    s->shape = SpriteShape::RoundedRect;
    s->size = size;
    s->cornerRadius = 0.15f;
    s->color = color;
    s->outlineColor = kOutline;
    s->outlineWidth = 0.05f;
    return o;
}

void BuildChain(World& w) {
    GameObject* left = StaticBox(w, "Post L", {-6.0f, 0.0f}, {0.6f, 0.6f}, kGround);
    StaticBox(w, "Post R", {6.0f, 0.0f}, {0.6f, 0.6f}, kGround);
    const int links = 10;
    // 11.4 is the gap between the posts' inner faces, at x = -5.7 and 5.7, so each link is 1.14
    // long and the first is centred at -5.13.
    const float linkLength = 11.4f / links;
    RigidBody* previous = left->AddComponent<RigidBody>();
    previous->SetBodyType(BodyType::Static);
    float x = -5.7f + linkLength * 0.5f;
    for (int i = 0; i < links; ++i, x += linkLength) {
        GameObject* link = w.CreateObject("Link " + std::to_string(i));
        link->transform().SetPosition({x, 0.0f});
        auto* body = link->AddComponent<RigidBody>();
        body->SetMass(0.6f);
        auto* col = link->AddComponent<BoxCollider>();
        col->SetSize({linkLength, 0.22f});
        auto* s = link->AddComponent<SpriteRenderer>();
        s->shape = SpriteShape::Capsule;
        // Slightly longer than the collider, so neighbouring links overlap on screen and show no
        // gap at the hinges.
        s->size = {linkLength + 0.1f, 0.26f};
        s->color = kLink;
        s->outlineColor = kOutline;
        s->outlineWidth = 0.04f;
        // Each link hangs by its left end from the body before it, the first from the left post.
        auto* hinge = link->AddComponent<HingeJoint>();
        hinge->SetConnectedBody(previous);
        hinge->SetAnchor({-linkLength * 0.5f, 0.0f});
        previous = body;
    }
    // Close the bridge on the right post.
    GameObject* right = w.FindIncludingInactive("Post R");
    auto* rightBody = right->AddComponent<RigidBody>();
    rightBody->SetBodyType(BodyType::Static);
    // The last link takes a second hinge at its right end, 5.13 + 0.57 = 5.7, the right post's
    // inner face.
    auto* end = previous->gameObject()->AddComponent<HingeJoint>();
    end->SetConnectedBody(rightBody);
    end->SetAnchor({linkLength * 0.5f, 0.0f});
}

void BuildRain(World& w) {
    GameObject* rain = w.CreateObject("Rain");
    auto* r = rain->AddComponent<DemoRain>();
    for (int i = 0; i < 14; ++i) {
        GameObject* o = w.CreateObject("Drop " + std::to_string(i));
        o->transform().SetPosition({0, 30.0f + static_cast<float>(i)});
        auto* body = o->AddComponent<RigidBody>();
        body->SetMass(1.0f);
        auto* s = o->AddComponent<SpriteRenderer>();
        // The 5 must match the number of colours in kPalette.
        s->color = kPalette[i % 5];
        s->outlineColor = kOutline;
        s->outlineWidth = 0.05f;
        s->sortingOrder = 1;
        if (i % 2) {
            auto* c = o->AddComponent<CircleCollider>();
            c->SetRadius(0.4f);
            s->shape = SpriteShape::Circle;
            s->size = {0.8f, 0.8f};
        } else {
            auto* c = o->AddComponent<BoxCollider>();
            c->SetSize({0.8f, 0.8f});
            c->SetBounciness(0.2f);
            s->shape = SpriteShape::RoundedRect;
            s->size = {0.8f, 0.8f};
        }
        // DemoThud looks for this source on its own object.
        o->AddComponent<AudioSource>();
        o->AddComponent<DemoThud>();
        // Being switched off is what marks a shape as free for DemoRain::Drop.
        o->SetActive(false);
        r->pool.emplace_back(o);
    }
}

void BuildKnob(World& w, TextMesh* readout) {
    GameObject* canvasObj = w.CreateObject("Canvas");
    auto* canvas = canvasObj->AddComponent<Canvas>();
    // The "Main Camera" object must already exist with its Camera.
    canvas->worldCamera = w.FindIncludingInactive("Main Camera")->GetComponent<Camera>();
    canvasObj->AddComponent<RectTransform>();

    GameObject* disk = w.CreateObject("Knob Disk", canvasObj);
    auto* drt = disk->AddComponent<RectTransform>();
    drt->anchorMin = drt->anchorMax = {0.0f, 0.0f};
    drt->anchoredPosition = {150, 150};
    drt->sizeDelta = {170, 170};
    auto* dimg = disk->AddComponent<Image>();
    dimg->shape = ImageShape::Circle;
    dimg->color = Color(1, 1, 1, 0.18f);
    dimg->outlineColor = Color(1, 1, 1, 0.35f);
    dimg->outlineWidth = 3;

    GameObject* knob = w.CreateObject("Knob", disk);
    auto* krt = knob->AddComponent<RectTransform>();
    krt->sizeDelta = {70, 70};
    auto* kimg = knob->AddComponent<Image>();
    kimg->shape = ImageShape::Circle;
    kimg->color = Color::Bytes(0, 220, 200, 230);
    // Presses pass through the knob to the disk, which carries DemoKnob.
    kimg->raycastTarget = false;
    // It sits on the disk because Follow measures from its own object's pivot, which must stay
    // still while the knob moves.
    auto* k = disk->AddComponent<DemoKnob>();
    k->knob = krt;
    k->readout = readout;

    GameObject* title = w.CreateObject("Title", canvasObj);
    auto* trt = title->AddComponent<RectTransform>();
    trt->anchorMin = trt->anchorMax = {0.5f, 1.0f};
    trt->anchoredPosition = {0, -50};
    trt->sizeDelta = {800, 70};
    auto* text = title->AddComponent<UIText>();
    text->text = "Knockabout";
    text->fontSize = 56;
    text->color = Color::Bytes(255, 230, 120);
}

}  // namespace

void BuildDemoScene(World& w) {
    GameObject* cam = w.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 7.0f;
    camera->backgroundColor = kSky;
    cam->transform().SetPosition({0, 1.5f});
    cam->AddComponent<AudioSource>();

    // The ground ends at x = -9 and 9, exactly where the walls' inner faces stand.
    StaticBox(w, "Ground", {0, -5.0f}, {18.0f, 1.0f}, kGround);
    StaticBox(w, "Wall L", {-9.5f, 0.0f}, {1.0f, 11.0f}, kGround);
    StaticBox(w, "Wall R", {9.5f, 0.0f}, {1.0f, 11.0f}, kGround);
    BuildChain(w);
    BuildRain(w);

    GameObject* label = w.CreateObject("Readout");
    label->transform().SetPosition({0, -3.2f});
    auto* readout = label->AddComponent<TextMesh>();
    readout->text = "drag the knob";
    readout->characterSize = 0.55f;
    readout->color = Color::Bytes(220, 226, 240);
    readout->sortingOrder = 5;
    BuildKnob(w, readout);
}

}  // namespace ka
