// SPDX-License-Identifier: MIT
#include "modes/popup_endgame.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "services/ad_policy.h"
#include "services/share.h"
#include "text/string_resource_manager.h"

namespace ka {

// Both scene changes set the time scale back to 1 before the load, then pass ChangeMusic 0 for the
// menu or 1 for the fight; sharing and hiding leave the clock as it is.
void PopupEndgame::HomeClick() {
    Time::SetTimeScale(1.0f);
    world().LoadScene("Menu1");
    Ads().ChangeMusic(0);
}

void PopupEndgame::NextClick() {
    Time::SetTimeScale(1.0f);
    world().LoadScene("GamePlay");
    Ads().ChangeMusic(1);
}

void PopupEndgame::ShareGameClick() { ShareGame(Tr("fight_share_subject"), Tr("settings_share_text")); }

void PopupEndgame::EndAnim() { gameObject()->SetActive(false); }

}  // namespace ka
