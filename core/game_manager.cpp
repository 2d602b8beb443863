// SPDX-License-Identifier: MIT
#include "core/game_manager.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/analytics.h"
#include "core/game_begin.h"
#include "core/skin_table.h"
#include "core/stored_keys.h"
#include "menus/menu_click.h"
#include "menus/menu_preview.h"
#include "menus/moving_tween.h"
#include "menus/skin_unlock.h"
#include "modes/round_end_view.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/ui.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "platform/tween/tween_system.h"
#include "platform/util/random.h"
#include "services/ad_policy.h"

namespace ka {

// Turns presses into changes of the match state and carries that state from the menu into the
// fight and back. Update passes each new touch to checkTouch, which calls the handler for the
// object under it; the handlers write the choices and refresh the menu's previews. "Go" and
// "Weaponize" only start countdowns, and FixedUpdate loads the scene when one runs out, while
// OnHomeClick and NewGame load theirs directly. Rewards and spending both go through PayCoins, and
// the on-screen counter merely animates the result. Start has to claim the instance and read the
// stored values before the rest is meaningful.
Ref<GameManager> GameManager::instance;

namespace {
// Languages of the countries where the data-protection notice must be shown.
constexpr std::array<std::string_view, 24> kGdpLanguages{
    "French",   "Italian",   "Greek",     "Dutch",   "Danish",        "Finnish",  "Bulgarian",  "Catalan",
    "Estonian", "German",    "Hungarian", "Latvian", "Lithuanian",    "Polish",   "Portuguese", "Romanian",
    "Slovak",   "Slovenian", "Spanish",   "Swedish", "SerboCroatian", "Croatian", "Serbian",    "Czech"};
}  // namespace

void GameManager::Start() {
    // The flag matters as well as the Destroy: Update, LateUpdate and FixedUpdate test it, so a
    // second hub neither handles touches nor runs countdowns while it still exists.
    if (instance && instance.get() != this) {
        // A reload of the menu brought a second hub: the first one stays.
        m_duplicate = true;
        world().Destroy(gameObject()->root());
        return;
    }
    instance = this;
    world().DontDestroyOnLoad(gameObject()->root());
    AffichageGdp();
    SkinNumber = keys::Skin.Get();
    // Only a player whose stored skins are exactly 1 gets the survival check. The larger value is
    // set in memory here; it reaches the store when AddSkinRandom next adds a skin to it.
    if (SkinNumber == 1) {
        ScoreSurvival = keys::HighScore.Get();
        // A veteran survivor starts with the survival skins (bits 0 and 13 to 22).
        if (ScoreSurvival > 5.0f) SkinNumber = 8380417;
    }
    BindOverlay();
    _isStop = false;
    _coin = keys::Coin.Get();
    if (_coinTextMain) _coinTextMain->text = std::to_string(_coin);
    LeftUser = keys::JoystickLeft.Get() == 0;
    _championShip = keys::InChampionship.Get() != 0;
    _isWinChampion = true;
}

// Points the overlay canvas at the current main camera. The hub outlives the scene's camera, so
// this has to be repeated after a scene change; FixedUpdate sees to that.
void GameManager::BindOverlay() {
    CameNewScene = Camera::main();
    if (screen) screen->worldCamera = CameNewScene.get();
}

void GameManager::AffichageGdp() {
    std::string lang = SystemLanguage();
    bool eu = std::find(kGdpLanguages.begin(), kGdpLanguages.end(), lang) != kGdpLanguages.end();
    // Both conditions must hold for the notice to open by itself: a listed language and a stored
    // Eu value of 0. The "PrivacyButton" press in checkTouch opens it regardless of either.
    if (!eu || keys::Eu.Get() != 0) return;
    for (GameObject* o : world().objects())
        if (o->name == "Gdp" && (o->GetComponent<SpriteRenderer>() || o->GetComponent<Image>())) o->SetActive(true);
}

void GameManager::Update() {
    if (m_duplicate) return;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch& t = Input::GetTouch(i);
        // The mouse is already a touch; its press is routed once, as that touch.
        if (t.phase == TouchPhase::Began) checkTouch(t.position);
    }
    // A fight pauses when the window loses the focus (the player went to another window).
    // The Back key pauses a fight too, so the keyboard alone reaches the pause.
    if ((world().input().focusLost() || world().input().backPressed()) && world().activeSceneName() == "GamePlay" &&
        Time::timeScale() > 0.0f)
        OnSettinsClick();
}

