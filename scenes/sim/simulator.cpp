#include "scenes/sim/simulator.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

#include "arenas/hazards/movible_object.h"
#include "core/collision_weapon.h"
#include "core/equilibre.h"
#include "core/game_manager.h"
#include "core/left_joystick.h"
#include "core/player_direction.h"
#include "core/stored_keys.h"
#include "modes/barre.h"
#include "modes/round_end_view.h"
#include "platform/data/json.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"
#include "platform/store/memory_settings_store.h"
#include "platform/time/time_state.h"
#include "platform/util/log.h"
#include "platform/util/random.h"
#include "scenes/launch.h"
#include "scenes/scenes.h"
#include "weapons/weapon_step.h"

namespace ka {

namespace {

constexpr float kLostX = 80.0f, kLostBelow = -45.0f, kLostAbove = 80.0f;
constexpr std::size_t kMaxIncidents = 20;

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    double pos = q * static_cast<double>(v.size() - 1);
    auto lo = static_cast<std::size_t>(std::floor(pos));
    auto hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (pos - static_cast<double>(lo));
}

// Blue's weapons read a joystick, never the computer: this hands them blue's wanted
// direction as red's weapons get red's (one step later, which a person's stick is too),
// with no finger down so power hits fire on the first zero direction.
class BlueStickFromComputer : public Behaviour {
public:
    PlayerDirection* controller = nullptr;
    LeftJoystick* stick = nullptr;
    void FixedUpdate() override {
        if (!controller || !stick) return;
        Vec2 d = controller->direction * 0.25f;
        stick->inputVector = {d.x, d.y, 0};
        stick->IsTouching = false;
    }
};

// Blue becomes a computer player aiming at red's upper torso, at its own level.
void MakeBlueComputerDriven(World& world, int level) {
    GameObject* dir = world.FindIncludingInactive("Direction");
    GameObject* redTorso = world.FindIncludingInactive("Body d");
    if (!dir) return;
    auto* pd = dir->GetComponent<PlayerDirection>();
    if (!pd) return;
    pd->AiMaster = true;
    if (redTorso) pd->target = &redTorso->transform();
    (void)level;
    auto* relay = world.CreateObject("Sim Blue Stick")->AddComponent<BlueStickFromComputer>();
    relay->controller = pd;
    relay->stick = world.FindObjectOfType<LeftJoystick>(true);
}

// Once the round has started, blue's weights follow its own level (red's follow the hub's).
void SetBlueLevel(World& world, int level) {
    if (GameObject* dir = world.FindIncludingInactive("Direction"))
        if (auto* pd = dir->GetComponent<PlayerDirection>(); pd && pd->AI) pd->SetUpWeights(level);
}

// Level 0 is a fighter that receives no input at all, as a player who never touches the
// screen. Blue simply keeps its untouched stick. Red stays computer-driven, so its weapons
// keep reading its wanted direction, but it never decides and aims at its own steering
// body, so that direction stays zero: it neither walks, charges nor arms a power hit.
void MakeIdle(World& world, const char* directionName) {
    GameObject* dir = world.FindIncludingInactive(directionName);
    auto* pd = dir ? dir->GetComponent<PlayerDirection>() : nullptr;
    if (!pd) return;
    pd->CancelInvoke();
    pd->Devx = pd->Devy = 0.0f;
    pd->target = &dir->transform();
}

SimSummary* g_counting = nullptr;  // the summary the breakdown hooks add to

void CountDamage(const CollisionWeapon& hitter, float lost) {
    if (g_counting) g_counting->damageBy[hitter.BlueObject ? 0 : 1][hitter.gameObject()->name] += lost;
}

void CountRelease(const WeaponStep& weapon) {
    if (g_counting) ++g_counting->powerHits[weapon.PlayerOneOrTwo ? 1 : 0];
}

void Progress(int done, int total) {
    const int width = 40;
    int filled = total > 0 ? done * width / total : width;
    std::fprintf(stderr, "\r[%.*s%*s] %d/%d", filled, "########################################", width - filled, "",
                 done, total);
    if (done == total) std::fputc('\n', stderr);
    std::fflush(stderr);
}

}  // namespace

