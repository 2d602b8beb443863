// SPDX-License-Identifier: MIT
#include "app/replay.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"

namespace ka {

namespace {

// Turns a Replay into lines of text and back, for a played game or for one simulator round.
// FormatReplay writes the lines and ParseReplay reads them into a local Replay, which reaches the
// caller only when the whole text is good. The word helpers come in pairs that must agree: what
// Escape, Float and NameOf write, Unescape, Number and kKinds read back. Reading and writing
// report errors as strings, where empty means success. WorldStateHash condenses the world so two
// runs can be compared, and the rest converts simulator rounds and picks which to keep.
constexpr const char* kMagic = "knockabout-replay";

// ---- words of a line ----

// Strings go into a line as one word: '=' then the bytes, those outside printable ASCII
// (and '%', and the space) as %XX. The '=' keeps an empty string a word.
std::string Escape(std::string_view s) {
    // The result holds no space, tab or line break, so Words cannot split it: "a b%" becomes
    // "=a%20b%25".
    std::string out = "=";
    // Unsigned, because a signed byte such as 0xC3 would widen to a negative int and print as
    // eight hex digits where the reader takes two.
    for (unsigned char c : s) {
        if (c > 0x20 && c < 0x7f && c != '%') {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

// Undoes Escape, turning "=a%20b" into "a b". Bytes other than '%' are taken as they stand, even
// ones Escape would have encoded. On false, out may hold the part decoded so far, so callers must
// drop it.
bool Unescape(std::string_view w, std::string& out) {
    if (w.empty() || w[0] != '=') return false;
    out.clear();
    for (std::size_t i = 1; i < w.size(); ++i) {
        if (w[i] != '%') {
            out += w[i];
            continue;
        }
        if (i + 2 >= w.size()) return false;
        unsigned v = 0;
        auto [p, ec] = std::from_chars(w.data() + i + 1, w.data() + i + 3, v, 16);
        // from_chars stops at the first character that is no hex digit, so "%4G" yields 4 from one
        // digit; the pointer check refuses it.
        if (ec != std::errc() || p != w.data() + i + 3) return false;
        out += static_cast<char>(v);
        i += 2;
    }
    return true;
}

std::string Float(float v) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);  // shortest text that reads back to the same bits
    return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

// Reads the whole word or fails: "12x" stops at the x and is refused, as are a leading '+' and a
// value too large for T. For an unsigned T a minus sign fails too, which is what keeps seeds
// non-negative.
template <class T>
bool Number(std::string_view w, T& out) {
    if (w.empty()) return false;
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    if (ec != std::errc() || p != w.data() + w.size()) return false;
    // from_chars accepts "inf" and "nan" as floats, so they are turned away here. out is already
    // set by then and means nothing when the result is false.
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
    return true;
}

// The words are views into the caller's text and last only as long as it does. Runs of spaces and
// tabs count as one gap, and no word is empty, which lets ParseReplay call front() on the first
// one.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

struct KindName {
    InputEvent::Kind kind;
    const char* name;
};
// Read in both directions: NameOf finds the word for a kind, ParseReplay the kind for a word.
// Changing a word makes existing replays unreadable. A new kind needs a row here and a case in
// IdFits, which returns false for kinds it does not list.
constexpr KindName kKinds[] = {{InputEvent::Kind::Down, "down"},
                               {InputEvent::Kind::Move, "move"},
                               {InputEvent::Kind::Up, "up"},
                               {InputEvent::Kind::Cancel, "cancel"},
                               {InputEvent::Kind::MouseMove, "mouse-move"},
                               {InputEvent::Kind::MouseButton, "mouse-button"},
                               {InputEvent::Kind::Key, "key"},
                               {InputEvent::Kind::PadConnect, "pad-connect"},
                               {InputEvent::Kind::PadAxis, "pad-axis"},
                               {InputEvent::Kind::PadButton, "pad-button"}};

const char* NameOf(InputEvent::Kind k) {
    for (const KindName& n : kKinds)
        if (n.kind == k) return n.name;
    return "down";
}

// The ids each kind accepts; a replay never feeds the input an event a backend could not.
bool IdFits(const InputEvent& e) {
    using K = InputEvent::Kind;
    // Pad events carry the axis or button number in position.x, a float, so fractions must be
    // ruled out as well as the range: for an axis 2 passes, 2.5 and 4 do not.
    const auto whole = [](float v, int lo, int hi) {
        return v == std::floor(v) && v >= static_cast<float>(lo) && v <= static_cast<float>(hi);
    };
    switch (e.kind) {
        case K::Down:
        case K::Move:
        case K::Up:
        case K::Cancel:
            return e.id >= 0 && e.id <= 1000000;
        case K::MouseMove:
            return e.id == 0;
        case K::MouseButton:
            return e.id >= 0 && e.id <= 2;
        case K::Key:
            return e.id >= 0 && e.id < static_cast<int>(Key::Count);
        case K::PadConnect:
            return e.id >= 0 && e.id < kMaxGamepads;
        case K::PadAxis:
            return e.id >= 0 && e.id < kMaxGamepads && whole(e.position.x, 0, 3);
        case K::PadButton:
            return e.id >= 0 && e.id < kMaxGamepads &&
                   whole(e.position.x, 0, static_cast<int>(GamepadButton::Count) - 1);
    }
    return false;
}

const char* TypeName(StoredValue::Type t) {
    switch (t) {
        case StoredValue::Type::Int:
            return "int";
        case StoredValue::Type::Float:
            return "float";
        case StoredValue::Type::String:
            return "string";
        case StoredValue::Type::None:
            break;
    }
    return "none";
}

const char* WinnerName(int w) { return w == 0 ? "blue" : w == 1 ? "red" : "none"; }

// Gathers the lines of one frame into one InputFrame. Comparing with the last entry is enough
// because ParseReplay refuses frame numbers that go back. The reference holds only until the next
// call, since emplace_back may move the vector's contents.
InputFrame& FrameFor(Replay& r, long long frame) {
    if (r.frames.empty() || r.frames.back().frame != frame) {
        r.frames.emplace_back();
        r.frames.back().frame = frame;
    }
    return r.frames.back();
}

}  // namespace

std::string FormatReplay(const Replay& r) {
    std::ostringstream out;
    out << kMagic << ' ' << kReplayVersion << '\n';
    if (r.kind == Replay::Kind::Sim) {
        const SimReplay& s = r.sim;
        // The round is stored from 0 and written from 1, so index 6 becomes "round 7" and
        // ParseReplay takes the 1 off again. The parser requires each setting written here, so
        // dropping one makes the file unreadable.
        out << "kind sim\n"
            << "run-seed " << s.runSeed << '\n'
            << "round " << s.round + 1 << '\n'
            << "blue-level " << s.blueLevel << '\n'
            << "red-level " << s.redLevel << '\n'
            << "blue-weapon " << s.blueWeapon << '\n'
            << "red-weapon " << s.redWeapon << '\n'
            << "arena " << s.arena << '\n'
            << "health-bars " << (s.healthBars ? "on" : "off") << '\n'
            << "time-limit " << Float(s.timeLimit) << '\n'
            << "result " << WinnerName(s.winner) << ' ' << s.steps << ' ' << s.ending << '\n'
            << "end\n";
        return out.str();
    }
    out << "kind game\n"
        << "seed " << r.seed << '\n';
    for (const std::string& a : r.args) out << "arg " << Escape(a) << '\n';
    for (const StoredValue& v : r.store) {
        out << "store " << TypeName(v.type) << ' ' << Escape(v.key);
        if (v.type == StoredValue::Type::Int) out << ' ' << v.i;
        if (v.type == StoredValue::Type::Float) out << ' ' << Float(v.f);
        if (v.type == StoredValue::Type::String) out << ' ' << Escape(v.s);
        out << '\n';
    }
    // Frames are written as they stand, so they must already be in ascending order or the parser
    // will refuse the file. A frame with no size, focus loss, events or text writes no line and is
    // gone after a round trip.
    for (const InputFrame& f : r.frames) {
        if (f.hasScreenSize)
            out << "size " << f.frame << ' ' << Float(f.screenSize.x) << ' ' << Float(f.screenSize.y) << '\n';
        if (f.focusLost) out << "focus " << f.frame << '\n';
        for (const InputEvent& e : f.events)
            out << "event " << f.frame << ' ' << NameOf(e.kind) << ' ' << e.id << ' ' << Float(e.position.x) << ' '
                << Float(e.position.y) << ' ' << (e.down ? 1 : 0) << ' ' << Float(e.value) << '\n';
        if (!f.text.empty()) out << "text " << f.frame << ' ' << Escape(f.text) << '\n';
    }
    char hash[24];
    // Padded because the parser insists on 16 digits: a hash of 0x2a is written as
    // 000000000000002a.
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(r.endHash));
    out << "end " << r.endFrame << ' ' << hash << '\n';
    return out.str();
}

// Works in one pass and returns at the first problem, leaving result untouched. A repeated
// single-value line such as seed overwrites the earlier one, while arg, store, event and text
// lines add up.
std::string ParseReplay(std::string_view text, Replay& result) {
    Replay r;
    std::size_t at = 0;
    int lineNo = 0;
    bool haveKind = false, haveSeed = false, ended = false;
    // Simulator rounds must say every part of their set-up.
    enum : unsigned {
        // One bit per required line, so a repeated line cannot stand in for a missing one, as it
        // could with a plain count. kAllSim is the ten bits together: 1 + 2 + 4 and so on up to
        // 512 make 1023.
        kRunSeed = 1,
        kRound = 2,
        kBlueLevel = 4,
        kRedLevel = 8,
        kBlueWeapon = 16,
        kRedWeapon = 32,
        kArena = 64,
        kBars = 128,
        kTimeLimit = 256,
        kResult = 512,
        kAllSim = 1023
    };
    unsigned simSeen = 0;
    long long lastFrame = 0;
    auto fail = [&](const std::string& why) { return "line " + std::to_string(lineNo) + ": " + why; };
    while (at < text.size()) {
        std::size_t nl = text.find('\n', at);
        std::string_view line = text.substr(at, nl == std::string_view::npos ? std::string_view::npos : nl - at);
        at = nl == std::string_view::npos ? text.size() : nl + 1;
        ++lineNo;
        // Files with CRLF line ends leave a carriage return that would otherwise stick to the last
        // word.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::vector<std::string_view> w = Words(line);
        // The magic must be on the very first line: blank lines and # comments are skipped only
        // after this check.
        if (lineNo == 1) {
            if (w.size() != 2 || w[0] != kMagic)
                return fail("not a knockabout replay (it must begin with 'knockabout-replay 1')");
            int version = 0;
            if (!Number(w[1], version)) return fail("the version '" + std::string(w[1]) + "' is not a number");
            if (version != kReplayVersion)
                return fail("replay version " + std::to_string(version) + " is not one this game plays (it plays " +
                            std::to_string(kReplayVersion) + ")");
            continue;
        }
        // Tested before ended, so blank lines and comments may still follow the end line.
        if (w.empty() || w[0].front() == '#') continue;
        if (ended) return fail("text after the end line");
        const std::string_view key = w[0];
        if (!haveKind) {
            if (key != "kind" || w.size() != 2 || (w[1] != "game" && w[1] != "sim"))
                return fail("the second line must be 'kind game' or 'kind sim'");
            r.kind = w[1] == "sim" ? Replay::Kind::Sim : Replay::Kind::Game;
            haveKind = true;
            continue;
        }
        auto count = [&](std::size_t n) { return w.size() == n; };
        if (r.kind == Replay::Kind::Sim) {
            SimReplay& s = r.sim;
            // Shared by the settings with a whole-number range, both limits included. The bit is
            // set only for a good value; an error goes into err and is returned after the chain of
            // keys.
            auto level = [&](int& out, int lo, int hi, unsigned bit) -> std::string {
                if (!count(2) || !Number(w[1], out) || out < lo || out > hi)
                    return fail(std::string(key) + " takes a whole number from " + std::to_string(lo) + " to " +
                                std::to_string(hi));
                simSeen |= bit;
                return {};
            };
            std::string err;
            if (key == "run-seed") {
                if (!count(2) || !Number(w[1], s.runSeed)) return fail("run-seed takes a non-negative whole number");
                simSeen |= kRunSeed;
            } else if (key == "round") {
                int n = 0;
                err = level(n, 1, 1000000, kRound);
                s.round = n - 1;
            } else if (key == "blue-level") {
                err = level(s.blueLevel, 0, 9, kBlueLevel);
            } else if (key == "red-level") {
                err = level(s.redLevel, 0, 9, kRedLevel);
            } else if (key == "blue-weapon") {
                err = level(s.blueWeapon, 0, 30, kBlueWeapon);
            } else if (key == "red-weapon") {
                err = level(s.redWeapon, 0, 30, kRedWeapon);
            } else if (key == "arena") {
                err = level(s.arena, 0, 31, kArena);
            } else if (key == "health-bars") {
                if (!count(2) || (w[1] != "on" && w[1] != "off")) return fail("health-bars is on or off");
                s.healthBars = w[1] == "on";
                simSeen |= kBars;
            } else if (key == "time-limit") {
                if (!count(2) || !Number(w[1], s.timeLimit) || s.timeLimit < 1.0f || s.timeLimit > 3600.0f)
                    return fail("time-limit takes seconds from 1 to 3600");
                simSeen |= kTimeLimit;
            } else if (key == "result") {
                if (!count(4)) return fail("result takes the winner, the steps and the ending");
                // No winner is a real answer with the value -1, so an unknown word needs its own
                // mark, -2.
                s.winner = w[1] == "blue" ? 0 : w[1] == "red" ? 1 : w[1] == "none" ? -1 : -2;
                if (s.winner == -2) return fail("the winner is blue, red or none");
                if (!Number(w[2], s.steps) || s.steps < 0) return fail("the steps are a non-negative whole number");
                if (w[3] != "contact" && w[3] != "bar" && w[3] != "undecided")
                    return fail("the ending is contact, bar or undecided");
                s.ending = std::string(w[3]);
                simSeen |= kResult;
            } else if (key == "end") {
                if (!count(1)) return fail("end takes nothing in a simulator round");
                ended = true;
            } else {
                return fail("unknown line '" + std::string(key) + "'");
            }
            if (!err.empty()) return err;
            continue;
        }
        // A game.
        auto frameOf = [&](std::string_view word, long long& frame) -> std::string {
            if (!Number(word, frame) || frame < 1) return fail("the frame must be a whole number from 1");
            if (frame < lastFrame)
                return fail("frames must not go back (frame " + std::to_string(frame) + " after " +
                            std::to_string(lastFrame) + ")");
            lastFrame = frame;
            return {};
        };
        long long frame = 0;
        if (key == "seed") {
            if (!count(2) || !Number(w[1], r.seed)) return fail("seed takes a non-negative whole number");
            // The seed defaults to 0, so only this flag can tell a missing line from a seed of 0.
            haveSeed = true;
        } else if (key == "arg") {
            std::string a;
            if (!count(2) || !Unescape(w[1], a)) return fail("arg takes one '='-escaped word");
            r.args.push_back(std::move(a));
        } else if (key == "store") {
            StoredValue v;
            if (w.size() < 3 || !Unescape(w[2], v.key)) return fail("store takes a type, a key and a value");
            bool ok = false;
            if (w[1] == "none") {
                ok = count(3);
            } else if (w[1] == "int") {
                v.type = StoredValue::Type::Int;
                ok = count(4) && Number(w[3], v.i);
            } else if (w[1] == "float") {
                v.type = StoredValue::Type::Float;
                ok = count(4) && Number(w[3], v.f);
            } else if (w[1] == "string") {
                v.type = StoredValue::Type::String;
                ok = count(4) && Unescape(w[3], v.s);
            }
            if (!ok) return fail("store takes none KEY, int KEY N, float KEY X or string KEY =TEXT");
            r.store.push_back(std::move(v));
        } else if (key == "size") {
            float x = 0, y = 0;
            if (!count(4)) return fail("size takes a frame, a width and a height");
            // The frame is checked before FrameFor runs, so a bad number never creates an entry.
            if (std::string e = frameOf(w[1], frame); !e.empty()) return e;
            if (!Number(w[2], x) || !Number(w[3], y) || x < 1 || y < 1 || x > 65536 || y > 65536)
                return fail("size takes a width and a height in pixels from 1 to 65536");
            InputFrame& f = FrameFor(r, frame);
            f.hasScreenSize = true;
            f.screenSize = {x, y};
        } else if (key == "focus") {
            if (!count(2)) return fail("focus takes a frame");
            if (std::string e = frameOf(w[1], frame); !e.empty()) return e;
            FrameFor(r, frame).focusLost = true;
        } else if (key == "text") {
            std::string t;
            if (!count(3)) return fail("text takes a frame and one '='-escaped word");
            if (std::string e = frameOf(w[1], frame); !e.empty()) return e;
            if (!Unescape(w[2], t)) return fail("text takes one '='-escaped word");
            FrameFor(r, frame).text += t;
        } else if (key == "event") {
            if (!count(8)) return fail("event takes a frame, a kind, an id, x, y, down and a value");
            if (std::string e = frameOf(w[1], frame); !e.empty()) return e;
            InputEvent e;
            bool known = false;
            for (const KindName& k : kKinds)
                if (w[2] == k.name) {
                    e.kind = k.kind;
                    known = true;
                }
            if (!known) return fail("unknown event kind '" + std::string(w[2]) + "'");
            int down = 0;
            if (!Number(w[3], e.id) || !Number(w[4], e.position.x) || !Number(w[5], e.position.y) ||
                !Number(w[6], down) || (down != 0 && down != 1) || !Number(w[7], e.value))
                return fail("event numbers must be finite (id, x, y, down 0 or 1, value)");
            e.down = down == 1;
            // Comes after the numbers are read, since pad events are judged by position.x as well
            // as by id.
            if (!IdFits(e)) return fail("event id out of range for a " + std::string(w[2]) + " event");
            FrameFor(r, frame).events.push_back(e);
        } else if (key == "end") {
            unsigned long long hash = 0;
            if (!count(3) || !Number(w[1], r.endFrame) || r.endFrame < 1 || w[2].size() != 16)
                return fail("end takes the last frame and a 16-digit state hash");
            auto [p, ec] = std::from_chars(w[2].data(), w[2].data() + w[2].size(), hash, 16);
            if (ec != std::errc() || p != w[2].data() + w[2].size()) return fail("the state hash is 16 hex digits");
            r.endHash = hash;
            // Equal is fine: input may belong to the very frame the game ended on.
            if (r.endFrame < lastFrame) return fail("the end frame comes before the last input");
            ended = true;
        } else {
            return fail("unknown line '" + std::string(key) + "'");
        }
    }
    if (lineNo == 0) return "the file is empty";
    if (!haveKind) return "truncated: no 'kind' line";
    if (!ended) return "truncated: no end line";
    if (r.kind == Replay::Kind::Game && !haveSeed) return "no seed line";
    if (r.kind == Replay::Kind::Sim && simSeen != kAllSim)
        return "a simulator round must give run-seed, round, both levels, both weapons, arena, health-bars, "
               "time-limit and result";
    result = std::move(r);
    return {};
}

std::string ReadReplayFile(const std::string& path, Replay& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::string("cannot open it: ") + std::strerror(errno);
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return "cannot read it";
    // The temporary from str() lives until ParseReplay returns. That is long enough, because the
    // strings stored in out are copies and not views into the text.
    return ParseReplay(text.str(), out);
}

std::string WriteReplayFile(const std::string& path, const Replay& replay) {
    // Kept in the target's folder so that the rename stays on one file system.
    const std::string tmp = path + ".part";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return std::string("cannot write it: ") + std::strerror(errno);
        out << FormatReplay(replay);
        // A full disk may show only when buffered bytes go out, so the stream is flushed before it
        // is tested.
        out.flush();
        if (!out) {
            std::remove(tmp.c_str());
            return "cannot write it (disk full?)";
        }
    }
    // The block above has closed the stream by now, so the file is complete before it takes its
    // final name.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        // Taken before remove, which may change errno.
        std::string why = std::strerror(errno);
        std::remove(tmp.c_str());
        return "cannot write it: " + why;
    }
    return {};
}