void GameManager::LateUpdate() {
    if (m_duplicate) return;
    // After every screen has read the Back key of this frame: a Back that only dismissed
    // the loading panel does nothing else.
    if (Input::GetKey(Key::Escape) || Input::GetKey(Key::AndroidBack))
        if (_loadingMain && _loadingMain->activeSelf()) _loadingMain->SetActive(false);
}

namespace {
// Gives null both when the scene has no "Main Camera" and when that object carries no audio
// source, so callers test the result before playing.
AudioSource* MainCameraSource(World& w) {
    GameObject* cam = w.Find("Main Camera");
    return cam ? cam->GetComponent<AudioSource>() : nullptr;
}

// Wraps `v` into lo..hi.
int Cycle(int v, int step, int lo, int hi) {
    int count = hi - lo + 1;
    // The remainder of a negative number is negative in C++, hence the second "+ count". Stepping
    // back from weapon 0 in 0..30 gives -1 % 31 = -1, then 30, so the choice wraps to 30. Stepping
    // on from level 9 in 1..9 gives 9 % 9 = 0, plus lo, so level 1.
    return lo + ((v - lo + step) % count + count) % count;
}

MenuClick* Menu() { return MenuClick::instance.get(); }
}  // namespace

void GameManager::Click(const ClipPtr& clip) {
    // The source belongs to the scene's camera, so it is looked up again whenever the reference is
    // empty. With no source found the press stays silent, but the handler still does its work.
    if (!source) source = MainCameraSource(world());
    if (AudioSource* s = source.get()) s->PlayOneShot(clip);
}

// Finds the one collider under the press and runs each test that matches its name or tag. The
// tests are separate ifs, not a chain, so an object whose name and tag both match triggers both
// actions.
void GameManager::checkTouch(Vec2 screenPosition) {
    Camera* cam = Camera::main();
    if (!cam) return;
    Collider* hit = world().physics().OverlapPoint(cam->ScreenToWorldPoint(screenPosition));
    if (!hit) return;
    GameObject* o = hit->gameObject();
    // Copies, not references: the tests further down still read them after earlier handlers have
    // run, and those handlers may switch objects off or load a scene.
    const std::string name = o->name;
    const std::string tag = o->tag;
    if (name == "Verrou Bleu" || name == "Verrou Rouge") {
        Click(clickSound);
        // The press on the lock itself asks for the face's unlock.
        const bool left = name == "Verrou Bleu";
        // Stops at the first active lock of the pressed side, so one press asks for one unlock
        // even if several locks share that side.
        for (Verrou* lock : world().FindObjectsOfType<Verrou>())
            if (lock->isLeft == left && lock->isActiveAndEnabled()) {
                lock->Pressed();
                break;
            }
    }
    if (name == "Coeur1" || name == "Coeur2") OnHealthClick();
    if (name == "PrivacyButton") {
        for (GameObject* g : world().objects())
            if (g->name == "Gdp" && (g->GetComponent<SpriteRenderer>() || g->GetComponent<Image>())) g->SetActive(true);
    }
    if (name == "Outline Bleu" || name == "Outline Rouge") Click(clickSound);
    if (name == "randomSame Button") OnRandomClick();
    if (name == "Left Handed Option") OnHandClick();
    if (name == "map+" && !Survival) OnMapNext();
    if (name == "map-" && !Survival) OnMapBack();
    if (name == "accessB+") OnCustomNext();
    if (name == "accessB-") OnCustomPrev();
    if (name == "accessR+") OnCustomNextRed();
    if (name == "accessR-") OnCustomPrevRed();
    // CharCustomize is true once a mode has been picked, so "Fight" works only from the view
    // before the set-up. A running countdown blocks it too, as it does the two player buttons
    // below.
    if (name == "Fight" && CountdownsIdle() && !CharCustomize) OnSurvivalClick();
    if (name == "WeaponBlue-") OnWeaponPrev();
    if (name == "WeaponBlue+") OnWeaponNext();
    if (name == "WeaponRed-") OnWeaponPrevRed();
    if (name == "WeaponRed+") OnWeaponNextRed();
    if (tag == "home") OnHomeClick();
    if (tag == "Player1" && CountdownsIdle()) OnSinglePlayClick();
    if (tag == "Player2" && CountdownsIdle()) OnMultiplayClick();
    if (name == "Go") OnGoClick();
    if (name == "Weaponize") {
        // FixedUpdate loads the menu when it finds the timer at 2. Counting down from 40, that is
        // the 39th physics step; one more step brings it to 0 and makes CountdownsIdle true again.
        TransitionTimerHome = 40;
        CharCustomize = true;
    }
}

