// SPDX-License-Identifier: MIT
#include "modes/championship_control.h"

#include "core/game_manager.h"
#include "core/stored_keys.h"
#include "menus/skin_icon.h"
#include "platform/anim/animator.h"
#include "platform/data/json.h"
#include "platform/render/ui.h"
#include "platform/scene/game_object.h"
#include "platform/util/log.h"
#include "platform/util/random.h"

namespace ka {

namespace {

using Places = std::array<int, kBracketPlaces>;

// Entry k names the array at index k in both ToJson and FromJson, so the three lists must keep the
// same order. The names are also the stored keys: after a rename, records saved earlier would be
// refused.
constexpr const char* kFields[4] = {"_listBrakelLeft", "_listBrakelRight", "_listSttLeft", "_listSttRight"};

// Accepts only an array of exactly kBracketPlaces integers. Each number is range-checked as a long
// long before it is narrowed to int. A failure can leave `out` partly filled, which is harmless as
// FromJson then drops the whole record.
bool ReadPlaces(const Json& j, const char* key, Places& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != kBracketPlaces) return false;
    for (int i = 0; i < kBracketPlaces; ++i) {
        const Json& v = (*it)[i];
        if (!v.is_number_integer()) return false;
        const auto n = v.get<long long>();
        if (n < -1000000 || n > 1000000) return false;
        out[i] = static_cast<int>(n);
    }
    return true;
}

GameManager* Hub() { return GameManager::instance.get(); }

void Show(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// First-round pairs feed 8-11, second-round pairs 12-13, the semi-final 14.
struct Match {
    // The pair is places a and a + 1, and p is the place its winner moves to.
    int a, p;
};
// Each p is 8 + a / 2: 6 leads to 11, 10 to 13, 12 to 14. The rows are padded with -1, which
// RandomEnemy skips.
constexpr Match kRounds[3][4] = {{{0, 8}, {2, 9}, {4, 10}, {6, 11}},
                                 {{8, 12}, {10, 13}, {-1, -1}, {-1, -1}},
                                 {{12, 14}, {-1, -1}, {-1, -1}, {-1, -1}}};

// The player's place, the opponent's place and the player's next place, by round counter.
struct PlayerMatch {
    int own, opponent, next;
};
// The player climbs the left half through places 0, 8, 12 and 14. The final, counter 1, has no
// entry because its opponent stands in the right half; RandomEnemy treats it apart.
std::optional<PlayerMatch> PlayerMatchAt(int countRound) {
    switch (countRound) {
        case 4:
            return PlayerMatch{0, 1, 8};
        case 3:
            return PlayerMatch{8, 9, 12};
        case 2:
            return PlayerMatch{12, 13, 14};
        default:
            return std::nullopt;
    }
}

}  // namespace

std::string DataChampion::ToJson() const {
    Json j = Json::object();
    const Places* arrays[4] = {&_listBrakelLeft, &_listBrakelRight, &_listSttLeft, &_listSttRight};
    for (int k = 0; k < 4; ++k) j[kFields[k]] = *arrays[k];
    j["_championShip"] = _championShip;
    j["_countRound"] = _countRound;
    j["_rewardChampion"] = _rewardChampion;
    return DumpJson(j);
}

// Reads all or nothing: a missing key, a wrong type or a value out of range gives nullopt, so
// callers get no half-filled record.
std::optional<DataChampion> DataChampion::FromJson(std::string_view text) {
    std::optional<Json> j = ParseJson(text);
    if (!j) {
        Log::Warning("championship: the stored record is not JSON; no championship");
        return std::nullopt;
    }
    DataChampion d;
    Places* arrays[4] = {&d._listBrakelLeft, &d._listBrakelRight, &d._listSttLeft, &d._listSttRight};
    // Once false, ok stops the loop and the later lookups, so nothing is searched in a value that
    // is not an object.
    bool ok = j->is_object();
    for (int k = 0; ok && k < 4; ++k) ok = ReadPlaces(*j, kFields[k], *arrays[k]);
    if (ok) {
        auto cs = j->find("_championShip");
        auto cr = j->find("_countRound");
        auto rw = j->find("_rewardChampion");
        // The types are checked before the get calls below, which need a value of the matching
        // kind.
        ok = cs != j->end() && cs->is_boolean() && cr != j->end() && cr->is_number_integer() && rw != j->end() &&
             rw->is_number_integer();
        if (ok) {
            d._championShip = cs->get<bool>();
            const auto round = cr->get<long long>();
            const auto reward = rw->get<long long>();
            // A counter outside -1..4 or a negative prize cannot come from a real game.
            ok = round >= -1 && round <= 4 && reward >= 0 && reward <= 1000000;
            d._countRound = static_cast<int>(round);
            d._rewardChampion = static_cast<int>(reward);
        }
    }
    if (!ok) {
        Log::Warning("championship: the stored record has the wrong shape; no championship");
        return std::nullopt;
    }
    return d;
}

bool ChampionshipControl::LoadData() {
    const std::string text = keys::DataChampion.Get();
    // No stored text means no championship was saved yet. The hub is left as it is, unlike with a
    // broken record, which also ends the hub's championship.
    if (text.empty()) return false;
    std::optional<DataChampion> record = DataChampion::FromJson(text);
    if (!record) {
        // The broken text stays where it is; the next championship overwrites it.
        if (GameManager* hub = Hub()) {
            hub->_championShip = false;
            hub->_countRound = -1;
        }
        return false;
    }
    LoadData(*record);
    return true;
}

void ChampionshipControl::LoadData(const DataChampion& record) {
    _dataChampion = record;
    _listBrakelLeft = record._listBrakelLeft;
    _listBrakelRight = record._listBrakelRight;
    _listSttLeft = record._listSttLeft;
    _listSttRight = record._listSttRight;
    if (GameManager* hub = Hub()) {
        hub->_rewardChampion = record._rewardChampion;
        // While _inChampion is set, a fight result still waits for Init. The hub's counter and
        // flag are then newer than the record and must survive the load; the prize is taken from
        // the record either way.
        if (!hub->_inChampion) {
            hub->_countRound = record._countRound;
            hub->_championShip = record._championShip;
        }
    }
}

// The places and statuses belong to this object, the counter, flag and prize to the hub; the
// record joins them. Without a hub it keeps its previous three values.
void ChampionshipControl::SaveData() {
    _dataChampion._listBrakelLeft = _listBrakelLeft;
    _dataChampion._listBrakelRight = _listBrakelRight;
    _dataChampion._listSttLeft = _listSttLeft;
    _dataChampion._listSttRight = _listSttRight;
    if (GameManager* hub = Hub()) {
        _dataChampion._countRound = hub->_countRound;
        _dataChampion._championShip = hub->_championShip;
        _dataChampion._rewardChampion = hub->_rewardChampion;
    }
    keys::DataChampion.Set(_dataChampion.ToJson());
}

void ChampionshipControl::ResetData() {
    // The stored record starts its statuses afresh; the screen keeps showing how the
    // bracket ended until it is left.
    _dataChampion._listBrakelLeft = _listBrakelLeft;
    _dataChampion._listBrakelRight = _listBrakelRight;
    _dataChampion._listSttLeft.fill(0);
    _dataChampion._listSttRight.fill(0);
    // With the counter at -1 and the flag cleared, the next StartPressed draws a new bracket. The
    // hub's prize is not touched, so ButtonClaim can still pay it after the reset.
    _dataChampion._countRound = -1;
    _dataChampion._championShip = false;
    if (GameManager* hub = Hub()) {
        hub->_countRound = -1;
        hub->_championShip = false;
        hub->_inChampion = false;
        _dataChampion._rewardChampion = hub->_rewardChampion;
    }
    keys::DataChampion.Set(_dataChampion.ToJson());
}

void ChampionshipControl::Init(bool isWin) {
    GameManager* hub = Hub();
    if (hub && hub->_inChampion) {
        // Runs before InitOldChampion, which draws the screen from the places and statuses updated
        // here.
        RandomEnemy(hub->_countRound, isWin);
        // The result is applied once: opening the bracket again before the next fight
        // must not draw the other matches a second time.
        hub->_inChampion = false;
    }
    InitOldChampion(isWin);
}

// Modes 0, 1 and 2 set prizes of 250, 350 and 500; other values change nothing.
void ChampionshipControl::ClickChooseMode(int i) {
    static constexpr int kReward[3] = {250, 350, 500};
    if (i < 0 || i > 2) return;
    if (GameManager* hub = Hub()) hub->_rewardChampion = kReward[i];
    if (_choosen)
        if (auto* rt = _choosen->GetComponent<RectTransform>())
            rt->anchoredPosition = i == 0 ? _easy : i == 1 ? _normal : _hard;
}

void ChampionshipControl::ClickFight() {
    if (_mainAnimation) _mainAnimation->Play("CreateNewChampion");
    if (GameManager* hub = Hub()) {
        hub->_championShip = true;
        // The flag and the counter are set before the two calls below: RandomEnemy saves them with
        // the new bracket, and InitOldChampion chooses its view from the counter.
        hub->_countRound = 4;
    }
    RandomEnemy(4, true);
    InitOldChampion(true);
}

// The opponent is the neighbour of the player's place: 1 beside 0, 9 beside 8, 13 beside 12. In
// the final it is place 14 of the right half.
void ChampionshipControl::SetEnemy(int round) {
    switch (round) {
        case 4:
            keys::RightSkin.Set(_listBrakelLeft[1]);
            break;
        case 3:
            keys::RightSkin.Set(_listBrakelLeft[9]);
            break;
        case 2:
            keys::RightSkin.Set(_listBrakelLeft[13]);
            break;
        case 1:
            keys::RightSkin.Set(_listBrakelRight[14]);
            break;
        default:
            break;
    }
}

// Decides the pair a and a + 1 at random and copies the winner's skin to place p. For a = 4 and p
// = 10, a win of place 5 puts its skin in 10, sets status 5 to 1 and status 4 to 0. The status of
// p is left to the caller.
void ChampionshipControl::Draw(Places& skins, Places& stt, int a, int p) {
    const int winner = Random::Range(0, 2) == 0 ? a : a + 1;
    const int loser = winner == a ? a + 1 : a;
    skins[p] = skins[winner];
    stt[winner] = 1;
    stt[loser] = 0;
}

// Brings the bracket up to date and saves it. After a win countRound is the round to come, so case
// 3 records the first-round results; after a loss it is the round just lost. Case 4 also serves
// ClickFight for a new bracket.
void ChampionshipControl::RandomEnemy(int countRound, bool isWin) {
    const int player = keys::SkinIdSave.Get();
    Places &sl = _listBrakelLeft, &sr = _listBrakelRight, &tl = _listSttLeft, &tr = _listSttRight;
    if (isWin) {
        switch (countRound) {
            case 4:
                sl[0] = player;
                for (int i = 0; i < 8; ++i) {
                    // Place 0 keeps the player's skin. The draws start at 1 and are independent,
                    // so one skin can appear in several places.
                    if (i > 0) sl[i] = Random::Range(1, iconCount);
                    sr[i] = Random::Range(1, iconCount);
                    tl[i] = tr[i] = 1;
                }
                // Later places are not reached yet; statuses left from an earlier bracket would
                // colour their lines gold.
                for (int i = 8; i < kBracketPlaces; ++i) tl[i] = tr[i] = 0;
                PlaceMarker(0);
                break;
            case 3:
                sl[8] = player;
                tl[0] = 1;
                tl[1] = 0;
                // The pair 0 and 1 is left out on the left because the player's own fight decided
                // it. The others lead from 2 to 9, 4 to 10 and 6 to 11, while the right half draws
                // all four of its pairs.
                for (int a : {2, 4, 6}) Draw(sl, tl, a, 8 + a / 2);
                for (int a : {0, 2, 4, 6}) Draw(sr, tr, a, 8 + a / 2);
                // Draw marks only the pair it decides, so the places just filled get their
                // standing status here.
                for (int i = 8; i <= 11; ++i) tl[i] = tr[i] = 1;
                PlaceMarker(1);
                break;
            case 2:
                sl[12] = player;
                tl[8] = 1;
                tl[9] = 0;
                // Only one pair is drawn on the left, as the player has already won the other; the
                // right half draws both.
                Draw(sl, tl, 10, 13);
                Draw(sr, tr, 8, 12);
                Draw(sr, tr, 10, 13);
                for (int i = 12; i <= 13; ++i) tl[i] = tr[i] = 1;
                PlaceMarker(2);
                break;
            case 1:
                sl[14] = player;
                tl[12] = 1;
                tl[13] = 0;
                Draw(sr, tr, 12, 14);
                tl[14] = tr[14] = 1;
                PlaceMarker(3);
                break;
            case 0:
                // Counter 0 means the final is won. The place in the middle belongs to the player,
                // so no marker position is needed.
                tl[14] = 1;
                tr[14] = 0;
                PlaceMarker(-1);
                break;
            default:
                break;
        }
    } else if (auto m = PlayerMatchAt(countRound)) {
        // Done before the loop, because the opponent now stands in the player's next place and
        // later draws read its skin from there.
        sl[m->next] = sl[m->opponent];
        tl[m->own] = 0;
        tl[m->opponent] = 1;
        // Every match still open is played out by coin flips, round by round.
        const int lossRound = 4 - countRound;
        // The counter gives the row of kRounds: 4 starts at row 0, 3 at row 1, 2 at row 2.
        for (int r = lossRound; r < 3; ++r)
            for (const Match& mm : kRounds[r]) {
                if (mm.a < 0) continue;
                // Skips the pair the player just lost. With counter 3, own is 8, so the left match
                // from 8 is skipped, while 10 to 13 and, a row later, 12 to 14 are drawn.
                if (!(r == lossRound && mm.a == m->own - (m->own % 2))) Draw(sl, tl, mm.a, mm.p);
                Draw(sr, tr, mm.a, mm.p);
            }
        // The final is drawn apart from Draw, since its two places lie in different halves and not
        // side by side.
        const bool leftWins = Random::Range(0, 2) == 0;
        tl[14] = leftWins ? 1 : 0;
        tr[14] = leftWins ? 0 : 1;
        if (_iconWin) _iconWin->Show(leftWins ? sl[14] : sr[14], IconLook::Winner);
        // The marker stays at the stage where the player dropped out: a loss with counter 4 gives
        // index 0, with counter 2 index 2.
        PlaceMarker(4 - countRound);
    } else if (countRound == 1) {
        // The player lost the final itself, so every other match is already decided and the right
        // finalist wins without a draw.
        tl[14] = 0;
        tr[14] = 1;
        if (_iconWin) _iconWin->Show(sr[14], IconLook::Winner);
        PlaceMarker(3);
    }
    SaveData();
}

// Takes -1 to hide the marker or an index into _positionYouHere; the callers pass -1 to 3. The
// index is kept even when there is no marker object.
void ChampionshipControl::PlaceMarker(int index) {
    youHereIndex = index;
    if (!_youHere) return;
    if (index < 0) {
        _youHere->SetActive(false);
        return;
    }
    _youHere->SetActive(true);
    if (auto* rt = _youHere->GetComponent<RectTransform>()) rt->anchoredPosition = _positionYouHere[index];
}

// Each place owns three neighbouring images: place 5 has entries 15, 16 and 17. Without firstToo
// the first one keeps its colour.
void ChampionshipControl::Segments(std::array<Image*, kBracketPlaces * 3>& lines, int place, bool gold, bool firstToo) {
    for (int k = firstToo ? 0 : 1; k < 3; ++k)
        if (Image* img = lines[place * 3 + k]) img->color = gold ? kGold : kDim;
}

void ChampionshipControl::ShowByStatus(SkinIcon* icon, int skin, int stt, bool right) {
    if (!icon) return;
    icon->Show(skin, stt == 1 ? IconLook::Winner : IconLook::Loser);
    icon->flipX = right;
}

// Uses the saved skin and not the one in the bracket, so the player's places follow a skin changed
// after the bracket was drawn.
void ChampionshipControl::ShowPlayer(SkinIcon* icon) {
    if (!icon) return;
    icon->Show(keys::SkinIdSave.Get(), IconLook::Winner);
    icon->isB = true;
    icon->flipX = false;
}

void ChampionshipControl::Undecided(SkinIcon* icon) {
    if (!icon) return;
    // Passes the icon's own skin back, so only the look changes.
    icon->Show(icon->skinId, IconLook::Undecided);
    icon->flipX = false;
}

// Redraws the screen from the statuses and the hub's counter. Lines are coloured by status first,
// then each round repaints what is not decided yet, so the order inside a case matters.
void ChampionshipControl::InitOldChampion(bool isWin) {
    for (int i = 0; i < kBracketPlaces; ++i) {
        Segments(_lineLeft, i, _listSttLeft[i] != 0, true);
        Segments(_lineRight, i, _listSttRight[i] != 0, true);
    }
    Show(_buttonPlay, true);
    Show(_buttonDone, false);
    auto byStatus = [&](int lo, int hi) {
        for (int i = lo; i < hi; ++i) {
            ShowByStatus(_iconLeft[i], _listBrakelLeft[i], _listSttLeft[i], false);
            ShowByStatus(_iconRight[i], _listBrakelRight[i], _listSttRight[i], true);
        }
    };
    auto undecided = [&](int lo) {
        for (int i = lo; i < kBracketPlaces; ++i) {
            Undecided(_iconLeft[i]);
            Undecided(_iconRight[i]);
        }
        Undecided(_iconWin);
        if (_lineWin) _lineWin->color = kDim;
    };
    auto whiteSegments = [&](int lo, int hi, bool firstToo) {
        for (int i = lo; i <= hi; ++i) {
            Segments(_lineLeft, i, false, firstToo);
            Segments(_lineRight, i, false, firstToo);
        }
    };
    if (!isWin) {
        // After a loss RandomEnemy has played out the remaining matches, so every place has a
        // result to show.
        byStatus(0, kBracketPlaces);
        if (_lineWin) _lineWin->color = kGold;
        Finish(_tryAgain);
        return;
    }
    const int round = Hub() ? Hub()->_countRound : -1;
    switch (round) {
        case 4:
            byStatus(0, 8);
            // No first-round fight has taken place, so all entrants get the bright look. byStatus
            // still runs first because it sets the direction each icon faces, which Show leaves
            // alone.
            for (int i = 1; i < 8; ++i)
                if (_iconLeft[i]) _iconLeft[i]->Show(_listBrakelLeft[i], IconLook::Winner);
            for (int i = 0; i < 8; ++i)
                if (_iconRight[i]) _iconRight[i]->Show(_listBrakelRight[i], IconLook::Winner);
            ShowPlayer(_iconLeft[0]);
            undecided(8);
            PlaceMarker(0);
            // The entrants' status of 1 had turned these lines gold; they go back to dim until the
            // matches are decided.
            whiteSegments(0, 7, true);
            break;
        case 3:
            byStatus(0, 12);
            for (int i : {0, 8}) ShowPlayer(_iconLeft[i]);
            undecided(12);
            PlaceMarker(1);
            // The first segment of places 8 to 11 stays gold, since those places have been
            // reached. The other two wait for the next match.
            whiteSegments(8, 11, false);
            break;
        case 2:
            byStatus(0, 14);
            for (int i : {0, 8, 12}) ShowPlayer(_iconLeft[i]);
            undecided(14);
            PlaceMarker(2);
            whiteSegments(12, 13, false);
            break;
        case 1:
        case 0:
            byStatus(0, kBracketPlaces);
            for (int i : {0, 8, 12, 14}) ShowPlayer(_iconLeft[i]);
            if (round == 1) {
                // The loop inside has nothing to do from this start; the call resets only the
                // winner's icon and line.
                undecided(kBracketPlaces);
                PlaceMarker(3);
            } else {
                ShowPlayer(_iconWin);
                if (_lineWin) _lineWin->color = kGold;
                PlaceMarker(-1);
                // Resets the hub's counter through ResetData, which is why the round was copied
                // before the switch.
                Finish(_claim);
            }
            break;
        default:
            break;
    }
}

// Swaps the play button for the done button and closes the stored championship. The arrays on
// screen are kept, so the finished bracket stays visible.
void ChampionshipControl::Finish(const DoneButtonLook& look) {
    Show(_buttonPlay, false);
    Show(_buttonDone, true);
    if (_buttonDoneImage) _buttonDoneImage->color = look.color;
    if (_buttonDoneText) _buttonDoneText->text = look.label;
    ResetData();
}

void ChampionshipControl::ButtonClaim() {
    GameManager* hub = Hub();
    if (!hub) return;
    if (hub->_isWinChampion) {
        // The prize is paid before the last line of the method puts it back to 250, the value of
        // mode 0.
        hub->CongCoin(hub->_rewardChampion);
        ButtonBack();
    } else {
        Show(_selectMode, true);
        Show(_detailMode, false);
        if (onShowBluePanel) onShowBluePanel();
        Show(_buttonPlay, true);
        Show(_buttonDone, false);
    }
    hub->_rewardChampion = 250;
}

void ChampionshipControl::StartPressed() {
    GameManager* hub = Hub();
    if (!hub) return;
    // Without a running championship the press only creates the bracket; the next press goes on to
    // the fight.
    if (!hub->_championShip || hub->_countRound < 1) {
        ClickFight();
        return;
    }
    // The opponent's skin is stored before onStartFight, so it is in place when the fight is
    // started.
    SetEnemy(hub->_countRound);
    if (onStartFight) onStartFight();
}

void ChampionshipControl::ButtonBack() {
    if (onShowBluePanel) onShowBluePanel();
    if (onShowMainView) onShowMainView();
    Show(_buttonPlay, true);
    Show(_buttonDone, false);
    Show(_selectMode, false);
    // Finish has cleared the flag by the time a finished bracket is left, so the details are
    // hidden then. They stay shown for a championship still under way.
    const bool running = Hub() && Hub()->_championShip;
    Show(_detailMode, running);
    if (_mainAnimation) _mainAnimation->Play(running ? "ChampionToMain" : "BackToMain");
}

}  // namespace ka
