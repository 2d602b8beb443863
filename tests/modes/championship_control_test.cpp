// SPDX-License-Identifier: MIT
#include "modes/championship_control.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>

#include "core/stored_keys.h"
#include "menus/skin_icon.h"
#include "platform/data/json.h"
#include "platform/render/ui.h"
#include "platform/store/sqlite_settings_store.h"
#include "scenes/prefabs/championship_view.h"
#include "tests/fixtures/fight_fixture.h"

namespace ka {
namespace {

namespace fs = std::filesystem;

// The championship against a real database, closed and opened again between the steps
// as a player quitting the game would.
class ChampionshipTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        // mkdtemp replaces the six X characters inside the string it is given, so the path is kept
        // in a writable string and copied to dir only after the call.
        std::string pattern = (fs::temp_directory_path() / "ka_champ_XXXXXX").string();
        // A fatal failure during SetUp keeps the test body from running, so no test goes on
        // without its directory.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        Reopen();
        canvas = world.CreateObject("Test Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
        // Comes last because the menu is built under the canvas and reads its record from the
        // store that Reopen installed.
        OpenMenu();
    }
    void TearDown() override {
        // Detach, close, then delete: nothing may use the store once it is gone, and the database
        // must let go of its file before the directory is removed.
        SetStore(nullptr);
        db.reset();
        fs::remove_all(dir);
        FightFixture::TearDown();
    }
    void Reopen() {
        SetStore(nullptr);
        // Closed explicitly before the new one is made. Assigning straight to db would open the
        // second connection while the first was still alive.
        db.reset();
        db = std::make_unique<SqliteSettingsStore>((dir / "settings.db").string());
        // Everything read after a reopen is meant to come from the file, so a store that does not
        // persist would make these tests meaningless.
        ASSERT_TRUE(db->persistent());
        SetStore(db.get());
    }
    // The menu coming back: a fresh screen that reads the record.
    void OpenMenu() {
        // On the first call there is no screen yet. Later calls replace the view, so c has to be
        // taken again and older pointers into the screen must not be kept.
        if (view.root) world.Destroy(view.root);
        view = BuildChampionshipView(world, canvas);
        c = view.control;
        world.StepFrames(1);
        c->LoadData();
    }
    // A championship fight decided: the round end's report, then the menu comes back.
    void FightEnds(bool won) {
        // The hub outlives the database and the screen, so the result travels two ways: through
        // the stored record that OpenMenu loads and through the hub's win flag handed to Init.
        hub->CheckChampionship(won);
        Reopen();
        OpenMenu();
        c->Init(hub->_isWinChampion);
    }
    // Parses what the store holds now, not what the screen remembers. The check is an EXPECT
    // because a fatal assertion cannot be used in a function that returns a value. On a bad record
    // the test fails but continues with a default one.
    DataChampion Stored() {
        auto d = DataChampion::FromJson(keys::DataChampion.Get());
        EXPECT_TRUE(d.has_value());
        return d.value_or(DataChampion{});
    }
    fs::path dir;
    std::unique_ptr<SqliteSettingsStore> db;
    GameObject* canvas = nullptr;
    ChampionshipView view;
    ChampionshipControl* c = nullptr;
};

TEST_F(ChampionshipTest, NewChampionshipFillsTheFirstRoundAndStoresItInOrder) {
    keys::SkinIdSave.Set(6);
    c->ClickFight();
    Reopen();
    const DataChampion d = Stored();
    EXPECT_EQ(d._listBrakelLeft[0], 6);
    std::set<int> drawn;
    // Each half has 15 places: 0 to 7 for the first round, 8 to 11 for the second, 12 and 13 for
    // the third and 14 for the final. The player holds left place 0 with the saved skin, so that
    // place is left out of the draw's range check.
    for (int i = 0; i < 8; ++i) {
        if (i > 0) {
            EXPECT_GE(d._listBrakelLeft[i], 1);
            EXPECT_LT(d._listBrakelLeft[i], c->iconCount);
            drawn.insert(d._listBrakelLeft[i]);
        }
        EXPECT_GE(d._listBrakelRight[i], 1);
        EXPECT_LT(d._listBrakelRight[i], c->iconCount);
        drawn.insert(d._listBrakelRight[i]);
        EXPECT_EQ(d._listSttLeft[i], 1) << i;
        EXPECT_EQ(d._listSttRight[i], 1) << i;
    }
    // Fifteen skins are drawn and repeats are allowed, so the test asks for only a few different
    // ones.
    EXPECT_GE(drawn.size(), 4u) << "entrants are drawn, not one skin repeated";
    // The round number counts down: 4 for the first round, 3 after one win, and -1 when no
    // championship is running.
    EXPECT_EQ(d._countRound, 4);
    EXPECT_TRUE(d._championShip);
    EXPECT_EQ(hub->_countRound, 4);
    // Fields in their declared order, no spaces.
    const std::string text = keys::DataChampion.Get();
    size_t last = 0;
    for (const char* key :
         {"\"_listBrakelLeft\":[", "\"_listBrakelRight\":[", "\"_listSttLeft\":[", "\"_listSttRight\":[",
          "\"_championShip\":true", "\"_countRound\":4", "\"_rewardChampion\":"}) {
        // Each key must be found later in the text than the one before. Positions are kept one
        // higher so that 0 can mean "nothing found yet" in an unsigned variable.
        const size_t at = text.find(key);
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_GT(at + 1, last) << key;
        last = at + 1;
    }
    EXPECT_EQ(text.find(' '), std::string::npos);
    // The drawing: the player's icon, the marker on the first round, the next rounds open.
    EXPECT_EQ(c->_iconLeft[0]->skinId, 6);
    EXPECT_EQ(c->_iconLeft[0]->look, IconLook::Winner);
    EXPECT_EQ(c->_iconLeft[8]->look, IconLook::Undecided);
    EXPECT_TRUE(c->_iconRight[3]->flipX);
    EXPECT_EQ(c->youHereIndex, 0);
    EXPECT_TRUE(c->_buttonPlay->activeSelf());
    EXPECT_FALSE(c->_buttonDone->activeSelf());
}

TEST_F(ChampionshipTest, AWinThenALossInRoundTwoEndsWithTheOpponentGoingOn) {
    keys::SkinIdSave.Set(2);
    c->ClickFight();
    c->SetEnemy(hub->_countRound);
    // The first opponent is the left neighbour, place 1: the player meets the right half only in
    // the final.
    EXPECT_EQ(keys::RightSkin.Get(), c->_listBrakelLeft[1]);
    FightEnds(true);
    ASSERT_EQ(hub->_countRound, 3);
    // The winner of places p and p ^ 1 moves to 8 + p / 2, so the player goes from 0 to 8, and the
    // beaten neighbour's state drops to 0.
    EXPECT_EQ(c->_listBrakelLeft[8], 2);
    EXPECT_EQ(c->_listSttLeft[1], 0);
    EXPECT_EQ(c->youHereIndex, 1);
    // The other first-round winners moved up from their own pair.
    for (int k = 1; k < 4; ++k) {
        const int a = 2 * k;
        // Places 2 and 3 feed 9, 4 and 5 feed 10, 6 and 7 feed 11. Either of a pair may win, so
        // the test accepts both skins but insists that exactly one of the two is still in.
        EXPECT_TRUE(c->_listBrakelLeft[8 + k] == c->_listBrakelLeft[a] ||
                    c->_listBrakelLeft[8 + k] == c->_listBrakelLeft[a + 1]);
        EXPECT_EQ(c->_listSttLeft[a] + c->_listSttLeft[a + 1], 1);
    }
    c->SetEnemy(hub->_countRound);
    // Place 9 holds the winner of places 2 and 3. It is noted before the fight so that it can be
    // followed afterwards.
    const int opponent = c->_listBrakelLeft[9];
    EXPECT_EQ(keys::RightSkin.Get(), opponent);

    FightEnds(false);
    // Places 8 and 9 feed 12. After a loss the rest of the bracket is settled at once, so a
    // champion exists although the player is out.
    EXPECT_EQ(c->_listBrakelLeft[12], opponent);
    EXPECT_EQ(c->_listSttLeft[8], 0);
    EXPECT_EQ(c->_listSttLeft[9], 1);
    // The marker stays at the round where the player went out and does not follow the opponent.
    EXPECT_EQ(c->youHereIndex, 1);
    ASSERT_NE(c->_youHere->GetComponent<RectTransform>(), nullptr);
    EXPECT_EQ(c->_youHere->GetComponent<RectTransform>()->anchoredPosition.y, c->_positionYouHere[1].y);
    // Exactly one finalist is champion, and the champion image shows that fighter.
    ASSERT_EQ(c->_listSttLeft[14] + c->_listSttRight[14], 1);
    // The final is between place 14 of both halves. Which side wins is left open, so the expected
    // skin is read from the side whose state is 1.
    const int champion = c->_listSttLeft[14] ? c->_listBrakelLeft[14] : c->_listBrakelRight[14];
    EXPECT_EQ(c->_iconWin->skinId, champion);
    EXPECT_EQ(c->_iconWin->look, IconLook::Winner);
    EXPECT_EQ(c->_buttonDoneText->text, c->_tryAgain.label);
    EXPECT_FALSE(c->_buttonPlay->activeSelf());
    Reopen();
    const DataChampion d = Stored();
    // A finished championship is written as not running, so the next start makes a new one instead
    // of resuming this bracket.
    EXPECT_EQ(d._countRound, -1);
    EXPECT_FALSE(d._championShip);
    EXPECT_FALSE(hub->_championShip);
    // The done button after a loss goes back to the difficulty view and pays nothing.
    const int coins = hub->_coin;
    view.done->Click();
    EXPECT_EQ(hub->_coin, coins);
    EXPECT_TRUE(c->_selectMode->activeSelf());
    EXPECT_FALSE(c->_detailMode->activeSelf());
}

TEST_F(ChampionshipTest, AFirstRoundLossSendsLeftPlaceOneOn) {
    c->ClickFight();
    const int opponent = c->_listBrakelLeft[1];
    FightEnds(false);
    EXPECT_EQ(c->_listBrakelLeft[8], opponent);
    EXPECT_EQ(c->_listSttLeft[0], 0);
    EXPECT_EQ(c->youHereIndex, 0);
    // Every later place of both halves was played out: one of each pair went on.
    for (int p = 8; p < 14; ++p) {
        // p ^ 1 is the other place of the pair: 8 and 9, 10 and 11, 12 and 13. Place 14 is left
        // out because its opponent is in the other half.
        EXPECT_EQ(c->_listSttLeft[p] + c->_listSttLeft[p ^ 1], 1) << p;
        EXPECT_EQ(c->_listSttRight[p] + c->_listSttRight[p ^ 1], 1) << p;
    }
}

TEST_F(ChampionshipTest, FourWinsAndTheClaimPayExactlyTheChosenPrize) {
    struct Case {
        int mode;
        int reward;
    };
    // The three prizes run in one test, each starting from the state the previous claim left
    // behind. This also shows that a paid championship does not block the next.
    for (const Case& k : {Case{0, 250}, Case{1, 350}, Case{2, 500}}) {
        SCOPED_TRACE(k.mode);
        keys::SkinIdSave.Set(4);
        hub->_isWinChampion = true;
        c->_selectMode->SetActive(true);
        // The mode is chosen before the start, since it sets the prize that the claim will pay.
        c->ClickChooseMode(k.mode);
        EXPECT_EQ(c->_choosen->GetComponent<RectTransform>()->anchoredPosition.x, (k.mode == 0   ? c->_easy
                                                                                   : k.mode == 1 ? c->_normal
                                                                                                 : c->_hard)
                                                                                      .x);
        view.start->Click();  // no championship yet: a new one
        ASSERT_EQ(hub->_countRound, 4);
        // The round number goes from 4 to 3, 2 and 1, and the fourth win decides the final.
        for (int fight = 0; fight < 4; ++fight) FightEnds(true);
        EXPECT_EQ(c->_iconWin->skinId, 4);
        EXPECT_EQ(c->_iconWin->look, IconLook::Winner);
        EXPECT_EQ(c->_lineWin->color, ChampionshipControl::kGold);
        EXPECT_EQ(c->_buttonDoneText->text, c->_claim.label);
        EXPECT_TRUE(c->_buttonDone->activeSelf());
        // A champion is no longer waiting at any round, so the marker has no position.
        EXPECT_EQ(c->youHereIndex, -1);
        // The player's whole path by 8 + p / 2: 0, 8, 12, 14.
        for (int p : {0, 8, 12, 14}) EXPECT_EQ(c->_iconLeft[p]->skinId, 4) << p;
        const int before = hub->_coin;
        view.done->Click();
        // The coins come with the click, not with the last win, and both the hub's count and the
        // stored one must rise by the same amount.
        EXPECT_EQ(hub->_coin, before + k.reward);
        EXPECT_EQ(keys::Coin.Get(), before + k.reward);
        // Claiming puts the prize back to 250, so a harder choice does not carry over into the
        // next championship.
        EXPECT_EQ(hub->_rewardChampion, 250);
        EXPECT_FALSE(hub->_championShip);
        EXPECT_EQ(Stored()._countRound, -1);
    }
}

TEST_F(ChampionshipTest, LeavingAndComingBackRedrawsTheSameRound) {
    c->ClickFight();
    FightEnds(true);
    ASSERT_EQ(hub->_countRound, 3);
    std::vector<std::pair<int, IconLook>> before;
    for (int i = 0; i < kBracketPlaces; ++i) {
        // Skin and look together describe what is drawn at a place, so comparing the pairs before
        // and after catches both a redrawn entrant and a changed result.
        before.push_back({c->_iconLeft[i]->skinId, c->_iconLeft[i]->look});
        before.push_back({c->_iconRight[i]->skinId, c->_iconRight[i]->look});
    }
    const Color seg = c->_lineLeft[3 * 9]->color;
    c->ButtonBack();
    // The program ends and starts again: the hub forgets, the record remembers.
    hub->_countRound = -1;
    hub->_championShip = false;
    Reopen();
    OpenMenu();
    // Both values were cleared above, so they can only have come from the stored record.
    EXPECT_EQ(hub->_countRound, 3);
    EXPECT_TRUE(hub->_championShip);
    c->Init(true);
    std::vector<std::pair<int, IconLook>> after;
    for (int i = 0; i < kBracketPlaces; ++i) {
        after.push_back({c->_iconLeft[i]->skinId, c->_iconLeft[i]->look});
        after.push_back({c->_iconRight[i]->skinId, c->_iconRight[i]->look});
    }
    EXPECT_EQ(before, after);
    EXPECT_EQ(c->_lineLeft[3 * 9]->color, seg);
    EXPECT_EQ(c->youHereIndex, 1);
    EXPECT_TRUE(c->_buttonPlay->activeSelf());
    // Opening the bracket twice between fights draws nothing new.
    c->Init(true);
    // Init was again told of a win, yet the round stays at 3: a result that has been played out is
    // not applied a second time.
    EXPECT_EQ(hub->_countRound, 3);
    EXPECT_EQ(Stored()._listBrakelLeft, c->_listBrakelLeft);
}

TEST_F(ChampionshipTest, AnUnreadableRecordMeansNoChampionshipAndIsKept) {
    // In order: broken syntax, an array instead of an object, lists too short or absent, a round
    // number out of range, a string among the skins, and a number where a boolean belongs. The
    // last four are valid JSON, so parsing alone does not catch them.
    const char* cases[] = {
        "{not json",
        "[1,2,3]",
        "{\"_listBrakelLeft\":[0,0]}",
        "{\"_listBrakelLeft\":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],\"_listBrakelRight\":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"
        "\"_listSttLeft\":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],\"_listSttRight\":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"
        "\"_championShip\":true,\"_countRound\":9,\"_rewardChampion\":250}",
        "{\"_listBrakelLeft\":[\"a\",0,0,0,0,0,0,0,0,0,0,0,0,0,0],\"_listBrakelRight\":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"
        "\"_listSttLeft\":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],\"_listSttRight\":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"
        "\"_championShip\":true,\"_countRound\":3,\"_rewardChampion\":250}",
        "{\"_listBrakelLeft\":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],\"_listBrakelRight\":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"
        "\"_listSttLeft\":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],\"_listSttRight\":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"
        "\"_championShip\":1,\"_countRound\":3,\"_rewardChampion\":250}",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        keys::DataChampion.Set(text);
        // The hub is made to look as if a championship were running, so the cleared values below
        // prove that loading reset it.
        hub->_championShip = true;
        hub->_countRound = 3;
        // Without this, a message captured for an earlier case would satisfy the check for the
        // current one.
        Log::ClearCaptured();
        Reopen();
        OpenMenu();
        EXPECT_FALSE(hub->_championShip);
        EXPECT_EQ(hub->_countRound, -1);
        EXPECT_TRUE(Log::Contains("championship: the stored record"));
        // The unreadable text is left in the store as it was. Only starting a new championship
        // replaces it.
        EXPECT_EQ(keys::DataChampion.Get(), text);
        // The menu still starts a championship over it.
        c->ClickFight();
        EXPECT_EQ(Stored()._countRound, 4);
        // Clears the championship just started, before the next text is stored.
        c->ResetData();
    }
    // A valid record reads back field for field.
    DataChampion d;
    // One value inside a list and one at the last index, 14, so a list cut short or shifted would
    // not compare equal.
    d._listBrakelLeft[3] = 7;
    d._listSttRight[14] = 1;
    d._countRound = 2;
    d._rewardChampion = 500;
    auto back = DataChampion::FromJson(d.ToJson());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->_listBrakelLeft, d._listBrakelLeft);
    EXPECT_EQ(back->_listSttRight, d._listSttRight);
    EXPECT_EQ(back->_countRound, 2);
    EXPECT_EQ(back->_rewardChampion, 500);
}

TEST_F(ChampionshipTest, ChooseModeOutsideTheThreeChangesNothing) {
    // 350 is not the 250 that a claim falls back to, so a rejected choice that reset the prize
    // would be noticed.
    hub->_rewardChampion = 350;
    const Vec2 at = c->_choosen->GetComponent<RectTransform>()->anchoredPosition;
    // Just past the last mode, just below the first, and far outside.
    for (int i : {3, -1, 99}) c->ClickChooseMode(i);
    EXPECT_EQ(hub->_rewardChampion, 350);
    EXPECT_EQ(c->_choosen->GetComponent<RectTransform>()->anchoredPosition.x, at.x);
    c->SetEnemy(7);
    // 7 is no round of the bracket, so no opponent is stored and the key still reads 0.
    EXPECT_EQ(keys::RightSkin.Get(), 0);
}

}  // namespace
}  // namespace ka