// The part shared by the three mode buttons. Setting CharCustomize marks the set-up view as open
// until OnHomeClick or OnGoClick clears it.
void GameManager::ModeCommon() {
    Click(ButtonPress1);
    CharCustomize = true;
    if (PrivacyButton) PrivacyButton->SetActive(false);
}

void GameManager::OnSinglePlayClick() {
    OnePlayer = true;
    Survival = false;
    player2Te = "Enemy";
    ModeCommon();
    if (MenuClick* m = Menu())
        if (m->_levelText) {
            m->_levelText->text = std::to_string(AiLevel);
            if (GameObject* badge = m->_levelText->gameObject()->parent()) badge->SetActive(true);
        }
}

void GameManager::OnMultiplayClick() {
    OnePlayer = false;
    Survival = false;
    player2Te = "Player 2";
    ModeCommon();
}

void GameManager::OnSurvivalClick() {
    OnePlayer = true;
    Survival = true;
    // Survival is always entered with health bars, and OnHealthClick ignores presses while
    // Survival is set, so the bars stay on.
    HealthBar = true;
    RandomSameWeapon = false;
    ModeCommon();
    if (MenuClick* m = Menu())
        if (m->player2) m->player2->SetActive(false);
}

void GameManager::OnHomeClick() {
    Click(clickSound);
    // While a countdown runs, the set-up choices are left alone so that the pending scene load
    // keeps them. The scene check below is independent: outside "Menu1", home loads the menu
    // either way.
    if (CountdownsIdle()) {
        Survival = false;
        CharCustomize = false;
        if (MenuClick* m = Menu()) m->OnBack();
    }
    if (world().activeSceneName() != "Menu1") {
        Time::SetTimeScale(1.0f);  // home from a paused fight must not leave the menu frozen
        world().LoadScene("Menu1");
        Ads().ChangeMusic(0);
    }
}

void GameManager::OpenSetting() {
    Click(clickSound);
    if (_popupSettings) _popupSettings->SetActive(true);
}

void GameManager::OnSettinsClick() {
    Click(clickSound);
    // A fight pauses into its own settings pop-up (with home and continue); the menu's
    // travels with the hub.
    GameObject* popup = _popupSettings;
    // Only a fight scene is expected to hold a GameBegin; without one, or when it has no pop-up of
    // its own, the hub's pop-up stays selected.
    if (auto* begin = world().FindObjectOfType<GameBegin>(); begin && begin->_popupSetting)
        popup = begin->_popupSetting;
    // Stopping the clock with nothing on screen to restart it would freeze the game.
    if (!popup) return;
    popup->SetActive(true);
    Time::SetTimeScale(0.0f);
}

void GameManager::OpenShop() {
    Click(clickSound);
    if (world().activeSceneName() != "Menu1") return;
    if (MenuClick* m = Menu()) m->OpenShop();
}

