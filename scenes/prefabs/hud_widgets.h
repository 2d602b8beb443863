// SPDX-License-Identifier: MIT
#pragma once
// The fight's heads-up pieces that need more than a plain image or text: outlined text
// that reads over any sky, the life bars' damage texts, a panel that comes in a moment
// after it is shown, the coin counter's place in a fight, and the ability bar over a
// fighter's head.
#include "platform/render/renderer.h"
#include "platform/render/ui.h"
#include "platform/scene/behaviour.h"

namespace ka {

class PlayerDirection;
class SpriteRenderer;
class barre;

/// Text with a dark rim around every glyph, so it reads on a bright sun as on a night sky.
class OutlinedText : public UIText {
public:
    Color outlineColor = Color::Bytes(12, 14, 22);
    float outlineWidth = 2.5f;  // canvas units
    /// Multiplies the drawn alpha (the colour's own alpha is left to whoever owns it).
    float fade = 1.0f;
    void DrawUI(RenderBackend& backend, const ScreenRect& rect, float scale) override;
};

/// Drives a life bar's two texts from its `Hp`: `life` shows what is left (0 to 100) in
/// the bar; `loss` shows the amount just lost ("-12"), rises and fades out. Hits that land
/// while the number is still in the air add up. Whether the texts show at all stays the
/// bar's own rule (their colour's alpha); this only sets their words, place and fade.
class DamageTexts : public Behaviour {
public:
    barre* bar = nullptr;
    OutlinedText* life = nullptr;
    OutlinedText* loss = nullptr;
    Vec2 lossStart;      // canvas units, the loss text's anchored position when it appears
    float rise = 26.0f;  // canvas units travelled over `seconds`
    float seconds = 0.8f;

    void Start() override;
    void Update() override;
    /// Seconds since the last loss began to show; negative while none shows.
    float age() const { return m_age; }

private:
    float m_lastHp = 1.0f;
    float m_age = -1.0f;
    float m_amount = 0.0f;  // life lost since the number appeared, in bar percent
};

/// Keeps its object at zero size for `delay` seconds of real time each time it is shown,
/// then grows it to full size over `grow` seconds.
class PopIn : public Behaviour {
public:
    float delay = 0.3f;
    float grow = 0.15f;
    void OnEnable() override;
    void Update() override;

private:
    float m_age = 0.0f;
};

/// While a fight runs, puts the hub's coin counter where it covers none of the fight's
/// own pieces (row 1 without life bars, row 2 under red's bar with them) and the coin
/// panel beside the round's banner (survival's final panel has room for it already); gives both back their menu places
/// afterwards.
class FightHudPlacement : public Behaviour {
public:
    void Start() override;
    void OnDestroy() override;

private:
    Ref<GameObject> m_counter, m_panel;
    Vec2 m_counterPosition, m_panelAnchor, m_panelPosition;
};

/// The ability bar as a player reads it: a framed bar above the head, filling in the
/// fighter's colour as the stick is held up (power jump) or down (shield). It shows
/// whenever the bar the movement rule writes (`bar`, left undrawn) is lit, and fills by
/// the charging steps towards the trigger at 45.
class AbilityBarLook : public Renderer {
public:
    const SpriteRenderer* bar = nullptr;
    const PlayerDirection* fighter = nullptr;
    const Transform* head = nullptr;
    float headRadius = 0.32f;  // world units
    Color fill = Color::White();
    void Draw(const DrawContext& ctx) override;
    /// Fill of the bar now, 0 to 1.
    float fillAmount() const;
    /// Whether it draws this frame.
    bool shown() const;
    /// Where it draws, in backend pixels (origin top-left), on a screen of `screen`
    /// pixels where the world shows `pixelsPerUnit`.
    ScreenRect PixelRect(Vec2 headPixel, Vec2 screen, float pixelsPerUnit) const;
};

}  // namespace ka
