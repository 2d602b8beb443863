#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The simulator's standard tables, for tuning by measurement:
#   tools/sim_tables.sh levels  [ROUNDS]   9v9, 9v1, 5v1, 9v5 with the sides swapped too
#   tools/sim_tables.sh weapons [ROUNDS]   per weapon, held at level 5 against level 5 with a random
#                                          weapon: its share of wins and what a second of its power
#                                          hit dealt against a second of its held hits
#   tools/sim_tables.sh weapons-9v1 [ROUNDS]   level 9 against level 1 with the same weapon, per weapon
#   tools/sim_tables.sh arenas  [ROUNDS]   9v9 per arena: decided share, by contact, median length
#   tools/sim_tables.sh weapon W [ROUNDS] [ARENA]   level 9 against level 1 with weapon W on both
#                                          sides: the share, power hits and who dealt the damage
#   tools/sim_tables.sh idle    [ROUNDS]   levels 1 and 9 against a fighter with no input (level 0),
#                                          with and without health bars, random arenas
#   tools/sim_tables.sh idle-arenas [ROUNDS]   the same per arena
#   tools/sim_tables.sh nobars  [ROUNDS]   9v9 and 5v1 per arena without health bars: share ended
#                                          within 60 s, median length
#   tools/sim_tables.sh clinches [ROUNDS]  9v9 and 5v1 without health bars on the flat arenas 0, 3, 6
#                                          and 7: share of steps pressed together, clinches over 1 s
#   tools/sim_tables.sh ladder  [ROUNDS]   every level against the levels one and two below
#   tools/sim_tables.sh sides   [ROUNDS]   equal levels (1, 5, 9): blue's share against red's
# Uses build/release/knockabout (override with KNOCKABOUT=path); runs the cases in parallel,
# JOBS at a time (default 5), one process each; SEED (default 11) moves every seed of a table;
# ARENAS (say "0 3 7") limits the per-arena tables (arenas, idle-arenas, nobars, clinches) to those,
# WEAPONS (say "13 20") the weapons table to those weapons.
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=${KNOCKABOUT:-./build/release/knockabout}
WHAT=${1:-levels}
N=${2:-200}
JOBS=${JOBS:-5}
SEED=${SEED:-11}
ARENAS=${ARENAS:-}
# Every arena but 21, which is only ever a fixed choice.
arena_list() { if [ -n "$ARENAS" ]; then printf '%s\n' $ARENAS; else seq 0 31 | grep -vx 21; fi; }
[ -x "$BIN" ] || { echo "no game binary at $BIN: build the release preset first" >&2; exit 2; }

# One JSON summary line per run: sim ARGS...
run() { "$BIN" sim --json --jobs 1 "$@" 2>/dev/null | tail -1; }
export -f run
export BIN SEED N

# Share of wins of the higher level over both side assignments.
pair() {  # HIGH LOW ROUNDS EXTRA...
    local hi=$1 lo=$2 n=$3; shift 3
    local a b
    a=$(run --rounds "$n" --seed "$SEED" --blue-level "$hi" --red-level "$lo" "$@")
    b=$(run --rounds "$n" --seed "$((SEED + 1))" --blue-level "$lo" --red-level "$hi" "$@")
    python3 - "$hi" "$lo" "$a" "$b" "$*" <<'PY'
import json, sys
hi, lo, a, b, extra = sys.argv[1], sys.argv[2], json.loads(sys.argv[3]), json.loads(sys.argv[4]), sys.argv[5]
w_hi = a["wins_blue"] + b["wins_red"]; w_lo = a["wins_red"] + b["wins_blue"]
dec = w_hi + w_lo
rounds = a["rounds"] + b["rounds"]
print(f"{hi} vs {lo} {extra:<28} level {hi} wins {100.0 * w_hi / max(dec, 1):5.1f}% of {dec} decided"
      f" ({100.0 * w_hi / max(rounds, 1):5.1f}% of all {rounds})"
      f" (as blue {a['wins_blue']}/{a['wins_blue'] + a['wins_red']}, as red {b['wins_red']}/{b['wins_blue'] + b['wins_red']}),"
      f" undecided {a['undecided'] + b['undecided']}, median {(a['round_seconds_median'] + b['round_seconds_median']) / 2:.1f} s,"
      f" upright {(a['upright_share'] + b['upright_share']) / 2:.3f}, NaN {a['nan_events'] + b['nan_events']},"
      f" lost {a['lost_bodies'] + b['lost_bodies']}")
PY
}
export -f pair

