// SPDX-License-Identifier: MIT
#pragma once
// The game state hub: the one object that outlives every scene. It holds the player's
// choices, the match score, the coin balance and its overlay, and the countdowns that
// switch between the menu and the fight.
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"
#include "platform/util/math.h"

namespace ka {

class Animator;
class AudioSource;
class Camera;
class Canvas;
class MovingTween;
class UIText;

class GameManager : public Behaviour {
public:
    /// The live hub; empty before the first menu load.
    static Ref<GameManager> instance;

    // Player choices.
    bool OnePlayer = false;
    bool Survival = false;
    bool HealthBar = false;
    bool LeftUser = true;
    int AiLevel = 3;
    int weaponB = 0, weaponR = 0;
    int AccesorieB = 0, AccesorieR = 0;
    int map = 21;  // 21: a random arena
    bool RandomSameWeapon = false;
    bool CharCustomize = false;
    bool Changeweapon = false;
    bool SwordDuel = false;  // two-player fights add a free blade for each player
    std::string player2Te = "Player 2";

    // Match and round state.
    int GaucheVictory = 0, DroiteVictory = 0;
    bool _isStop = false;
    int _countWin = 0;
    int TransitionTimerHome = 0, TransitionTimerFight = 0;  // physics steps

    // Championship.
    bool _championShip = false;
    bool _inChampion = false;
    bool _isWinChampion = true;
    int _countRound = 0;
    int _rewardChampion = 0;

    // Coins and skins.
    int _coin = 0;
    int _scoreValue = 0;
    UIText* _coinTextMain = nullptr;
    GameObject* _coinEndGame = nullptr;
    UIText* _coinTextEndGame = nullptr;
    std::vector<MovingTween*> _coinMoving;
    GameObject* _coinTarget = nullptr;
    Animator* _coinScale = nullptr;  // plays its "pulse" state
    int SkinNumber = 1;
    int limitNumber = 0;
    float ScoreSurvival = 0.0f;

    // Overlay, pop-ups and sound.
    Canvas* screen = nullptr;
    Ref<Camera> CameNewScene;
    GameObject* _loadingMain = nullptr;
    GameObject* _popupAmazing = nullptr;
    GameObject* _popupSettings = nullptr;
    Ref<GameObject> PrivacyButton;  // lives in the menu scene, which reloads under the hub
    Ref<AudioSource> source;
    ClipPtr clickSound, ButtonPress1, successSound;
    float Volume = 0.0f;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

    /// Shows the end-of-round coin panel and pays the reward (mode 0 single-player win,
    /// 1 survival, other: `_scoreValue` as it is).
    void ShowCoin(int mode);
    Routine CoinAnim();
    /// Adds `count` coins (negative spends), stores the balance at once, runs the counter.
    void CongCoin(int count);
    /// Waits 2.5 s of game time, then starts the next round (or returns to the menu).
    Routine NewGame();
    void CheckChampionship(bool isWin);
    /// End of every round: may grant a random skin (stored at once), then, outside
    /// survival, starts NewGame.
    void AddSkinRandom();
    void CloseLoading();
    void AffichageGdp();
    /// A press on the set-up screen (screen pixels): picks the action by the name or tag
    /// of the world collider under it.
    void checkTouch(Vec2 screenPosition);

    // The fight set-up screen's operations. Each plays one short sound on `source`.
    void OnSinglePlayClick();
    void OnMultiplayClick();
    void OnSurvivalClick();
    /// Leaves the set-up view; outside the menu scene, loads it.
    void OnHomeClick();
    /// Opens the settings pop-up and stops the game clock.
    void OnSettinsClick();
    /// Opens the settings pop-up; the clock runs on.
    void OpenSetting();
    void OpenShop();
    void OnWeaponNext();
    void OnWeaponPrev();
    void OnWeaponNextRed();
    void OnWeaponPrevRed();
    /// A weapon card: selects `weaponID` for a side, or 0 when it is already the side's.
    void OnChangeWeapon(int weaponID, bool isLeft);
    void OnCustomNext();
    void OnCustomPrev();
    void OnCustomNextRed();
    void OnCustomPrevRed();
    void OnDifficultyClick();
    void OnHealthClick();
    void OnHandClick();
    void OnRandomClick();
    void OnMapNext();
    void OnMapBack();
    void OnSelectMap(int index);
    /// Starts the fight countdown (ignored while a countdown runs) and reports the mode.
    void OnGoClick();
    /// Shows the chosen weapon on the menu's blue (red) fighter preview.
    void ChangeWeaponPlayer1();
    void ChangeWeaponPlayer2();
    /// Shows the lock views of one side's face when that face is locked.
    void RefreshFaceLock(bool isLeft);

private:
    void Click(const ClipPtr& clip);
    void ModeCommon();
    bool CountdownsIdle() const { return TransitionTimerHome <= 0 && TransitionTimerFight <= 0; }
    void BindOverlay();
    void RunCounter(int from, int to);
    /// Adds `count` to the stored balance and takes the stored sum as `_coin`.
    void PayCoins(int count);
    bool m_duplicate = false;
};

}  // namespace ka
