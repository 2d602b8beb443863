// SPDX-License-Identifier: MIT
#pragma once
// Weapons on a line: the grappling hook, the yoyo and the paintbrush with its ink.
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/scene/object.h"
#include "weapons/weapon_step.h"

namespace ka {

class DistanceJoint;
class LineRenderer;
class ParticleSystem;
class Transform;
struct Collision;

/// The grappling hook. The behaviour sits on the launcher in the hand; `rb` is the body
/// of the hook that flies (`GrabShoot`), steered by `speed`, while the hook shown at
/// home (`GrabStatic`) is steered by `maniment`. A hook that strikes something holds
/// there and hauls the arm `bras` along the rope.
class grappin : public WeaponStep {
public:
    Vec2& power = Power;
    GameObject* bras = nullptr;            // the arm that holds the hook: the rope's other end
    LineRenderer* filDuGrappin = nullptr;  // the rope, on its own object
    GameObject* GrabStatic = nullptr;      // the hook as shown while held
    GameObject* GrabShoot = nullptr;       // the hook as shown while flying; carries `rb`
    float shoot = 0.0f;                    // throw impulse per unit of aim (times 1.2)
    bool isGrab = true;                    // the hook is home
    int GrabCount = 0;                     // steps of hauling left; decremented every step, may go negative
    int timeGrab = 0;                      // steps left before the hook is reeled in regardless
    float Distance = 0.0f;                 // units from the hook to `bras`, taken every step

    grappin() { m_steeredBodyFromScene = true; }
    void FixedUpdate() override;
    /// A contact of the flying hook (`GrabShoot` forwards its contacts here).
    void OnHookContact(const Collision& collision);
    /// Puts the hook home: the held hook shown, the flying one frozen and hidden, the
    /// rope off. Outside the physics step.
    void ReelIn();

protected:
    void StartOwn() override;

private:
    Vec2 HookPosition() const;
    void SetRope(Vec2 hook, Vec2 arm);
    void Throw();
    void Haul();
    void StopHook();
};

/// On the flying hook: hands its contacts to the launcher's `grappin`.
class GrabShootContact : public Behaviour {
public:
    Ref<grappin> owner;
    void OnCollisionEnter(const Collision& collision) override;
};

/// The yoyo: swung by the stick on its string; its power hit is an explosion that holds
/// the yoyo still for 50 steps.
class Yoyo : public WeaponStep {
public:
    Vec2& YoyoMoove = direction;
    Vec2& YoyoPower = Power;
    GameObject* Bras = nullptr;                   // the hand: the string's other end
    LineRenderer* filDuYoyo = nullptr;            // the string, in world space
    ParticleSystem* YOYO = nullptr;               // the trail
    GameObject* ExplosionYoyo = nullptr;          // the blast that is seen, under the yoyo
    GameObject* ExplosionYoyoCollider = nullptr;  // the blast that hurts; switches the push on
    SpriteRenderer* ImageIsReady = nullptr;
    Color _ulti = Color(1, 0.85f, 0.2f);     // indicator look while ready
    Color _nor = Color(0.35f, 0.35f, 0.4f);  // and after a power hit
    Vec2 YoyoOffset;                         // the yoyo's centre in its object's frame
    int stopCounter = 0;                     // steps of braking left after striking a weapon
    float Distance = 0.0f;                   // units from the yoyo to `Bras`

    Yoyo() {
        m_steeredBodyFromScene = true;
        PowerCooldown = 200;
    }
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    /// World position of the yoyo itself (not its grip).
    Vec2 YoyoPosition() const;

protected:
    void StartOwn() override;
};

/// The paintbrush: its power hit throws the ink blob `Encre`.
class Pinceau : public WeaponStep {
public:
    Vec2& YoyoMoove = direction;
    Vec2& YoyoPower = Power;
    SpriteRenderer* ImageIsReady = nullptr;
    GameObject* Encre = nullptr;  // the single ink blob
    GameObject* brush = nullptr;  // the brush head the blob leaves from
    float inkStrength = 140.0f;   // impulse per unit of aim

    Pinceau() {
        m_steeredBodyFromScene = true;
        PowerCooldown = 225;
    }
    void FixedUpdate() override;
};

/// The ink blob: draws a line from the brush tip to itself, lassoes the fighter or
/// weapon it strikes, hardens into a steel plank on anything else, or turns into a
/// falling crate after 30 steps of flight.
class Encre : public Behaviour {
public:
    LineRenderer* TraitEncre = nullptr;  // the ink line, on the blob
    Transform* encreOrigin = nullptr;    // the brush tip, where the line starts
    Ref<GameObject> traitFin;            // where the line ends: the blob, or what it lassoed
    int state = 0;                       // 0 flying, 1 lasso, 2 plank, 3 crate
    int count = 0;                       // steps since activation
    bool Col = false;                    // the blob has already turned into something
    Ref<GameObject> Pinceau;             // the brush; its distance joint is the lasso
    std::vector<Ref<GameObject>> Solid;  // pooled bars that become crates and planks
    bool Isblue = true;                  // colour family of the crate
    float angleRot = 0.0f;               // degrees the bars' looks are turned by
    float minBarLength = 0.3f;           // a shorter bar would have no collider to build
    Ref<RigidBody> CorpsGrab;            // the lassoed body
    float Dist = 0.0f;                   // lasso length when caught
    Ref<PlayerDirection> Dir;            // whose wanted direction drags the lassoed body
    ClipPtr PowerAbilityLink, PowerAbilitySolid, PowerAbilityCaisse;
    Ref<AudioSource> source;
    Ref<GameManager> gManag;

    static constexpr int kCrateStep = 30;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    DistanceJoint* Lasso() const;
    void ReleaseLasso();
    void ShowBlob(bool on);
    void Play(const ClipPtr& clip);
    GameObject* PickBar() const;
    /// Lays `bar` along the ink line and activates it.
    void SpawnBar(GameObject* bar);
    void Crate();
    void Plank();
    void Catch(GameObject* other, RigidBody* body);
};

/// A crate's shape: the bar it starts as draws its two sides together until it is
/// square, then shrinks to a side of 5.
class solidEncre : public Behaviour {
public:
    float xDim = 1.0f, yDim = 1.0f;      // the scale aimed at this step
    float DimChanger = 0.5f;             // shrink per step once square
    SpriteRenderer* Box = nullptr;       // crate look
    SpriteRenderer* barAcier = nullptr;  // steel plank look

    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;
};

}  // namespace ka