# One weapon held at level 5 against level 5 with a random weapon, both side assignments.
weapon_row() {  # WEAPON ROUNDS
    local w=$1 n=$2 x y
    x=$(run --rounds "$n" --seed "$SEED" --blue-level 5 --red-level 5 --blue-weapon "$w" --breakdown)
    y=$(run --rounds "$n" --seed "$((SEED + 1))" --blue-level 5 --red-level 5 --red-weapon "$w")
    python3 - "$w" "$x" "$y" <<'PY'
import json, sys
names = ("sword hammer hook pistol wand yo-yo bow boot gloves ice-cream boomerang-shoe knife guitar katana bomb"
         " portal-gun scythe saw axe lance sniper shield gauntlet spear laser-sword bazooka pickaxe shuriken"
         " iron-hand paintbrush").split()
w, x, y = int(sys.argv[1]), json.loads(sys.argv[2]), json.loads(sys.argv[3])
wins = x["wins_blue"] + y["wins_red"]; dec = wins + x["wins_red"] + y["wins_blue"]
b = x["breakdown"]["blue"]  # the weapon as blue's: red's side also carries the arena's hazards
sys.stdout.write(f"weapon {w:2d} {names[w - 1]:<15} wins {100.0 * wins / max(dec, 1):5.1f}% of {dec} decided"
      f" (as blue {x['wins_blue']}/{x['wins_blue'] + x['wins_red']}, as red {y['wins_red']}/{y['wins_blue'] + y['wins_red']});"
      f" per round {b['power_hits_per_round']:.2f} power hits dealing {b['power_hit_damage_per_round']:.3f},"
      f" held {b['held_hit_damage_per_round']:.3f}; a second: power {b['power_hit_damage_per_second']:.4f},"
      f" held {b['held_hit_damage_per_second']:.4f}; NaN {x['nan_events'] + y['nan_events']},"
      f" lost {x['lost_bodies'] + y['lost_bodies']}\n")
PY
}
export -f weapon_row

# Levels HI and LO on arena A without health bars, both side assignments: the share ended
# within 60 s and the median, and with "clinches" how long the fighters stayed pressed together.
nobar_row() {  # HI LO ARENA [clinches]
    local hi=$1 lo=$2 a=$3 x y
    x=$(run --rounds "$N" --seed "$SEED" --arena "$a" --health-bars off --blue-level "$hi" --red-level "$lo")
    y=$(run --rounds "$N" --seed "$((SEED + 1))" --arena "$a" --health-bars off --blue-level "$lo" --red-level "$hi")
    python3 - "$hi" "$lo" "$a" "$x" "$y" "${4:-}" <<'PY'
import json, sys
hi, lo, a, x, y, more = sys.argv[1], sys.argv[2], int(sys.argv[3]), json.loads(sys.argv[4]), json.loads(sys.argv[5]), sys.argv[6]
n = x["rounds"] + y["rounds"]; ended = n - x["undecided"] - y["undecided"]
mean = lambda k: (x[k] + y[k]) / 2
line = f"arena {a:2d} {hi} vs {lo} ended {100.0 * ended / n:5.1f}% of {n}, median {mean('round_seconds_median'):4.1f} s"
if more == "clinches":
    line += (f", pressed together {100.0 * mean('clinch_share'):4.1f}%, clinches over 1 s {mean('long_clinches_per_round'):.2f} a round,"
             f" longest {max(x['longest_clinch_seconds'], y['longest_clinch_seconds']):.1f} s, NaN {x['nan_events'] + y['nan_events']},"
             f" lost {x['lost_bodies'] + y['lost_bodies']}")
print(line)
PY
}
export -f nobar_row

case "$WHAT" in
    levels)
        printf '%s\n' "9 9" "9 1" "5 1" "9 5" | xargs -P "$JOBS" -I{} bash -c "pair {} $N" ;;
    weapons)
        if [ -n "${WEAPONS:-}" ]; then printf '%s\n' $WEAPONS; else seq 1 30; fi |
            xargs -P "$JOBS" -I{} bash -c "weapon_row {} $N" | sort -k2,2n ;;
    weapons-9v1)
        seq 1 30 | xargs -P "$JOBS" -I{} bash -c "pair 9 1 $N --blue-weapon {} --red-weapon {} --arena 0" | sort -t' ' -k5 -n ;;
    arenas)
        arena_list | xargs -P "$JOBS" -I{} bash -c "
            run --rounds $N --arena {} --seed 7 | python3 -c \"import json, sys
