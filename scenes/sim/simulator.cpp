// SPDX-License-Identifier: MIT
#include "scenes/sim/simulator.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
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
#include "platform/app/fixed_frame_loop.h"
#include "platform/data/json.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"
#include "platform/store/memory_settings_store.h"
#include "platform/time/presentation.h"
#include "platform/time/time_state.h"
#include "platform/util/log.h"
#include "platform/util/random.h"
#include "scenes/launch.h"
#include "scenes/scenes.h"
#include "weapons/weapon_step.h"

namespace ka {

namespace {

// A body is lost beyond 80 units to either side, below -45 or above 80; x = -81 is out, x = 80 is
// not.
constexpr float kLostX = 80.0f, kLostBelow = -45.0f, kLostAbove = 80.0f;
// Caps the incident lines only; the counters of lost and non-finite bodies go on past it.
constexpr std::size_t kMaxIncidents = 20;

// Blue's weapons read a joystick, never the computer: this hands them blue's wanted
// direction as red's weapons get red's (one step later, which a person's stick is too),
// with no finger down so power hits fire on the first zero direction.
class BlueStickFromComputer : public Behaviour {
public:
    PlayerDirection* controller = nullptr;
    LeftJoystick* stick = nullptr;
    void FixedUpdate() override {
        if (!controller || !stick) return;
        // A direction of length 1 becomes a stick input of length 0.25, the quarter that the
        // steering strengths are tuned for.
        Vec2 d = controller->direction * 0.25f;
        stick->inputVector = {d.x, d.y, 0};
        stick->IsTouching = false;
    }
};

// Blue becomes a computer player aiming at red's upper torso, at its own level.
void MakeBlueComputerDriven(World& world, int level) {
    GameObject* dir = world.FindIncludingInactive("Direction");
    GameObject* redTorso = world.FindIncludingInactive("Body d");
    // Without the direction object or its component blue stays undriven and the run goes on; a
    // missing red torso only leaves the target as it was.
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
    // Tests AI, not the AiMaster flag set before the round's first step, so this is called after
    // that step.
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

SimRound* g_counting = nullptr;  // the round the breakdown hooks add to

// Every hitter of the round and whether it was on at the last look. A hitter that is off
// at the start and switched on within a power hit's window is the power hit's own (a
// burning blade, a thrown crate, a ground slam, a lingering flame): all it deals until it
// goes off again is the power hit's, however long after the release it lands.
struct Hitter {
    Ref<CollisionWeapon> weapon;  // reads as null once the object is gone
    bool on = false;
    bool powerLaunched = false;
};
std::map<const CollisionWeapon*, Hitter> g_hitters;

void SwitchedOn(const CollisionWeapon& w, Hitter& h) {
    const int side = w.BlueObject ? 0 : 1;
    h.on = true;
    h.powerLaunched = g_counting->steps - g_counting->lastRelease[side] <= kPowerHitWindow;
}

void WatchHitters(World& world) {
    g_hitters.clear();
    for (CollisionWeapon* w : world.FindObjectsOfType<CollisionWeapon>(true))
        g_hitters[w] = Hitter{w, w->gameObject()->activeInHierarchy(), false};
}

void LookAtHitters() {
    for (auto& [key, h] : g_hitters) {
        const CollisionWeapon* w = h.weapon.get();
        const bool on = w && w->gameObject()->activeInHierarchy() && !w->gameObject()->destroying();
        if (on && !h.on) SwitchedOn(*w, h);
        if (!on) h.on = h.powerLaunched = false;
    }
}

void CountDamage(const CollisionWeapon& hitter, float lost) {
    // Blows that land between the decision and the next round decide nothing.
    if (!g_counting || g_counting->decided || g_counting->undecided) return;
    const int side = hitter.BlueObject ? 0 : 1;
    const std::string& name = hitter.gameObject()->name;
    g_counting->damageBy[side][name] += lost;
    bool launched = false;
    if (auto it = g_hitters.find(&hitter); it != g_hitters.end() && it->second.weapon.get() == &hitter) {
        // Switched on in this very step, before the step's look.
        if (!it->second.on) SwitchedOn(hitter, it->second);
        launched = it->second.powerLaunched;
    }
    if (launched || g_counting->steps - g_counting->lastRelease[side] <= kPowerHitWindow)
        g_counting->powerDamageBy[side][name] += lost;
}

void CountRelease(const WeaponStep& weapon) {
    if (!g_counting) return;
    const int side = weapon.PlayerOneOrTwo ? 1 : 0;
    ++g_counting->powerHits[side];
    g_counting->lastRelease[side] = g_counting->steps;
}

// Redraws one line in place. With 30 of 100 rounds done, filled is 12, so twelve marks and 28
// blanks appear. A total of zero gives a full bar instead of a division by zero.
void Progress(int done, int total) {
    const int width = 40;
    int filled = total > 0 ? done * width / total : width;
    std::fprintf(stderr, "\r[%.*s%*s] %d/%d", filled, "########################################", width - filled, "",
                 done, total);
    if (done == total) std::fputc('\n', stderr);
    std::fflush(stderr);
}

}  // namespace

// Interpolates between the two nearest sorted values: for 10, 20, 40 and q 0.9, pos is 1.8, so the
// result is 20 + 0.8 x 20 = 36. An empty list gives 0, which also keeps size() - 1 from wrapping
// round.
double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    double pos = q * static_cast<double>(v.size() - 1);
    auto lo = static_cast<std::size_t>(std::floor(pos));
    // With q = 1 or a single value, lo is already the last index, so hi is held there.
    auto hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (pos - static_cast<double>(lo));
}

std::uint64_t RoundSeed(std::uint64_t runSeed, int roundIndex) {
    // splitmix64 over the run seed and the round's place: neighbouring rounds and
    // neighbouring run seeds get unrelated sequences.
    std::uint64_t z = runSeed + 0x9E3779B97F4A7C15ull * (static_cast<std::uint64_t>(roundIndex) + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// One round from a fresh start: its own world, store, hub and seed, so that what happens
// in it depends on the run seed and its index only, never on the rounds played before.
// The round runs from its fight scene's start through the decision to the reload that
// would start the next one.
SimRound PlaySimRound(const SimOptions& o, int index) {
    SimRound out;
    Log::SetEcho(false);
    Random::Seed(RoundSeed(o.seed, index));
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
    {
        World world;
        RegisterScenes(world);
        world.LoadSceneNow("Menu1");
        world.StepFrames(1);
        // With the effects on, one game frame is as many 60 Hz display frames as the
        // loop needs: more while a hit-stop holds or a slow motion runs.
        FixedFrameLoop paced(world, false);
        Presentation::SetEnabled(o.feel);
        Presentation::Reset();
        auto stepFight = [&] {
            if (!o.feel) return world.StepFrames(1);
            for (int display = 0; display < 1000; ++display) {
                if (Presentation::holding()) ++out.heldFrames;
                if (paced.Advance(1.0 / 60.0) > 0) break;
            }
        };
        GameManager* hub = GameManager::instance.get();
        if (!hub) {
            Log::Error("simulator: the menu built no game manager");
            out.undecided = true;
        } else {
            hub->OnePlayer = true;  // red as in single-player
            hub->HealthBar = o.healthBars;
            hub->AiLevel = o.redLevel;
            hub->weaponB = o.blueWeapon;
            hub->weaponR = o.redWeapon;
            hub->map = o.arena;
            hub->TransitionTimerFight = 40;

            std::set<std::string> reported;  // bodies already reported this round
            bool started = false, decided = false;
            long long decidedAt = 0;  // out.steps when the round was decided
            // The two torsos and their balance, found once per round rather than every step.
            struct Torso {
                const char* name;
                Ref<GameObject> object;
                Ref<Equilibre> balance;
            } torsos[2] = {{"Body", {}, {}}, {"Body d", {}, {}}};
            double roundStart = 0.0;
            long long clinchRun = 0;  // steps the torsos have been pressed together
            std::uint64_t fightLoads = 0;
            const long long stepLimit = static_cast<long long>((o.timeLimit + 10.0f) * 50.0f) + 1000;
            while (out.steps < stepLimit) {
                if (!started) {
                    // The menu hands over to the fight scene: the round starts.
                    GameObject* body =
                        world.activeSceneName() == "GamePlay" ? world.FindIncludingInactive("Body") : nullptr;
                    if (body) {
                        started = true;
                        fightLoads = world.sceneLoadCount();
                        for (Torso& t : torsos) {
                            t.object = world.Find(t.name);
                            t.balance = t.object ? t.object->GetComponent<Equilibre>() : nullptr;
                        }
                        if (o.blueLevel > 0) MakeBlueComputerDriven(world, o.blueLevel);
                        roundStart = world.time().time;
                        world.StepFrames(1);  // the round's behaviours start
                        ++out.steps;
                        SetBlueLevel(world, o.blueLevel);
                        if (o.redLevel == 0) MakeIdle(world, "Direction2");
                        if (o.breakdown) WatchHitters(world);
                        continue;
                    }
                } else if (world.sceneLoadCount() != fightLoads) {
                    break;  // the next round's scene: this one is over
                }
                stepFight();
                if (started && o.breakdown && world.sceneLoadCount() == fightLoads) LookAtHitters();
                ++out.steps;
                if (!started || world.activeSceneName() != "GamePlay") continue;
                if (o.onStep && (!decided || out.steps - decidedAt <= o.stepsAfterDecision))
                    o.onStep(world, index, std::lround((world.time().time - roundStart) / TimeState::kFixedDeltaTime));

                // The physics layer's own list: no search over every object each step.
                for (RigidBody* b : world.physics().bodies()) {
                    if (!b->gameObject()->activeInHierarchy() || b->gameObject()->destroying()) continue;
                    Vec2 p = b->position();
                    bool nan = !p.isFinite() || !std::isfinite(b->rotation());
                    bool lost = !nan && (std::abs(p.x) > kLostX || p.y < kLostBelow || p.y > kLostAbove);
                    // Shuttles run on fixed legs; the station's trains wait far off stage by
                    // design. Looked up only for a body already out of bounds.
                    if (lost && b->gameObject()->GetComponent<MovibleObject>()) continue;
                    if (nan) ++out.nanEvents;
                    if (lost) ++out.lostBodies;
                    if ((nan || lost) && out.incidents.size() < kMaxIncidents &&
                        reported.insert(b->gameObject()->name).second) {
                        char line[160];
                        std::snprintf(line, sizeof line, "round %d: %s %s at (%.1f, %.1f)", index + 1,
                                      b->gameObject()->name.c_str(), nan ? "is not finite" : "left the world", p.x,
                                      p.y);
                        out.incidents.push_back(line);
                    }
                }
                for (Torso& torso : torsos) {
                    GameObject* t = torso.object.get();
                    if (!t || !t->activeInHierarchy() || t->destroying()) {
                        // Gone or switched off: look again, as a search by name would.
                        t = world.Find(torso.name);
                        torso.object = t;
                        torso.balance = t ? t->GetComponent<Equilibre>() : nullptr;
                    }
                    if (!t) continue;
                    auto* balance = torso.balance.get();
                    if (balance && balance->stun >= 1.0f) continue;
                    ++out.countedSteps;
                    if (std::abs(WrapAngle(t->transform().rotation())) <= 30.0f) ++out.uprightSteps;
                }

                if (!decided) {
                    GameObject* a = torsos[0].object.get();
                    GameObject* b = torsos[1].object.get();
                    bool pressed =
                        a && b && a->activeInHierarchy() && b->activeInHierarchy() &&
                        (a->transform().position() - b->transform().position()).magnitude() < kClinchDistance;
                    if (pressed) {
                        ++out.clinchSteps;
                        if (++clinchRun == kLongClinch + 1) ++out.longClinches;
                        out.longestClinch = std::max(out.longestClinch, clinchRun);
                    } else {
                        clinchRun = 0;
                    }
                    ++out.fightSteps;
                    for (int side = 0; side < 2; ++side)
                        if (out.steps - out.lastRelease[side] <= kPowerHitWindow) ++out.powerSteps[side];
                }

                double length = world.time().time - roundStart;
                if (!decided && hub->_isStop) {
                    decided = true;
                    decidedAt = out.steps;
                    for (barre* bar : world.FindObjectsOfType<barre>())
                        if (bar->Hp <= 0.0f) out.byBar = true;
                    out.decided = true;
                    out.seconds = length;
                } else if (!decided && length >= o.timeLimit) {
                    // Undecided: the next round would start as after a decided one.
                    decided = true;
                    decidedAt = out.steps;
                    out.undecided = true;
                    world.LoadScene("GamePlay");
                }
            }
            if (!decided) out.undecided = true;  // the step limit ran out first
            out.winner = hub->GaucheVictory > 0 ? 0 : (hub->DroiteVictory > 0 ? 1 : -1);
        }
    }
    Presentation::SetEnabled(false);
    Presentation::Reset();
    CollisionWeapon::onDamage = nullptr;
    WeaponStep::onRelease = nullptr;
    g_counting = nullptr;
    g_hitters.clear();
    SetStore(nullptr);
    GameManager::instance.reset();
    return out;
}

void AddRound(SimSummary& out, const SimRound& r, std::vector<double>& lengths, long long& upright,
              long long& counted) {
    if (r.decided) {
        (r.byBar ? out.decidedBar : out.decidedContact) += 1;
        lengths.push_back(r.seconds);
    } else {
        ++out.undecided;
    }
    if (r.winner == 0) ++out.winsBlue;
    if (r.winner == 1) ++out.winsRed;
    upright += r.uprightSteps;
    counted += r.countedSteps;
    out.nanEvents += r.nanEvents;
    out.lostBodies += r.lostBodies;
    for (const std::string& i : r.incidents)
        if (out.incidents.size() < kMaxIncidents) out.incidents.push_back(i);
    out.steps += r.steps;
    out.fightSteps += r.fightSteps;
    out.clinchSteps += r.clinchSteps;
    out.longClinches += r.longClinches;
    out.longestClinch = std::max(out.longestClinch, r.longestClinch);
    for (int side = 0; side < 2; ++side) {
        for (const auto& [name, lost] : r.damageBy[side]) out.damageBy[side][name] += lost;
        for (const auto& [name, lost] : r.powerDamageBy[side]) out.powerDamageBy[side][name] += lost;
        out.powerSteps[side] += r.powerSteps[side];
        out.powerHits[side] += r.powerHits[side];
    }
}

namespace {

// ---- rounds played in worker processes ----
// The game keeps process-wide state (the generator, the hub, the store, the object
// registry), so parallel rounds run in forked workers, one round at a time each, and
// come back to the parent as bytes over a socket pair.

class Bytes {
public:
    std::string data;
    void Put(const void* p, std::size_t n) { data.append(static_cast<const char*>(p), n); }
    void I64(long long v) { Put(&v, sizeof v); }
    void F64(double v) { Put(&v, sizeof v); }
    void Str(const std::string& v) {
        I64(static_cast<long long>(v.size()));
        data += v;
    }
};

class Cursor {
public:
    explicit Cursor(std::string_view d) : m_data(d) {}
    bool ok() const { return m_ok; }
    bool Get(void* p, std::size_t n) {
        if (!m_ok || m_data.size() - m_at < n) return m_ok = false;
        std::memcpy(p, m_data.data() + m_at, n);
        m_at += n;
        return true;
    }
    long long I64() {
        long long v = 0;
        Get(&v, sizeof v);
        return v;
    }
    double F64() {
        double v = 0;
        Get(&v, sizeof v);
        return v;
    }
    std::string Str() {
        long long n = I64();
        if (!m_ok || n < 0 || static_cast<std::size_t>(n) > m_data.size() - m_at) {
            m_ok = false;
            return {};
        }
        std::string v(m_data.substr(m_at, static_cast<std::size_t>(n)));
        m_at += static_cast<std::size_t>(n);
        return v;
    }

private:
    std::string_view m_data;
    std::size_t m_at = 0;
    bool m_ok = true;
};

std::string Encode(const SimRound& r) {
    Bytes b;
    b.I64(r.decided);
    b.I64(r.byBar);
    b.I64(r.undecided);
    b.I64(r.winner);
    b.F64(r.seconds);
    for (long long v : {r.steps, r.uprightSteps, r.countedSteps, r.nanEvents, r.lostBodies, r.fightSteps,
                        r.powerSteps[0], r.powerSteps[1], r.clinchSteps, r.longClinches, r.longestClinch})
        b.I64(v);
    b.I64(static_cast<long long>(r.incidents.size()));
    for (const std::string& i : r.incidents) b.Str(i);
    for (int side = 0; side < 2; ++side) {
        b.I64(static_cast<long long>(r.damageBy[side].size()));
        for (const auto& [name, lost] : r.damageBy[side]) {
            b.Str(name);
            b.F64(lost);
        }
        b.I64(static_cast<long long>(r.powerDamageBy[side].size()));
        for (const auto& [name, lost] : r.powerDamageBy[side]) {
            b.Str(name);
            b.F64(lost);
        }
        b.I64(r.powerHits[side]);
    }
    return b.data;
}

bool Decode(std::string_view bytes, SimRound& r) {
    Cursor c(bytes);
    r.decided = c.I64() != 0;
    r.byBar = c.I64() != 0;
    r.undecided = c.I64() != 0;
    r.winner = static_cast<int>(c.I64());
    r.seconds = c.F64();
    for (long long* v : {&r.steps, &r.uprightSteps, &r.countedSteps, &r.nanEvents, &r.lostBodies, &r.fightSteps,
                         &r.powerSteps[0], &r.powerSteps[1], &r.clinchSteps, &r.longClinches, &r.longestClinch})
        *v = c.I64();
    long long n = c.I64();
    for (long long i = 0; c.ok() && i < n; ++i) r.incidents.push_back(c.Str());
    for (int side = 0; side < 2; ++side) {
        long long m = c.I64();
        for (long long i = 0; c.ok() && i < m; ++i) {
            std::string name = c.Str();
            r.damageBy[side][name] = c.F64();
        }
        long long p = c.I64();
        for (long long i = 0; c.ok() && i < p; ++i) {
            std::string name = c.Str();
            r.powerDamageBy[side][name] = c.F64();
        }
        r.powerHits[side] = c.I64();
    }
    return c.ok();
}

bool SendAll(int fd, const void* p, std::size_t n) {
    const char* at = static_cast<const char*>(p);
    while (n > 0) {
        ssize_t w = send(fd, at, n, MSG_NOSIGNAL);  // a dead peer is an error, not a signal
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        at += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

bool RecvAll(int fd, void* p, std::size_t n) {
    char* at = static_cast<char*>(p);
    while (n > 0) {
        ssize_t r = recv(fd, at, n, 0);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        at += r;
        n -= static_cast<std::size_t>(r);
    }
    return true;
}

// A worker: plays the round indices the parent sends until it sends -1, answering each
// with [index][size][bytes].
[[noreturn]] void WorkerMain(const SimOptions& o, int fd) {
    for (;;) {
        long long index = -1;
        if (!RecvAll(fd, &index, sizeof index) || index < 0) _exit(0);
        std::string bytes = Encode(PlaySimRound(o, static_cast<int>(index)));
        long long size = static_cast<long long>(bytes.size());
        if (!SendAll(fd, &index, sizeof index) || !SendAll(fd, &size, sizeof size) ||
            !SendAll(fd, bytes.data(), bytes.size()))
            _exit(1);
    }
}

// Plays the rounds on `jobs` workers, handing the next round to whichever finishes
// first. Marks the rounds it got back in `done`; a worker that dies leaves its round
// undone for the caller.
void PlayOnWorkers(const SimOptions& o, int jobs, std::vector<SimRound>& rounds, std::vector<char>& done,
                   bool progress) {
    struct Job {
        pid_t pid = -1;
        int fd = -1;
    };
    std::vector<Job> workers;
    std::fflush(stdout);
    std::fflush(stderr);
    for (int j = 0; j < jobs; ++j) {
        int fds[2];
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) break;
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            for (const Job& w : workers) close(w.fd);  // only the parent talks to the others
            WorkerMain(o, fds[1]);
        }
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            break;
        }
        workers.push_back({pid, fds[0]});
    }
    if (workers.empty()) {
        Log::Warning("simulator: no worker processes; playing the rounds here");
        return;
    }
    long long next = 0;
    int finished = 0;
    auto hand = [&](Job& w) {
        long long index = next < o.rounds ? next++ : -1;
        if (!SendAll(w.fd, &index, sizeof index) || index < 0) {
            close(w.fd);
            w.fd = -1;
        }
    };
    for (Job& w : workers) hand(w);
    for (;;) {
        std::vector<pollfd> polls;
        std::vector<Job*> owners;
        for (Job& w : workers)
            if (w.fd >= 0) {
                polls.push_back({w.fd, POLLIN, 0});
                owners.push_back(&w);
            }
        if (polls.empty()) break;
        if (poll(polls.data(), polls.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (std::size_t k = 0; k < polls.size(); ++k) {
            if (!(polls[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Job& w = *owners[k];
            long long index = -1, size = 0;
            std::string bytes;
            bool ok = RecvAll(w.fd, &index, sizeof index) && RecvAll(w.fd, &size, sizeof size) && index >= 0 &&
                      index < o.rounds && size >= 0 && size < (1ll << 30);
            if (ok) {
                bytes.resize(static_cast<std::size_t>(size));
                ok = RecvAll(w.fd, bytes.data(), bytes.size());
            }
            SimRound r;
            if (!ok || !Decode(bytes, r)) {
                close(w.fd);
                w.fd = -1;
                continue;
            }
            rounds[static_cast<std::size_t>(index)] = std::move(r);
            done[static_cast<std::size_t>(index)] = 1;
            ++finished;
            if (progress) Progress(finished, o.rounds);
            hand(w);
        }
    }
    for (Job& w : workers) {
        if (w.fd >= 0) close(w.fd);
        int status = 0;
        while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

}  // namespace

SimSummary RunSimulator(const SimOptions& o) {
    SimSummary out;
    const bool progress = o.progress && !o.json && isatty(STDERR_FILENO);
    auto wallStart = std::chrono::steady_clock::now();
    std::vector<SimRound> rounds(static_cast<std::size_t>(std::max(o.rounds, 0)));
    std::vector<char> done(rounds.size(), 0);
    // The step callback (snapshots) draws through the caller's window: one process only.
    const int jobs = o.onStep ? 1 : std::clamp(o.jobs, 1, std::max(o.rounds, 1));
    if (jobs > 1) PlayOnWorkers(o, jobs, rounds, done, progress);
    int finished = static_cast<int>(std::count(done.begin(), done.end(), 1));
    if (jobs > 1 && finished < o.rounds)
        Log::Warning("simulator: " + std::to_string(o.rounds - finished) +
                     " rounds came back from no worker; playing them here");
    for (int i = 0; i < o.rounds; ++i) {
        if (done[static_cast<std::size_t>(i)]) continue;
        rounds[static_cast<std::size_t>(i)] = PlaySimRound(o, i);
        if (progress) Progress(++finished, o.rounds);
    }
    // Added up in round order, whatever order they were played in, so that the sums of
    // fractions come out the same to the last bit.
    std::vector<double> lengths;
    long long uprightSteps = 0, countedSteps = 0;
    for (const SimRound& r : rounds) AddRound(out, r, lengths, uprightSteps, countedSteps);
    if (o.onRound)
        for (int i = 0; i < o.rounds; ++i) o.onRound(i, rounds[static_cast<std::size_t>(i)]);
    auto wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    out.rounds = o.rounds;
    out.roundSecondsMedian = Percentile(lengths, 0.5);
    out.roundSecondsP90 = Percentile(lengths, 0.9);
    out.uprightShare = countedSteps > 0 ? static_cast<double>(uprightSteps) / static_cast<double>(countedSteps) : 0.0;
    out.stepsPerSecond = wall > 0 ? static_cast<double>(out.steps) / wall : 0.0;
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
    j["clinch_share"] =
        std::round(static_cast<double>(s.clinchSteps) / static_cast<double>(std::max(s.fightSteps, 1ll)) * 10000.0) /
        10000.0;
    j["long_clinches_per_round"] =
        std::round(static_cast<double>(s.longClinches) / static_cast<double>(std::max(s.rounds, 1)) * 1000.0) / 1000.0;
    j["longest_clinch_seconds"] =
        std::round(static_cast<double>(s.longestClinch) * TimeState::kFixedDeltaTime * 1000.0) / 1000.0;
    if (wallClock) j["steps_per_second"] = std::round(s.stepsPerSecond);
    if (!s.damageBy[0].empty() || !s.damageBy[1].empty() || s.powerHits[0] || s.powerHits[1]) {
        const double rounds = std::max(s.rounds, 1);
        Json b;
        for (int side = 0; side < 2; ++side) {
            Json one, damage;
            one["power_hits_per_round"] = std::round(static_cast<double>(s.powerHits[side]) / rounds * 1000.0) / 1000.0;
            for (const auto& [name, lost] : s.damageBy[side])
                damage[name] = std::round(lost / rounds * 10000.0) / 10000.0;
            one["damage_per_round"] = damage;
            // Held against power: what was dealt inside the power-hit windows and outside.
            double all = 0.0, power = 0.0;
            for (const auto& [name, lost] : s.damageBy[side]) all += lost;
            for (const auto& [name, lost] : s.powerDamageBy[side]) power += lost;
            one["power_hit_damage_per_round"] = std::round(power / rounds * 10000.0) / 10000.0;
            one["held_hit_damage_per_round"] = std::round((all - power) / rounds * 10000.0) / 10000.0;
            const double inSeconds = static_cast<double>(s.powerSteps[side]) * TimeState::kFixedDeltaTime;
            const double outSeconds =
                static_cast<double>(s.fightSteps - s.powerSteps[side]) * TimeState::kFixedDeltaTime;
            one["power_hit_damage_per_second"] = std::round(power / std::max(inSeconds, 1e-9) * 10000.0) / 10000.0;
            one["held_hit_damage_per_second"] =
                std::round((all - power) / std::max(outSeconds, 1e-9) * 10000.0) / 10000.0;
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
    std::snprintf(buf, sizeof buf,
                  "clinches          %.1f%% of fight steps, %.2f over a second a round, longest %.1f s\n",
                  100.0 * static_cast<double>(s.clinchSteps) / static_cast<double>(std::max(s.fightSteps, 1ll)),
                  static_cast<double>(s.longClinches) / static_cast<double>(std::max(s.rounds, 1)),
                  static_cast<double>(s.longestClinch) * TimeState::kFixedDeltaTime);
    text += buf;
    for (const std::string& i : s.incidents) text += "  " + i + "\n";
    const double rounds = std::max(s.rounds, 1);
    for (int side = 0; side < 2; ++side) {
        if (s.damageBy[side].empty() && s.powerHits[side] == 0) continue;
        std::vector<std::pair<double, std::string>> order;
        for (const auto& [name, lost] : s.damageBy[side]) order.emplace_back(-lost, name);
        std::sort(order.begin(), order.end());
        double all = 0.0, power = 0.0;
        for (const auto& [name, lost] : s.damageBy[side]) all += lost;
        for (const auto& [name, lost] : s.powerDamageBy[side]) power += lost;
        const double inSeconds = static_cast<double>(s.powerSteps[side]) * TimeState::kFixedDeltaTime;
        const double outSeconds = static_cast<double>(s.fightSteps - s.powerSteps[side]) * TimeState::kFixedDeltaTime;
        std::snprintf(buf, sizeof buf,
                      "%s per round      %.2f power hits dealing %.3f (%.4f a second), held hits %.3f (%.4f a "
                      "second); damage dealt:",
                      side == 0 ? "blue" : "red ", static_cast<double>(s.powerHits[side]) / rounds, power / rounds,
                      power / std::max(inSeconds, 1e-9), (all - power) / rounds,
                      (all - power) / std::max(outSeconds, 1e-9));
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