// Feeds raw bytes into a running 64-bit value, so order counts: the bodies must come in the same
// sequence in both runs. Floats go in as bits, so 0.0 and -0.0 count as different, and so does the
// smallest rounding difference.
std::uint64_t WorldStateHash(World& world) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    auto mix = [&h](const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    const long long frames = world.time().frameCount;
    mix(&frames, sizeof frames);
    for (RigidBody* b : world.physics().bodies()) {
        const float v[6] = {b->position().x, b->position().y, b->rotation(),
                            b->velocity().x, b->velocity().y, b->angularVelocity()};
        mix(v, sizeof v);
    }
    return h;
}

// Carries over the set-up only; winner, steps and ending are what the new run has to produce.
// rounds is one more than the index, so index 6 is the last round of a run of seven.
SimOptions SimOptionsFor(const SimReplay& s) {
    SimOptions o;
    o.rounds = s.round + 1;
    o.seed = s.runSeed;
    o.blueLevel = s.blueLevel;
    o.redLevel = s.redLevel;
    o.blueWeapon = s.blueWeapon;
    o.redWeapon = s.redWeapon;
    o.arena = s.arena;
    o.healthBars = s.healthBars;
    o.timeLimit = s.timeLimit;
    o.progress = false;
    o.jobs = 1;
    return o;
}

