// SPDX-License-Identifier: MIT
#pragma once
// The "YOUR HERO" form: the player writes the name of a hero they would like to see, and
// the name is kept in the store.
#include <string>

#include "platform/scene/behaviour.h"

namespace ka {

class UIText;

class HeroForm : public Behaviour {
public:
    static constexpr int kMaxLetters = 24;  // letters (code points), not bytes
    UIText* writeRow = nullptr;
    std::string name;

    /// Shows the form with the name kept last time and turns text input on.
    void Open();
    /// Hides the form; `keep` stores a non-empty name.
    void Close(bool keep);
    void Update() override;
    void OnDisable() override;

private:
    void Refresh();
};

}  // namespace ka
