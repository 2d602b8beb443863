// SPDX-License-Identifier: MIT
#pragma once
// A lethal zone. The first fighter body part (or kicking boot) that touches one decides
// the round: the other side wins, play stops, the end message shows, the score and the
// single player's coins are counted, and the hub loads the next round.
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace ka {

class GameManager;
class RigidBody;
class RoundEndView;
class World;

class endgame : public Behaviour {
public:
    Ref<GameManager> GameManag;
    RoundEndView* _gameBegin = nullptr;
    RigidBody* rbjoueur1 = nullptr;  // blue's head
    RigidBody* rbjoueur2 = nullptr;  // red's head
    bool Bomb = false;               // also takes parts passing through bodies (layer 20), as a trigger

    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

    /// The round's steps once a side has lost (also used by tests and scripted ends).
    void Decide(bool blueWon);

private:
    void Touched(GameObject* other, bool trigger);
    Routine WaitShowAds();
};

/// Switches off the collider of every lethal zone in the scene, so no second ending fires.
void DisableEveryLethalZone(World& world);

}  // namespace ka