SimReplay SimReplayOf(const SimOptions& o, int index, const SimRound& round) {
    SimReplay s;
    s.runSeed = o.seed;
    s.round = index;
    s.blueLevel = o.blueLevel;
    s.redLevel = o.redLevel;
    s.blueWeapon = o.blueWeapon;
    s.redWeapon = o.redWeapon;
    s.arena = o.arena;
    s.healthBars = o.healthBars;
    s.timeLimit = o.timeLimit;
    s.winner = round.winner;
    s.steps = round.steps;
    // Undecided comes before byBar, so a round with both flags set is recorded as undecided.
    // ParseReplay accepts just these three words.
    s.ending = round.undecided ? "undecided" : round.byBar ? "bar" : "contact";
    return s;
}

// An undecided ending still names the stored winner. Winner 1, ending "bar" and 900 steps give
// "red won by life bar after 900 steps".
std::string SimEndingText(const SimReplay& s) {
    char buf[160];
    if (s.ending == "undecided")
        std::snprintf(buf, sizeof buf, "undecided after %lld steps (winner: %s)", s.steps, WinnerName(s.winner));
    else
        std::snprintf(buf, sizeof buf, "%s won by %s after %lld steps", WinnerName(s.winner),
                      s.ending == "bar" ? "life bar" : "contact", s.steps);
    return buf;
}