SimSummary RunSimulator(const SimOptions& o) {
    SimSummary out;
    Log::SetEcho(false);
    Random::Seed(o.seed);
    MemorySettingsStore store;
    SetStore(&store);
    // Every weapon owned, so random draws cover all thirty; the rating request never
    // stops the clock between rounds.
    for (int id = 9; id <= 30; ++id) keys::Weapon.Set(id, 1);
    keys::HasRated.Set(1);
    GameManager::instance.reset();
    PendingLaunch().enabled = false;
    if (o.breakdown) {
        g_counting = &out;
        CollisionWeapon::onDamage = CountDamage;
        WeaponStep::onRelease = CountRelease;
    }

    const bool progress = o.progress && !o.json && isatty(STDERR_FILENO);
    std::vector<double> lengths;
    long long uprightSteps = 0, countedSteps = 0;
    auto wallStart = std::chrono::steady_clock::now();
    {
        World world;
        RegisterScenes(world);
        world.LoadSceneNow("Menu1");
        world.StepFrames(1);
        GameManager* hub = GameManager::instance.get();
        if (!hub) {
            Log::Error("simulator: the menu built no game manager");
            SetStore(nullptr);
            return out;
        }
        hub->OnePlayer = true;  // red as in single-player
        hub->HealthBar = o.healthBars;
        hub->AiLevel = o.redLevel;
        hub->weaponB = o.blueWeapon;
        hub->weaponR = o.redWeapon;
        hub->map = o.arena;
        hub->TransitionTimerFight = 40;

        int played = 0;
        std::set<std::string> reported;  // bodies already reported this round
        ObjectId roundScene{};
        double roundStart = 0.0;
        bool decided = false;
        const long long stepLimit = static_cast<long long>(o.rounds) * static_cast<long long>((o.timeLimit + 10.0f) * 50.0f) + 1000;
        while (played < o.rounds && out.steps < stepLimit) {
            // A fresh fight scene: a new round starts.
            GameObject* body = world.FindIncludingInactive("Body");
            if (world.activeSceneName() == "GamePlay" && body && !(body->id() == roundScene)) {
                roundScene = body->id();
                reported.clear();
                if (o.blueLevel > 0) MakeBlueComputerDriven(world, o.blueLevel);
                roundStart = world.time().time;
                decided = false;
                world.StepFrames(1);  // the round's behaviours start
                ++out.steps;
                SetBlueLevel(world, o.blueLevel);
                if (o.redLevel == 0) MakeIdle(world, "Direction2");
                continue;
            }
            world.StepFrames(1);
            ++out.steps;
            if (world.activeSceneName() != "GamePlay") continue;
            if (o.onStep && !decided)
                o.onStep(world, played, std::lround((world.time().time - roundStart) / TimeState::kFixedDeltaTime));

            for (RigidBody* b : world.FindObjectsOfType<RigidBody>()) {
                // Shuttles run on fixed legs; the station's trains wait far off stage by design.
                if (b->gameObject()->GetComponent<MovibleObject>()) continue;
                Vec2 p = b->position();
                bool nan = !p.isFinite() || !std::isfinite(b->rotation());
                bool lost = !nan && (std::abs(p.x) > kLostX || p.y < kLostBelow || p.y > kLostAbove);
                if (nan) ++out.nanEvents;
                if (lost) ++out.lostBodies;
                if ((nan || lost) && out.incidents.size() < kMaxIncidents &&
                    reported.insert(b->gameObject()->name).second) {
                    char line[160];
                    std::snprintf(line, sizeof line, "round %d: %s %s at (%.1f, %.1f)", played + 1,
                                  b->gameObject()->name.c_str(), nan ? "is not finite" : "left the world", p.x, p.y);
                    out.incidents.push_back(line);
                }
            }
            for (const char* name : {"Body", "Body d"}) {
                GameObject* t = world.Find(name);
                if (!t) continue;
                auto* balance = t->GetComponent<Equilibre>();
                if (balance && balance->stun >= 1.0f) continue;
                ++countedSteps;
                if (std::abs(WrapAngle(t->transform().rotation())) <= 30.0f) ++uprightSteps;
            }

            double length = world.time().time - roundStart;
            if (!decided && hub->_isStop) {
                decided = true;
                bool byBar = false;
                for (barre* bar : world.FindObjectsOfType<barre>())
                    if (bar->Hp <= 0.0f) byBar = true;
                (byBar ? out.decidedBar : out.decidedContact) += 1;
                lengths.push_back(length);
                ++played;
                if (progress) Progress(played, o.rounds);
            } else if (!decided && length >= o.timeLimit) {
                // Undecided: the next round starts as a decided one would.
                ++out.undecided;
                ++played;
                decided = true;
                if (progress) Progress(played, o.rounds);
                world.LoadScene("GamePlay");
            }
        }
        out.winsBlue = hub->GaucheVictory;
        out.winsRed = hub->DroiteVictory;
    }
    auto wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    out.rounds = o.rounds;
    out.roundSecondsMedian = Percentile(lengths, 0.5);
    out.roundSecondsP90 = Percentile(lengths, 0.9);
    out.uprightShare = countedSteps > 0 ? static_cast<double>(uprightSteps) / static_cast<double>(countedSteps) : 0.0;
    out.stepsPerSecond = wall > 0 ? static_cast<double>(out.steps) / wall : 0.0;
    CollisionWeapon::onDamage = nullptr;
    WeaponStep::onRelease = nullptr;
    g_counting = nullptr;
    SetStore(nullptr);
    GameManager::instance.reset();
    return out;
}