void GameManager::OnWeaponNext() {
    Click(clickSound);
    weaponB = Cycle(weaponB, 1, 0, 30);
    // A signal that lasts until the end of the next FixedUpdate, which clears it. Code that wants
    // to react to a weapon change has to read it before then.
    Changeweapon = true;
    ChangeWeaponPlayer1();
}
void GameManager::OnWeaponPrev() {
    Click(clickSound);
    weaponB = Cycle(weaponB, -1, 0, 30);
    Changeweapon = true;
    ChangeWeaponPlayer1();
}
void GameManager::OnWeaponNextRed() {
    Click(clickSound);
    weaponR = Cycle(weaponR, 1, 0, 30);
    Changeweapon = true;
    ChangeWeaponPlayer2();
}
void GameManager::OnWeaponPrevRed() {
    Click(clickSound);
    weaponR = Cycle(weaponR, -1, 0, 30);
    Changeweapon = true;
    ChangeWeaponPlayer2();
}

void GameManager::OnChangeWeapon(int weaponID, bool isLeft) {
    Click(clickSound);
    if (isLeft) {
        // Pressing the card of the weapon already held puts it away: with weaponB at 7, card 7
        // gives 0 and card 9 gives 9. The ID is stored as passed, whereas the arrows keep to
        // 0..30.
        weaponB = weaponID == weaponB ? 0 : weaponID;
        ChangeWeaponPlayer1();
    } else {
        weaponR = weaponID == weaponR ? 0 : weaponID;
        ChangeWeaponPlayer2();
    }
    gameObject()->SetActive(true);
}

void GameManager::ChangeWeaponPlayer1() {
    if (MenuClick* m = Menu())
        if (m->player1)
            if (auto* p = m->player1->GetComponent<MenuPreview>()) p->ResetWeapon(weaponB);
}
void GameManager::ChangeWeaponPlayer2() {
    if (MenuClick* m = Menu())
        if (m->player2)
            if (auto* p = m->player2->GetComponent<MenuPreview>()) p->ResetWeapon(weaponR);
}

// Called after each change of face. It switches the side's three lock views on or off together,
// then shows the face on the preview even when it is locked, so the player sees what there is to
// unlock.
void GameManager::RefreshFaceLock(bool isLeft) {
    MenuClick* m = Menu();
    if (!m) return;
    // Faces keep their own lock keys (skins own "LockSkin"): see the skin table.
    bool locked = IsFaceLocked(isLeft ? AccesorieB : AccesorieR);
    for (GameObject* o : isLeft ? std::array{m->_lockLeft, m->imagelockLeft, m->_btLockLeft}
                                : std::array{m->_lockRight, m->imagelockRight, m->_btLockRight})
        if (o) o->SetActive(locked);
    if (GameObject* side = isLeft ? m->player1 : m->player2)
        if (auto* p = side->GetComponent<MenuPreview>()) p->ShowFace(isLeft ? AccesorieB : AccesorieR);
}

void GameManager::OnCustomNext() {
    Click(clickSound);
    AccesorieB = Cycle(AccesorieB, 1, 0, 29);
    RefreshFaceLock(true);
}
void GameManager::OnCustomPrev() {
    Click(clickSound);
    AccesorieB = Cycle(AccesorieB, -1, 0, 29);
    RefreshFaceLock(true);
}
void GameManager::OnCustomNextRed() {
    Click(clickSound);
    AccesorieR = Cycle(AccesorieR, 1, 0, 29);
    RefreshFaceLock(false);
}
void GameManager::OnCustomPrevRed() {
    Click(clickSound);
    AccesorieR = Cycle(AccesorieR, -1, 0, 29);
    RefreshFaceLock(false);
}

void GameManager::OnDifficultyClick() {
    source = MainCameraSource(world());
    if (AudioSource* s = source.get()) s->PlayOneShot(clickSound);
    AiLevel = Cycle(AiLevel, 1, 1, 9);
    if (MenuClick* m = Menu())
        if (m->_levelText) m->_levelText->text = std::to_string(AiLevel);
}

