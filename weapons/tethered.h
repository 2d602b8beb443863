#pragma once
// Weapons on a line: the grappling hook, the yoyo and the paintbrush.
#include "weapons/weapon_step.h"

namespace ka {

class LineRenderer;
class ParticleSystem;

class grappin : public WeaponStep {
public:
    Vec2& power = Power;
    LineRenderer* filDuGrappin = nullptr;  // rope from the hand to the hook
    void FixedUpdate() override;
};

class Yoyo : public WeaponStep {
public:
    Vec2& YoyoMoove = direction;
    Vec2& YoyoPower = Power;
    SpriteRenderer* ImageIsReady = nullptr;
    Color _ulti = Color(1, 0.85f, 0.2f);  // indicator look while ready
    Color _nor = Color(0.35f, 0.35f, 0.4f);  // and after a power hit
    ParticleSystem* trail = nullptr;
    LineRenderer* filDuYoyo = nullptr;
    Yoyo() { m_steeredBodyFromScene = true; }
    void FixedUpdate() override;

protected:
    void StartOwn() override;
};

class Pinceau : public WeaponStep {
public:
    Vec2& YoyoMoove = direction;
    Vec2& YoyoPower = Power;
    SpriteRenderer* ImageIsReady = nullptr;
    Pinceau() { m_steeredBodyFromScene = true; }
    void FixedUpdate() override;
};

}  // namespace ka