d = json.loads(sys.stdin.read())
print('arena %2d decided %5.1f%% (by contact %d, by bar %d), median %.1f s' % ({}, 100.0 * (d['rounds'] - d['undecided']) / d['rounds'], d['decided_contact'], d['decided_bar'], d['round_seconds_median']))\"" | sort -k2 -n ;;
    weapon)
        W=${2:?weapon number}; N=${3:-100}; A=${4:-0}
        common=(--rounds "$N" --arena "$A" --blue-weapon "$W" --red-weapon "$W" --breakdown)
        a=$(run "${common[@]}" --seed 7 --blue-level 9 --red-level 1) &&
        b=$(run "${common[@]}" --seed 8 --blue-level 1 --red-level 9) &&
        python3 - "$W" "$a" "$b" <<'PY'
import json, re, sys, collections
w, a, b = sys.argv[1], json.loads(sys.argv[2]), json.loads(sys.argv[3])
w9 = a["wins_blue"] + b["wins_red"]; w1 = a["wins_red"] + b["wins_blue"]
hits = {9: 0.0, 1: 0.0}; dealt = {9: collections.Counter(), 1: collections.Counter()}
for run, blue_level in ((a, 9), (b, 1)):
    for side in ("blue", "red"):
        level = blue_level if side == "blue" else 10 - blue_level
        part = run["breakdown"][side]
        hits[level] += part["power_hits_per_round"] / 2
        for name, lost in part["damage_per_round"].items():
            # One name per object whatever its side and pool index: "Sniper1 Ammo Bullet 3" -> "Sniper Ammo Bullet".
            key = re.sub(r" \d+$", "", re.sub(r"^(\S+?)(11|22|1|2)\b", r"\1", name))
            dealt[level][key] += lost / 2
print(f"weapon {w}: level 9 wins {100.0 * w9 / max(w9 + w1, 1):.1f}% of {w9 + w1} decided,"
      f" median {(a['round_seconds_median'] + b['round_seconds_median']) / 2:.1f} s,"
      f" NaN {a['nan_events'] + b['nan_events']}, lost {a['lost_bodies'] + b['lost_bodies']}")
for level in (9, 1):
    top = ", ".join(f"{n} {v:.3f}" for n, v in dealt[level].most_common(6) if v >= 0.005)
    print(f"  level {level}: {hits[level]:.2f} power hits per round; damage dealt per round: {top}")
PY
        ;;
    idle)
        for h in on off; do for l in 1 9; do echo "$l 0 $N --health-bars $h"; done; done |
            xargs -P "$JOBS" -I{} bash -c "pair {}" ;;
    idle-arenas)
        for a in $(arena_list); do for l in 1 9; do for h in on off; do
            echo "$l 0 $N --arena $a --health-bars $h"; done; done; done |
            xargs -P "$JOBS" -I{} bash -c "pair {}" | sort -k5,5n -k1,1n -k7,7 ;;
    nobars)
        for a in $(arena_list); do for p in "9 9" "5 1"; do echo "$p $a"; done; done |
            xargs -P "$JOBS" -L1 bash -c 'nobar_row "$0" "$1" "$2"' | sort -k2,2n -k3,3nr ;;
    clinches)
        for a in ${ARENAS:-0 3 6 7}; do for p in "9 9" "5 1"; do echo "$p $a"; done; done |
            xargs -P "$JOBS" -L1 bash -c 'nobar_row "$0" "$1" "$2" clinches' | sort -k2,2n -k3,3nr ;;
    ladder)
        for hi in 9 8 7 6 5 4 3 2; do for d in 1 2; do lo=$((hi - d)); if [ "$lo" -ge 1 ]; then echo "$hi $lo"; fi; done; done |
            xargs -P "$JOBS" -I{} bash -c "pair {} $N" | sort -k1,1nr -k3,3nr ;;
    sides)
        for l in 1 5 9; do echo "$l"; done | xargs -P "$JOBS" -I{} bash -c '
            x=$(run --rounds '"$N"' --seed "$SEED" --blue-level {} --red-level {})
            python3 -c "import json, sys
d = json.loads(sys.argv[1]); dec = d[\"wins_blue\"] + d[\"wins_red\"]
print(\"%s vs %s blue %5.1f%%, red %5.1f%% of %d decided, difference %+.1f points\" % (sys.argv[2], sys.argv[2],
      100.0 * d[\"wins_blue\"] / max(dec, 1), 100.0 * d[\"wins_red\"] / max(dec, 1), dec,
      100.0 * (d[\"wins_blue\"] - d[\"wins_red\"]) / max(dec, 1)))" "$x" {}' | sort -n ;;
    *)
        echo "usage: tools/sim_tables.sh levels|weapons|weapons-9v1|arenas|idle|idle-arenas|nobars|ladder|sides [ROUNDS] | weapon W [ROUNDS] [ARENA]" >&2; exit 2 ;;
esac
