// SPDX-License-Identifier: MIT
#include "menus/hero_form.h"

#include "core/stored_keys.h"
#include "platform/input/input_state.h"
#include "platform/render/ui.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace ka {

namespace {

// Edits a short UTF-8 name one whole code point at a time. Open loads the stored name, Update adds
// typed text, handles Backspace and redraws the row, and Close ends the edit. Letters counts the
// bytes that start a code point, which is how the limit is measured.
int Letters(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Appends the printable code points of `typed`; control characters and broken bytes are
// dropped, and the name stops growing at its limit.
void AppendPrintable(std::string& name, const std::string& typed, int maxLetters) {
    std::size_t i = 0;
    while (i < typed.size()) {
        const unsigned char c = static_cast<unsigned char>(typed[i]);
        // Sequence length read from the lead byte: 0xC3 shifted right by 5 is 6, so 2 bytes. A
        // stray continuation byte gets 0.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > typed.size()) {
            ++i;
            continue;
        }
        bool ok = true;
        for (std::size_t k = 1; k < len; ++k) ok = ok && (static_cast<unsigned char>(typed[i + k]) & 0xC0) == 0x80;
        if (ok && !(len == 1 && (c < 0x20 || c == 0x7F)) && Letters(name) < maxLetters) name.append(typed, i, len);
        // A broken sequence moves on by one byte only, so a valid character right after a bad lead
        // byte is kept.
        i += ok ? len : 1;
    }
}

}  // namespace

void HeroForm::Open() {
    name = keys::HeroRequest.Get();
    gameObject()->SetActive(true);
    world().input().SetTextInputWanted(true);
    Refresh();
}

void HeroForm::Close(bool keep) {
    if (keep && !name.empty()) keys::HeroRequest.Set(name);
    world().input().SetTextInputWanted(false);
    gameObject()->SetActive(false);
}

void HeroForm::OnDisable() { world().input().SetTextInputWanted(false); }

void HeroForm::Update() {
    InputState& in = world().input();
    if (in.GetKeyDown(Key::Escape)) {
        Close(false);
        return;
    }
    AppendPrintable(name, in.typedText(), kMaxLetters);
    if (in.GetKeyDown(Key::Backspace) && !name.empty()) {
        // Steps back to the lead byte: in "aé" cut goes from 2 to 1, and both bytes of the é are
        // erased.
        std::size_t cut = name.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.erase(cut);
    }
    if (in.GetKeyDown(Key::Return)) {
        Close(true);
        return;
    }
    Refresh();
}

void HeroForm::Refresh() {
    if (writeRow) writeRow->text = name + "|";
}

}  // namespace ka