std::string SummaryJson(const SimSummary& s, bool wallClock) {
    Json j;
    j["rounds"] = s.rounds;
    j["decided_contact"] = s.decidedContact;
    j["decided_bar"] = s.decidedBar;
    j["undecided"] = s.undecided;
    j["wins_blue"] = s.winsBlue;
    j["wins_red"] = s.winsRed;
    j["round_seconds_median"] = std::round(s.roundSecondsMedian * 1000.0) / 1000.0;
    j["round_seconds_p90"] = std::round(s.roundSecondsP90 * 1000.0) / 1000.0;
    j["upright_share"] = std::round(s.uprightShare * 10000.0) / 10000.0;
    j["nan_events"] = s.nanEvents;
    j["lost_bodies"] = s.lostBodies;
    if (wallClock) j["steps_per_second"] = std::round(s.stepsPerSecond);
    if (!s.damageBy[0].empty() || !s.damageBy[1].empty() || s.powerHits[0] || s.powerHits[1]) {
        const double rounds = std::max(s.rounds, 1);
        Json b;
        for (int side = 0; side < 2; ++side) {
            Json one, damage;
            one["power_hits_per_round"] = std::round(static_cast<double>(s.powerHits[side]) / rounds * 1000.0) / 1000.0;
            for (const auto& [name, lost] : s.damageBy[side]) damage[name] = std::round(lost / rounds * 10000.0) / 10000.0;
            one["damage_per_round"] = damage;
            b[side == 0 ? "blue" : "red"] = one;
        }
        j["breakdown"] = b;
    }
    return DumpJson(j);
}

std::string SummaryText(const SimSummary& s) {
    char buf[1024];
    std::snprintf(buf, sizeof buf,
                  "rounds            %d\n"
                  "decided by contact %d, by life bar %d, undecided %d\n"
                  "wins              blue %d, red %d\n"
                  "round length      median %.1f s, 90th percentile %.1f s\n"
                  "torsos upright    %.1f%% of steps outside stuns\n"
                  "NaN events        %lld\n"
                  "bodies lost       %lld\n"
                  "speed             %.0f steps per second\n",
                  s.rounds, s.decidedContact, s.decidedBar, s.undecided, s.winsBlue, s.winsRed, s.roundSecondsMedian,
                  s.roundSecondsP90, s.uprightShare * 100.0, s.nanEvents, s.lostBodies, s.stepsPerSecond);
    std::string text = buf;
    for (const std::string& i : s.incidents) text += "  " + i + "\n";
    const double rounds = std::max(s.rounds, 1);
    for (int side = 0; side < 2; ++side) {
        if (s.damageBy[side].empty() && s.powerHits[side] == 0) continue;
        std::vector<std::pair<double, std::string>> order;
        for (const auto& [name, lost] : s.damageBy[side]) order.emplace_back(-lost, name);
        std::sort(order.begin(), order.end());
        std::snprintf(buf, sizeof buf, "%s per round      %.2f power hits; damage dealt:", side == 0 ? "blue" : "red ",
                      static_cast<double>(s.powerHits[side]) / rounds);
        text += buf;
        for (const auto& [lost, name] : order) {
            std::snprintf(buf, sizeof buf, " %s %.3f,", name.c_str(), -lost / rounds);
            text += buf;
        }
        if (!order.empty()) text.pop_back();
        text += "\n";
    }
    return text;
}

}  // namespace ka
