// SPDX-License-Identifier: MIT
#include "core/skinad.h"

#include <cmath>

#include "core/equilibre.h"
#include "core/game_manager.h"
#include "core/jambe.h"
#include "core/pied.h"
#include "core/player_direction.h"
#include "modes/barre.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collision.h"
#include "platform/physics/point_effector.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"
#include "platform/util/random.h"

namespace ka {

namespace {

constexpr int kBlueLayer = 8;
constexpr int kRedLayer = 11;
constexpr int kPassThroughLayer = 20;
constexpr int kPassThroughAt = 70;  // counter value that lets bodies pass through
constexpr float kEnemyTouchDamage = 0.014f;

std::vector<GameObject*> DefaultKnockbackEffects(World& w) {
    std::vector<GameObject*> out;
    for (GameObject* o : w.objects())
        if (o->name == "explosion (2)") out.push_back(o);
    return out;
}

// The lister sits in a function-local static, so it is built on first use and can be replaced
// before any part exists.
skinad::KnockbackEffectLister& Lister() {
    static skinad::KnockbackEffectLister lister = DefaultKnockbackEffects;
    return lister;
}

// Changes the object and its whole subtree, since a layer set on a parent alone would leave the
// colliders below it on their old one.
void SetLayerTree(GameObject* o, int layer) {
    o->SetLayer(layer);
    for (GameObject* c : o->children()) SetLayerTree(c, layer);
}

template <class T>
void Switch(T* b, bool enabled) {
    if (b) b->SetEnabled(enabled);
}

}  // namespace

void skinad::SetKnockbackEffectLister(KnockbackEffectLister lister) {
    // An empty function brings the default back, so Punch has a callable lister whatever was
    // passed.
    Lister() = lister ? std::move(lister) : KnockbackEffectLister(DefaultKnockbackEffects);
}

void skinad::Start() {
    if (!source)
        if (GameObject* cam = world().Find("Main Camera")) source = cam->GetComponent<AudioSource>();
    // FixedUpdate puts this layer back after a pass-through, so it has to be read before contacts
    // can move the part to another one.
    layer = gameObject()->layer();
    m_isHead = gameObject()->name.find("Head") != std::string::npos;
    SkinChoose = GameManager::instance.get();
    Corps1 = world().Find(Player1 ? "Body" : "Body d");
    Corps2 = world().Find(Player1 ? "Body 2" : "Body 2 d");
}

void skinad::OnEnable() {
    if (!AiPart) return;
    // The resting height is taken on each activation and restored by OnDisable, so a fall during
    // one life does not carry over into the next.
    hauteur = transform().localPosition().y;
    if (AIParent) SetLayerTree(AIParent, kRedLayer);
}

void skinad::OnDisable() {
    if (!AiPart) return;
    // Ready for the enemy's next use from the pool.
    Desactive = -5;
    SetEnemyBodyEnabled(true);
    transform().SetLocalPosition({0.0f, hauteur});
    transform().SetLocalRotation(0.0f);
    if (BoutAi) {
        BoutAi->transform().SetLocalPosition({0.0f, 1.5f});
        BoutAi->transform().SetLocalRotation(0.0f);
    }
}

// FollowPlayer1's enabled state doubles as the mark of a conscious enemy: OnCollisionEnter tests
// it before scoring or dealing damage. Links left null are skipped.
void skinad::SetEnemyBodyEnabled(bool enabled) {
    Switch(FollowPlayer1, enabled);
    Switch(corpsCode1, enabled);
    Switch(corpsCode2, enabled);
    Switch(PiedCode1, enabled);
    Switch(PiedCode2, enabled);
    Switch(JambeCode1, enabled);
    Switch(JambeCode2, enabled);
}

void skinad::FixedUpdate() {
    // The counter loses one per step and rests at -1. The own layer returns on the step that takes
    // it from 1 to 0.
    if (invincib >= 0) {
        const int before = invincib--;
        if (before == 1) gameObject()->SetLayer(layer);
    }
    // A knock-out sets 100, so the body stays in the scene for 100 steps before it is switched
    // off.
    if (Desactive > 0) {
        Desactive -= 1;
        if (Desactive == 0 && AIAllBody) AIAllBody->SetActive(false);
    }
    // Heads never tilt. A body is turned upright by a rotation move (the nearest upright
    // angle, so a head that has spun round does not unwind whole turns) rather than a
    // teleport every step, which would fight the solver.
    if (m_isHead) {
        if (auto* rb = gameObject()->GetComponent<RigidBody>()) {
            float r = rb->rotation();
            // At 725 degrees the wrapped angle is 5, so the target is 720 and the head turns back
            // 5 degrees rather than two full turns.
            rb->MoveRotation(r - WrapAngle(r));
        } else
            transform().SetRotation(0.0f);
    }
}

void skinad::PlayBodySound() {
    AudioSource* s = source.get();
    if (!s) return;
    const int pick = Random::Range(0, 3);
    s->PlayOneShot(pick == 0 ? CoupBrakel1 : pick == 1 ? CoupBrakel2 : CoupBrakel3);
}

void skinad::OnCollisionEnter(const Collision& c) {
    GameObject* o = c.gameObject;
    if (!o) return;
    const int otherLayer = o->layer();

    if (otherLayer == kBlueLayer || otherLayer == kRedLayer) {
        // From rest at -1, four contacts in quick succession give 19, 39, 59 and 79, and the
        // fourth reaches the threshold. Without further contacts the part then passes through for
        // 79 steps.
        invincib += 20;
        if (invincib >= kPassThroughAt) gameObject()->SetLayer(kPassThroughLayer);
    }

    if (o->CompareTag("arme")) {
        const float speed = c.relativeVelocity.magnitude();
        for (GameObject* torso : {Corps1, Corps2}) {
            if (!torso) continue;
            if (auto* balance = torso->GetComponent<Equilibre>()) {
                // A hit at speed 12 adds 136 to the stun of each torso found; even a very slow one
                // adds 100.
                balance->stun += speed * 3.0f + 100.0f;
                equil = balance;
            }
        }
        if (AiPart && speed > ImpactPower && FollowPlayer1 && FollowPlayer1->enabled()) {
            // Switching the body off first makes the enabled test fail for later hits, so one
            // knock-out scores once. It also skips the touch damage further down for this same
            // collision.
            SetEnemyBodyEnabled(false);
            Desactive = 100;
            if (JoueurVIe && JoueurVIe->Hp > 0.0f) {
                JoueurVIe->_scoreValue = JoueurVIe->_scoreValue + 1.0f + BonusScore;
                // The hub keeps whole points, so a fractional bonus is dropped from its copy but
                // stays in the running score.
                if (GameManager* hub = SkinChoose.get()) hub->_scoreValue = static_cast<int>(JoueurVIe->_scoreValue);
            }
        }
    }

    // Damage is taken once per collision entry, not for every step the bodies stay in touch.
    if (AiPart && FollowPlayer1 && FollowPlayer1->enabled() && otherLayer == kBlueLayer &&
        o->name != "Slice Teleportation") {
        GameObject* parent = o->parent();
        if (parent && parent->name == "Player" && JoueurVIe) JoueurVIe->Hp -= kEnemyTouchDamage;
        if (world().Find("Perso 2") && parent && parent->name == "Player 2" && JoueurVIe2)
            JoueurVIe2->Hp -= kEnemyTouchDamage;
        Punch(c);
    }
}

void skinad::Punch(const Collision& c) {
    randomFrappe = Random::Range(0, 4);
    if (randomFrappe != 2) return;
    // The list is gathered once before the loops and its entries are used unchecked, so a lister
    // must not return null objects.
    const std::vector<GameObject*> effects = Lister()(world());
    for (const ContactPoint& cp : c.contacts) {
        for (GameObject* effect : effects) {
            if (effect->name == "explosion (2)") {
                // Going off and on again restarts an effect that is still active from an earlier
                // punch.
                effect->SetActive(false);
                effect->SetActive(true);
                if (GameObject* push = world().FindIncludingInactive("RedKnockback2"))
                    if (auto* effector = push->GetComponent<PointEffector>()) effector->forceMagnitude = 1000.0f;
                effect->transform().SetPosition(cp.point);
            }
            // The sound plays once per contact and effect, so two contacts with three effects
            // request six sounds, and an empty list gives none.
            PlayBodySound();
        }
    }
}

}  // namespace ka
