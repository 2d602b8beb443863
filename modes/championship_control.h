// SPDX-License-Identifier: MIT
#pragma once
// The sixteen-fighter knock-out championship of the main menu: the difficulty view, the
// bracket view and the record that keeps a running championship across restarts.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/behaviour.h"
#include "platform/util/math.h"

namespace ka {

class Animator;
class Image;
class SkinIcon;
class UIText;

inline constexpr int kBracketPlaces = 15;  // per half: 0-7 entrants, 8-11, 12-13, 14 the finalist

/// The stored championship, as JSON under "data_champion" with its fields in this order.
struct DataChampion {
    std::array<int, kBracketPlaces> _listBrakelLeft{};
    std::array<int, kBracketPlaces> _listBrakelRight{};
    std::array<int, kBracketPlaces> _listSttLeft{};
    std::array<int, kBracketPlaces> _listSttRight{};
    bool _championShip = true;
    int _countRound = -1;
    int _rewardChampion = 250;

    std::string ToJson() const;
    /// Reads a stored record; a text that is not JSON, or not an object with all seven
    /// fields of the right types and lengths, is one log line and nullopt.
    static std::optional<DataChampion> FromJson(std::string_view text);
};

/// The done button's two looks.
struct DoneButtonLook {
    Color color;
    std::string label;
};

class ChampionshipControl : public Behaviour {
public:
    Animator* _mainAnimation = nullptr;  // "CreateNewChampion", "ChampionToMain", "BackToMain"
    GameObject* _selectMode = nullptr;   // difficulty view
    GameObject* _detailMode = nullptr;   // bracket view
    GameObject* _choosen = nullptr;      // difficulty marker (a rect transform)
    Vec2 _easy, _normal, _hard;          // its anchored positions
    std::array<SkinIcon*, kBracketPlaces> _iconLeft{}, _iconRight{};
    SkinIcon* _iconWin = nullptr;
    std::array<Image*, kBracketPlaces * 3> _lineLeft{}, _lineRight{};  // segments 3i..3i+2 belong to place i
    Image* _lineWin = nullptr;
    int iconCount = 14;              // skin ids drawn at random lie in [1, iconCount)
    GameObject* _youHere = nullptr;  // the you-are-here marker (a rect transform)
    std::array<Vec2, 4> _positionYouHere{};
    GameObject* _buttonPlay = nullptr;
    GameObject* _buttonDone = nullptr;
    Image* _buttonDoneImage = nullptr;
    UIText* _buttonDoneText = nullptr;
    DoneButtonLook _claim, _tryAgain;
    DataChampion _dataChampion;

    std::array<int, kBracketPlaces> _listBrakelLeft{}, _listBrakelRight{}, _listSttLeft{}, _listSttRight{};

    // What the main menu does around the championship (its own views).
    std::function<void()> onShowBluePanel;  // the menu's blue fighter panel
    std::function<void()> onShowMainView;   // main view shown, character view hidden
    /// Starts the championship fight against the opponent SetEnemy chose (the menu sets
    /// the single-player mode and calls the hub's start).
    std::function<void()> onStartFight;

    static constexpr Color kGold = Color::Bytes(253, 220, 12, 255);
    static constexpr Color kDim = Color::Bytes(255, 255, 255, 100);

    /// Reads "data_champion" (empty: nothing; unreadable: a log line and no championship)
    /// and, when it holds a record, copies it in. Returns whether a record was loaded.
    bool LoadData();
    void LoadData(const DataChampion& record);
    void SaveData();
    void ResetData();
    void Init(bool isWin);
    void ClickChooseMode(int i);
    void ClickFight();
    void SetEnemy(int round);
    void RandomEnemy(int countRound, bool isWin);
    void InitOldChampion(bool isWin);
    void ButtonClaim();
    void ButtonBack();
    /// The start button: opens a new championship when none runs, otherwise picks the
    /// round's opponent and starts the fight through onStartFight.
    void StartPressed();

    /// Index into _positionYouHere where the marker stands, -1 when hidden.
    int youHereIndex = 0;

private:
    void Draw(std::array<int, kBracketPlaces>& skins, std::array<int, kBracketPlaces>& stt, int a, int p);
    void DrawRest();
    void PlaceMarker(int index);
    void Finish(const DoneButtonLook& look);
    void ShowByStatus(SkinIcon* icon, int skin, int stt, bool right);
    void ShowPlayer(SkinIcon* icon);
    void Undecided(SkinIcon* icon);
    void Segments(std::array<Image*, kBracketPlaces * 3>& lines, int place, bool gold, bool firstToo);
};

}  // namespace ka
