// SPDX-License-Identifier: MIT
#include "scenes/sim/survival_sim.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <set>

#include "arenas/course_bounds.h"
#include "arenas/meteore.h"
#include "core/ai_hp.h"
#include "core/game_manager.h"
#include "core/left_joystick.h"
#include "core/player_direction.h"
#include "core/stored_keys.h"
#include "modes/barre.h"
#include "platform/data/json.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"
#include "platform/store/memory_settings_store.h"
#include "platform/util/log.h"
#include "platform/util/random.h"
#include "scenes/launch.h"
#include "scenes/scenes.h"
#include "scenes/sim/simulator.h"

namespace ka {

namespace {

// Plays survival runs one after another in a single world without a window, and gathers how long
// they last, how they score and what ended them. The loop steps one frame at a time: a new Body in
// the GamePlay scene starts a run and gets the pilot, then the bar, the bodies and the hub's stop
// flag are watched until the run ends and the scene is loaded again. The store, the hub and the
// two event hooks are process-wide, so two calls must not overlap in one process. The summary then
// goes to the JSON or text writer.
constexpr float kLostLeft = -80.0f, kLostRight = 320.0f, kLostBelow = -45.0f, kLostAbove = 90.0f;
constexpr int kBlueLayer = 8;

// Blue's computer player in survival: it goes for the nearest live enemy, and with none
// about it walks on along the course. Its weapons get its wanted direction as a stick.
class SurvivalPilot : public Behaviour {
public:
    // MakeBlueSurvivalPilot fills these three. Without controller or goal the pilot does nothing;
    // without a stick it still moves the goal.
    PlayerDirection* controller = nullptr;
    LeftJoystick* stick = nullptr;
    GameObject* goal = nullptr;
    void FixedUpdate() override {
        if (!controller || !goal) return;
        GameObject* body = world().Find("Body");
        if (!body) return;
        const Vec2 me = body->transform().position();
        // With no enemy to chase, the goal stays 10 units to the right of the body and moves along
        // with it, so it is never reached: a body at (30, 2) gets (40, 2).
        Vec2 best = me + Vec2{10.0f, 0.0f};
        float bestDistance = 1e9f;
        for (Ai_HP* enemy : world().FindObjectsOfType<Ai_HP>()) {
            if (enemy->HasTouch) continue;
            const Vec2 p = enemy->transform().position();
            const float d = Vec2::Distance(p, me);
            if (d < bestDistance) {
                bestDistance = d;
                best = p;
            }
        }
        goal->transform().SetPosition(best);
        if (stick) {
            // The stick gets a quarter of the direction, so (0.8, 0.6) becomes (0.2, 0.15).
            Vec2 d = controller->direction * 0.25f;
            stick->inputVector = {d.x, d.y, 0};
            stick->IsTouching = false;
        }
    }
};

void Progress(int done, int total) {
    const int width = 40;
    // Whole-number division rounds down: 37 of 100 fills 14 of the 40 cells. A total of 0 shows a
    // full bar and avoids dividing by zero.
    int filled = total > 0 ? done * width / total : width;
    std::fprintf(stderr, "\r[%.*s%*s] %d/%d", filled, "########################################", width - filled, "",
                 done, total);
    if (done == total) std::fputc('\n', stderr);
    std::fflush(stderr);
}

// What lowered the bar last. Enemy is also the starting value, so a run ending with no drop seen
// counts as ended by an enemy.
enum class Cause { Enemy, Fall, Hazard };

}  // namespace

// Blue's controller is switched to computer control and aimed at an empty goal object, which the
// pilot then moves on each fixed step. Does nothing when the Direction object or its controller is
// absent.
void MakeBlueSurvivalPilot(World& world) {
    GameObject* dir = world.FindIncludingInactive("Direction");
    auto* pd = dir ? dir->GetComponent<PlayerDirection>() : nullptr;
    if (!pd) return;
    pd->AiMaster = true;
    GameObject* goal = world.CreateObject("Sim Goal");
    pd->target = &goal->transform();
    auto* pilot = world.CreateObject("Sim Pilot")->AddComponent<SurvivalPilot>();
    pilot->controller = pd;
    pilot->goal = goal;
    pilot->stick = world.FindObjectOfType<LeftJoystick>(true);
}

// Does nothing until the controller has its AI, which is why the run loop steps one frame between
// making the pilot and calling this.
void SetBlueSurvivalLevel(World& world, int level) {
    if (GameObject* dir = world.FindIncludingInactive("Direction"))
        if (auto* pd = dir->GetComponent<PlayerDirection>(); pd && pd->AI) pd->SetUpWeights(level);
}

SurvivalSimSummary RunSurvivalSimulator(const SurvivalSimOptions& o) {
    SurvivalSimSummary out;
    Log::SetEcho(false);
    // Seeded once for the whole batch, so a run depends on the runs before it and cannot be
    // replayed alone by its number.
    Random::Seed(o.seed);
    // Declared before the world, so that it outlives everything that reads settings through the
    // pointer given to SetStore.
    MemorySettingsStore store;
    SetStore(&store);
    for (int id = 9; id <= 30; ++id) keys::Weapon.Set(id, 1);
    keys::HasRated.Set(1);
    // Drops a hub left from earlier, so that the check after the menu's first frame finds only one
    // the menu built.
    GameManager::instance.reset();
    PendingLaunch().enabled = false;

    // How the current run's bar was last lowered, for how the run ended.
    Cause lastBlow = Cause::Enemy;
    // Each flag speaks for one step: cleared before the step, set by the hooks during it, read
    // after it.
    bool fellThisStep = false, meteorThisStep = false;
    CourseBounds::onBlueFall = [&fellThisStep] { fellThisStep = true; };
    meteore::onStrike = [&meteorThisStep](int layer) {
        if (layer == kBlueLayer) meteorThisStep = true;
    };

    // The bar redraws itself with carriage returns, which would only clutter a redirected stream.
    const bool progress = o.progress && !o.json && isatty(STDERR_FILENO);
    std::vector<double> lengths, scores;
    std::vector<std::vector<double>> marks;  // per 30 s mark, the scores of the runs alive
    auto wallStart = std::chrono::steady_clock::now();
    {
        // Lives in its own block so that its objects are gone before the store is detached and the
        // hub released.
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
        // Nothing here loads the first fight: the hub gets its settings and the loop steps until
        // GamePlay is active.
        hub->Survival = true;
        hub->OnePlayer = true;
        hub->HealthBar = true;
        hub->AiLevel = o.blueLevel;
        hub->weaponB = 0;
        hub->TransitionTimerFight = 40;

        int played = 0;
        // The Body of the run already set up. The scene name stays the same over a reload, so a
        // changed id is what marks a new run.
        ObjectId runScene{};
        double runStart = 0.0;
        bool running = false;
        std::set<std::string> reported;
        barre* bar = nullptr;
        float lastHp = 1.0f;
        std::size_t nextMark = 1;  // the next 30 s mark of the run
        // Keeps the loop finite if a run never starts. Each run gets its time limit plus 10 s at
        // 50 steps a second, with 1000 steps on top: 100 runs of 900 s give 4,551,000.
        const long long stepLimit =
            static_cast<long long>(o.runs) * static_cast<long long>((o.timeLimit + 10.0f) * 50.0f) + 1000;
        while (played < o.runs && out.steps < stepLimit) {
            GameObject* body = world.FindIncludingInactive("Body");
            if (world.activeSceneName() == "GamePlay" && body && !(body->id() == runScene)) {
                runScene = body->id();
                reported.clear();
                MakeBlueSurvivalPilot(world);
                bar = nullptr;
                if (GameObject* b = world.FindIncludingInactive("Life Bar")) bar = b->GetComponent<barre>();
                runStart = world.time().time;
                running = true;
                lastBlow = Cause::Enemy;
                lastHp = 1.0f;
                nextMark = 1;
                // This step lets the controller start before its level is set. It is counted, but
                // the bar and bodies are not checked.
                world.StepFrames(1);
                ++out.steps;
                SetBlueSurvivalLevel(world, o.blueLevel);
                continue;
            }
            fellThisStep = meteorThisStep = false;
            world.StepFrames(1);
            ++out.steps;
            if (world.activeSceneName() != "GamePlay" || !running) continue;
            // A drop of the bar is the last blow: a fall, a meteor, or else an enemy.
            if (bar && bar->Hp < lastHp)
                lastBlow = fellThisStep ? Cause::Fall : meteorThisStep ? Cause::Hazard : Cause::Enemy;
            // Rises are followed too, so a later drop is measured from the current level: 0.6,
            // 0.8, 0.7 still registers a blow.
            if (bar) lastHp = bar->Hp;

            for (RigidBody* b : world.FindObjectsOfType<RigidBody>()) {
                Vec2 p = b->position();
                bool nan = !p.isFinite() || !std::isfinite(b->rotation());
                bool lost = !nan && (p.x < kLostLeft || p.x > kLostRight || p.y < kLostBelow || p.y > kLostAbove);
                // Counted per body and step: a body outside for 100 steps adds 100, while the
                // incident list names it once per run and holds 20 lines over all runs.
                if (nan) ++out.nanEvents;
                if (lost) ++out.lostBodies;
                if ((nan || lost) && out.incidents.size() < 20 && reported.insert(b->gameObject()->name).second) {
                    char line[160];
                    std::snprintf(line, sizeof line, "run %d: %s %s at (%.1f, %.1f)", played + 1,
                                  b->gameObject()->name.c_str(), nan ? "is not finite" : "left the world", p.x, p.y);
                    out.incidents.push_back(line);
                }
            }
            const double length = world.time().time - runStart;
            const float score = bar ? bar->_scoreValue : 0.0f;
            // One mark per step is enough, since a step is far shorter than 30 s. Mark 1 is stored
            // at index 0, mark 2 (60 s) at index 1.
            if (length >= 30.0 * static_cast<double>(nextMark)) {
                if (marks.size() < nextMark) marks.resize(nextMark);
                marks[nextMark - 1].push_back(score);
                ++nextMark;
            }
            const bool ended = hub->_isStop;
            // A bar that empties on the very step of the time limit counts as a death, not as a
            // cut.
            if (ended || length >= o.timeLimit) {
                if (!ended)
                    ++out.cut;
                else if (lastBlow == Cause::Fall)
                    ++out.deathsFall;
                else if (lastBlow == Cause::Hazard)
                    ++out.deathsHazard;
                else
                    ++out.deathsEnemy;
                lengths.push_back(length);
                scores.push_back(score);
                out.knockedOut += static_cast<long long>(score);
                running = false;
                ++played;
                if (progress) Progress(played, o.runs);
                // Declined revival, then replay: the scene loads again.
                hub->_isStop = false;
                // The new scene's Body starts the next run. The hub stays the same across the
                // reload, so a stop flag left set would end that run at its first checked step.
                world.LoadScene("GamePlay");
            }
        }
    }
    auto wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // Runs that finished, which can be fewer than asked for when the step limit stops the loop.
    out.runs = static_cast<int>(lengths.size());
    out.runSecondsMedian = Percentile(lengths, 0.5);
    out.runSecondsP90 = Percentile(lengths, 0.9);
    out.scoreMedian = Percentile(scores, 0.5);
    out.scoreP90 = Percentile(scores, 0.9);
    // Only runs that reached a mark are in it, so later medians describe the longer-lived runs.
    for (const auto& m : marks) {
        out.scoreAt30s.push_back(Percentile(m, 0.5));
        out.aliveAt30s.push_back(static_cast<int>(m.size()));
    }
    out.stepsPerSecond = wall > 0 ? static_cast<double>(out.steps) / wall : 0.0;
    // The hook refers to a local flag of this function and must not be called after it returns.
    CourseBounds::onBlueFall = nullptr;
    meteore::onStrike = nullptr;
    SetStore(nullptr);
    GameManager::instance.reset();
    return out;
}

// Times are rounded to thousandths, so 83.45678 becomes 83.457. Incidents and the number of runs
// alive at each mark appear only in the text form.
std::string SurvivalSummaryJson(const SurvivalSimSummary& s, bool wallClock) {
    Json j;
    j["runs"] = s.runs;
    j["run_seconds_median"] = std::round(s.runSecondsMedian * 1000.0) / 1000.0;
    j["run_seconds_p90"] = std::round(s.runSecondsP90 * 1000.0) / 1000.0;
    j["score_median"] = s.scoreMedian;
    j["score_p90"] = s.scoreP90;
    j["knocked_out"] = s.knockedOut;
    j["deaths_enemy"] = s.deathsEnemy;
    j["deaths_fall"] = s.deathsFall;
    j["deaths_hazard"] = s.deathsHazard;
    j["runs_cut"] = s.cut;
    j["nan_events"] = s.nanEvents;
    j["lost_bodies"] = s.lostBodies;
    Json climb = Json::array();
    for (double v : s.scoreAt30s) climb.push_back(v);
    j["score_median_every_30_s"] = climb;
    if (wallClock) j["steps_per_second"] = std::round(s.stepsPerSecond);
    return DumpJson(j);
}

std::string SurvivalSummaryText(const SurvivalSimSummary& s) {
    char buf[1024];
    std::snprintf(buf, sizeof buf,
                  "runs              %d\n"
                  "run length        median %.1f s, 90th percentile %.1f s\n"
                  "score             median %.1f, 90th percentile %.1f\n"
                  "knocked out       %lld enemies\n"
                  "runs ended by     enemies %d, falls %d, meteors %d, cut at the time limit %d\n"
                  "NaN events        %lld\n"
                  "bodies lost       %lld\n"
                  "speed             %.0f steps per second\n",
                  s.runs, s.runSecondsMedian, s.runSecondsP90, s.scoreMedian, s.scoreP90, s.knockedOut, s.deathsEnemy,
                  s.deathsFall, s.deathsHazard, s.cut, s.nanEvents, s.lostBodies, s.stepsPerSecond);
    std::string text = buf;
    if (!s.scoreAt30s.empty()) {
        text += "score climbs      median score of the runs alive at";
        for (std::size_t i = 0; i < s.scoreAt30s.size(); ++i) {
            // Index 1 with a median of 14 and 37 runs alive prints " 60s: 14 (37)".
            std::snprintf(buf, sizeof buf, " %zus: %.0f (%d)", (i + 1) * 30, s.scoreAt30s[i], s.aliveAt30s[i]);
            text += buf;
        }
        text += "\n";
    }
    for (const std::string& i : s.incidents) text += "  " + i + "\n";
    return text;
}

}  // namespace ka