void GameManager::OnHealthClick() {
    // Leaves before the sound, so a press in survival gives no click that would suggest a change.
    if (Survival) return;
    if (!source) source = MainCameraSource(world());
    if (AudioSource* s = source.get()) s->PlayOneShot(clickSound);
    HealthBar = !HealthBar;
}

void GameManager::OnHandClick() {
    Click(clickSound);
    LeftUser = !LeftUser;
}

void GameManager::OnRandomClick() {
    Click(clickSound);
    RandomSameWeapon = !RandomSameWeapon;
}

void GameManager::OnMapNext() {
    Click(clickSound);
    map = Cycle(map, 1, 0, 31);
}
void GameManager::OnMapBack() {
    Click(clickSound);
    map = Cycle(map, -1, 0, 31);
}

void GameManager::OnSelectMap(int index) {
    Click(clickSound);
    // Taken as passed, without wrapping; the arrows move within 0..31.
    map = index;
}

void GameManager::OnGoClick() {
    if (CountdownsIdle()) {
        Click(ButtonPress1);
        TransitionTimerFight = 40;
        CharCustomize = false;
        if (map == 22) HealthBar = true;  // the menu's own arena is played with bars only
        for (GameObject* o : world().objects())
            if (o->name == "TransisionScene") o->SetActive(true);
    }
    // The order of the tests decides the name. Two players are settled first, and the championship
    // flag counts only for one player in survival: with that flag set but Survival off, the mode
    // is still "single_player".
    const char* mode = !OnePlayer      ? (Survival ? "survival_2_player" : "multi_player")
                       : !Survival     ? "single_player"
                       : _championShip ? "championship"
                                       : "survival_1_player";
    Tracking().logEventFb("level_status", "action_name", mode);
}

void GameManager::FixedUpdate() {
    if (m_duplicate) return;
    if (TransitionTimerHome > 0) {
        int before = TransitionTimerHome--;
        // Tests the value before the decrement, so each countdown meets 2 exactly once and loads
        // its scene once.
        if (before == 2) {
            world().LoadScene("Menu1");
            Ads().ChangeMusic(0);
        }
    }
    if (TransitionTimerFight > 0) {
        int before = TransitionTimerFight--;
        if (before == 2) {
            world().LoadScene("GamePlay");
            Ads().ChangeMusic(1);
            // Victories are cleared only here, when a new match starts from the set-up. NewGame
            // reloads "GamePlay" without touching them, so the score carries over from round to
            // round.
            GaucheVictory = 0;
            DroiteVictory = 0;
        }
    }
    const std::string& scene = world().activeSceneName();
    // In a fight the overlay is bound again only once the old camera is gone. In a scene with
    // "Menu" in its name it is bound on every physics step.
    if (((scene == "game" || scene == "GamePlay") && !CameNewScene) || scene.find("Menu") != std::string::npos)
        BindOverlay();
    Changeweapon = false;
}

void GameManager::ShowCoin(int mode) {
    if (_coinEndGame) _coinEndGame->SetActive(true);
    // Level 3 pays 3 * 5 + 20 = 35 coins and level 9 pays 65. Mode 1 instead multiplies the value
    // already there, 12 becoming 60, so it needs a fresh _scoreValue before each call.
    if (mode == 0)
        _scoreValue = AiLevel * 5 + 20;
    else if (mode == 1)
        _scoreValue = _scoreValue * 5;
    StartRoutine(CoinAnim());
}