bool ReplayFilter::Keeps(const SimOptions& o, const SimRound& r) const {
    if (!any()) return true;
    // With no winner both levels become -1, and only the undecided test below can match.
    const int winnerLevel = r.winner == 0 ? o.blueLevel : r.winner == 1 ? o.redLevel : -1;
    const int loserLevel = r.winner == 0 ? o.redLevel : r.winner == 1 ? o.blueLevel : -1;
    if (undecided && r.undecided) return true;
    if (idleWon && r.winner >= 0 && winnerLevel == 0) return true;
    // Strictly lower: blue at level 3 beating red at level 7 is an upset, a win between equal
    // levels is not.
    if (upset && r.winner >= 0 && winnerLevel < loserLevel) return true;
    return false;
}

bool ParseReplayFilter(std::string_view text, ReplayFilter& out) {
    ReplayFilter f;
    if (text.empty()) return false;
    std::size_t at = 0;
    // <= and not <, so that a trailing comma is noticed: after "upset," at is 6, equal to the
    // size, and the empty name read there is refused.
    while (at <= text.size()) {
        std::size_t comma = text.find(',', at);
        std::string_view name = text.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at);
        if (name == "undecided")
            f.undecided = true;
        else if (name == "idle-won")
            f.idleWon = true;
        else if (name == "upset")
            f.upset = true;
        else
            return false;
        if (comma == std::string_view::npos) break;
        at = comma + 1;
    }
    out = f;
    return true;
}

// Rounds are padded to at least four digits, so names of one seed sort by round up to 9999. Seed
// 42 and index 6 give seed42-round0007.replay.
std::string SimReplayFileName(std::uint64_t runSeed, int roundIndex) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "seed%llu-round%04d.replay", static_cast<unsigned long long>(runSeed),
                  roundIndex + 1);
    return buf;
}

}  // namespace ka
