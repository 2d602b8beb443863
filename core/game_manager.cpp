#include "core/game_manager.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/stored_keys.h"
#include "menus/moving_tween.h"
#include "modes/round_end_view.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/ui.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_system.h"
#include "platform/util/random.h"
#include "services/ad_policy.h"

namespace ka {

Ref<GameManager> GameManager::instance;

namespace {
// Languages of the countries where the data-protection notice must be shown.
constexpr std::array<std::string_view, 24> kGdpLanguages{
    "French",  "Italian", "Greek",    "Dutch",      "Danish",  "Finnish",   "Bulgarian",     "Catalan",
    "Estonian", "German", "Hungarian", "Latvian",   "Lithuanian", "Polish", "Portuguese",    "Romanian",
    "Slovak",  "Slovenian", "Spanish", "Swedish",   "SerboCroatian", "Croatian", "Serbian", "Czech"};
}  // namespace

void GameManager::Start() {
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

void GameManager::BindOverlay() {
    CameNewScene = Camera::main();
    if (screen) screen->worldCamera = CameNewScene.get();
}

void GameManager::AffichageGdp() {
    std::string lang = SystemLanguage();
    bool eu = std::find(kGdpLanguages.begin(), kGdpLanguages.end(), lang) != kGdpLanguages.end();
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
    if (Input::GetKey(Key::Escape) || Input::GetKey(Key::AndroidBack))
        if (_loadingMain && _loadingMain->activeSelf()) _loadingMain->SetActive(false);
}

void GameManager::checkTouch(Vec2) {
    // The fight set-up screen reads presses here; until it exists a press changes nothing.
}

void GameManager::FixedUpdate() {
    if (m_duplicate) return;
    if (TransitionTimerHome > 0) {
        int before = TransitionTimerHome--;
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
            GaucheVictory = 0;
            DroiteVictory = 0;
        }
    }
    const std::string& scene = world().activeSceneName();
    if (((scene == "game" || scene == "GamePlay") && !CameNewScene) || scene.find("Menu") != std::string::npos)
        BindOverlay();
    Changeweapon = false;
}

void GameManager::ShowCoin(int mode) {
    if (_coinEndGame) _coinEndGame->SetActive(true);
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
        world().tweens().CancelAll(o);
        if (auto* rt = o->GetComponent<RectTransform>())
            rt->anchoredPosition = {};
        else
            o->transform().SetLocalPosition({});
    }
    co_await WaitSeconds{0.5f};
    const int before = _coin;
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
    _coin = stored ? *stored : SaturatingAdd(_coin, count);
}

Routine GameManager::NewGame() {
    // The round this wait belongs to: when the player leaves it first (home, next fight),
    // the wait has nothing left to start.
    Ref<GameObject> round;
    const RoundEndView* view = world().FindObjectOfType<RoundEndView>();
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
    if (isWin) _countRound -= 1;
    _isWinChampion = isWin;
}

void GameManager::AddSkinRandom() {
    if (Random::Range(0, 2) == 1) {
        const int b = 1 << Random::Range(1, 27);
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