Routine GameManager::CoinAnim() {
    if (_coinTextEndGame) _coinTextEndGame->text = std::to_string(_scoreValue);
    for (MovingTween* coin : _coinMoving) {
        GameObject* o = coin->gameObject();
        // Cancelled before the reset, since a tween left from an earlier payout would drag the
        // coin away from its starting place again.
        world().tweens().CancelAll(o);
        if (auto* rt = o->GetComponent<RectTransform>())
            rt->anchoredPosition = {};
        else
            o->transform().SetLocalPosition({});
    }
    co_await WaitSeconds{0.5f};
    // Taken before PayCoins overwrites _coin; the counter needs the old balance as its starting
    // number.
    const int before = _coin;
    // Read after the half-second wait, so _scoreValue must not change between ShowCoin and this
    // point. The coins are paid before they fly, so the balance does not depend on the animation
    // finishing.
    PayCoins(_scoreValue);
    if (_coinTextEndGame) _coinTextEndGame->text = std::to_string(_scoreValue);
    if (_coinTarget) {
        auto* rt = _coinTarget->GetComponent<RectTransform>();
        Vec2 target = rt ? rt->pivotScreenPosition() : _coinTarget->transform().position();
        for (MovingTween* coin : _coinMoving) coin->Init(target);
    }
    co_await WaitSeconds{0.75f};
    RunCounter(before, _coin);
}

void GameManager::RunCounter(int from, int to) {
    // The tween outlasts this call, so it captures a Ref and tests it at each update in case the
    // text has gone. It only changes what is shown; _coin already holds the final sum.
    Ref<UIText> text = _coinTextMain;
    world().tweens().Value(gameObject(), static_cast<float>(from), static_cast<float>(to), 0.75f, [text](float v) {
        if (text) text->text = std::to_string(static_cast<int>(v));
    });
    if (_coinScale) _coinScale->Play("pulse");
}

void GameManager::CongCoin(int count) {
    const int before = _coin;
    PayCoins(count);
    RunCounter(before, _coin);
}

void GameManager::PayCoins(int count) {
    // One add in the store, not a write of our own sum: another game on the same store
    // keeps its coins too, and the balance shown is the stored one.
    std::optional<int> stored = keys::Coin.Add(count);
    // The stored sum may differ from _coin + count: with 100 shown, 20 added by another game and
    // 35 paid here, _coin becomes 155. If the store returns nothing, the coins are added to the
    // balance in memory.
    _coin = stored ? *stored : SaturatingAdd(_coin, count);
}

Routine GameManager::NewGame() {
    // The round this wait belongs to: when the player leaves it first (home, next fight),
    // the wait has nothing left to start.
    Ref<GameObject> round;
    const RoundEndView* view = world().FindObjectOfType<RoundEndView>();
    // Remembered apart from the Ref, because an empty Ref after the wait could mean either that
    // the round's view was destroyed or that there never was one. Only the first case cancels the
    // next round.
    const bool bound = view != nullptr;
    if (bound) round = view->gameObject();
    co_await WaitSeconds{2.5f};
    if (bound && !round) co_return;
    if (_inChampion) {
        world().LoadScene("Menu1");
        Ads().ChangeMusic(0);
    } else {
        world().LoadScene("GamePlay");
        Ads().ChangeMusic(1);
    }
}

void GameManager::CheckChampionship(bool isWin) {
    _inChampion = true;
    // Only a win uses up a round; a loss leaves _countRound as it was and is recorded in
    // _isWinChampion.
    if (isWin) _countRound -= 1;
    _isWinChampion = isWin;
}

void GameManager::AddSkinRandom() {
    if (Random::Range(0, 2) == 1) {
        const int b = 1 << Random::Range(1, 27);
        // The bit is known to be clear, so adding it equals setting it: 5 plus 8 gives 13. If the
        // drawn skin is already owned, nothing is granted and there is no second draw.
        if ((SkinNumber & b) == 0) {
            keys::Skin.Set(SkinNumber + b);
            SkinNumber = keys::Skin.Get();
            if (GameObject* fx = world().Find("SoundEffect"))
                if (auto* s = fx->GetComponent<AudioSource>()) s->PlayOneShot(successSound);
        }
    }
    if (!Survival) StartRoutine(NewGame());
}

void GameManager::CloseLoading() {
    if (_loadingMain) _loadingMain->SetActive(false);
}

}  // namespace ka
