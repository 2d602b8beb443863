// SPDX-License-Identifier: MIT
#include "scenes/prefabs/hud_widgets.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/game_manager.h"
#include "core/player_direction.h"
#include "modes/barre.h"
#include "platform/render/render_backend.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "scenes/prefabs/hud_layout.h"

namespace ka {

void OutlinedText::DrawUI(RenderBackend& backend, const ScreenRect& rect, float scale) {
    const Color own = color;
    const float alpha = own.a * std::clamp(fade, 0.0f, 1.0f);
    if (alpha <= 0.0f || text.empty()) return;
    // Eight copies of the rim around the glyphs; the rim fades with the text.
    const float g = std::max(1.0f, outlineWidth * scale);
    color = outlineColor.withAlpha(outlineColor.a * alpha);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 0.785398f;
        const Vec2 d{std::round(std::cos(a) * g), std::round(std::sin(a) * g)};
        UIText::DrawUI(backend, {rect.min + d, rect.max + d}, scale);
    }
    color = own.withAlpha(alpha);
    UIText::DrawUI(backend, rect, scale);
    color = own;
}

void DamageTexts::Start() {
    if (bar) m_lastHp = bar->Hp;
    if (loss) loss->fade = 0.0f;
}

void DamageTexts::Update() {
    if (!bar) return;
    const float hp = bar->Hp;
    if (life) life->text = std::to_string(static_cast<int>(std::ceil(std::clamp(hp, 0.0f, 1.0f) * 100.0f - 0.001f)));
    if (hp < m_lastHp) {
        // A new hit while the last number still rises adds to it; after, it starts afresh.
        if (m_age < 0.0f || m_age >= seconds) m_amount = 0.0f;
        m_amount += (m_lastHp - std::max(hp, 0.0f)) * 100.0f;
        m_age = 0.0f;
        if (loss) loss->text = "-" + std::to_string(std::max(1, static_cast<int>(std::lround(m_amount))));
    } else if (hp > m_lastHp) {
        m_age = -1.0f;  // a refilled bar (a revival) has nothing to show
    }
    m_lastHp = hp;

    if (!loss) return;
    float t = -1.0f;
    if (m_age >= 0.0f) {
        m_age += Time::deltaTime();
        t = m_age / std::max(seconds, 0.01f);
    }
    if (t < 0.0f || t >= 1.0f) {
        loss->fade = 0.0f;
        if (t >= 1.0f) m_age = -1.0f;
        return;
    }
    // Quick out, slow in: it jumps off the bar's foot and settles, fading over its last 40%.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    loss->fade = t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) / 0.4f;
    if (auto* rt = loss->gameObject()->GetComponent<RectTransform>())
        rt->anchoredPosition = lossStart + Vec2{0.0f, rise * eased};
}

void PopIn::OnEnable() {
    m_age = 0.0f;
    transform().SetLocalScale({0.0f, 0.0f});
}

void PopIn::Update() {
    if (m_age > delay + grow) return;
    // Real time: a slowed or stopped clock at a round's end must not hold the panel back.
    m_age += Time::unscaledDeltaTime();
    float t = grow > 0.0f ? (m_age - delay) / grow : (m_age >= delay ? 1.0f : 0.0f);
    t = std::clamp(t, 0.0f, 1.0f);
    // A small overshoot reads as the panel landing.
    const float s = t >= 1.0f ? 1.0f : t * (1.0f + 0.25f * std::sin(t * 3.14159f));
    transform().SetLocalScale({s, s});
}

void FightHudPlacement::Start() {
    GameManager* hub = GameManager::instance.get();
    if (!hub) return;
    if (hub->_coinTarget && hub->_coinTarget->parent()) {
        GameObject* counter = hub->_coinTarget->parent();
        if (auto* rt = counter->GetComponent<RectTransform>()) {
            m_counter = counter;
            m_counterPosition = rt->anchoredPosition;
            // Survival shows blue's bar alone, on the left: the right corner stays free.
            const bool bothBars = hub->HealthBar && !hub->Survival;
            rt->anchoredPosition = bothBars ? hud::kCoinCounterRow2 : hud::kCoinCounterRow1;
        }
    }
    // Survival's final panel keeps a room of its own for the coin panel, in the middle.
    if (hub->_coinEndGame && !hub->Survival) {
        if (auto* rt = hub->_coinEndGame->GetComponent<RectTransform>()) {
            m_panel = hub->_coinEndGame;
            m_panelAnchor = rt->anchorMin;
            m_panelPosition = rt->anchoredPosition;
            rt->anchorMin = rt->anchorMax = {0.5f, 1.0f};
            rt->anchoredPosition = hud::kCoinPanelPosition;
        }
        if (!hub->_coinEndGame->GetComponent<PopIn>()) {
            auto* pop = hub->_coinEndGame->AddComponent<PopIn>();
            pop->delay = hud::kCoinPanelDelay;
            pop->grow = hud::kCoinPanelGrow;
        }
    }
}

void FightHudPlacement::OnDestroy() {
    if (GameObject* counter = m_counter.get())
        if (auto* rt = counter->GetComponent<RectTransform>()) rt->anchoredPosition = m_counterPosition;
    if (GameObject* panel = m_panel.get())
        if (auto* rt = panel->GetComponent<RectTransform>()) {
            rt->anchorMin = rt->anchorMax = m_panelAnchor;
            rt->anchoredPosition = m_panelPosition;
        }
}

float AbilityBarLook::fillAmount() const {
    if (!fighter) return 0.0f;
    // The power fires on the 45th charging step.
    return std::clamp(static_cast<float>(fighter->AbilityControl) / 45.0f, 0.0f, 1.0f);
}

bool AbilityBarLook::shown() const { return bar && bar->color.a > 0.0f && bar->transform().localScale().x > 0.0f; }

ScreenRect AbilityBarLook::PixelRect(Vec2 headPixel, Vec2 screen, float pixelsPerUnit) const {
    // Sized like the interface (by the screen), not the world: it reads the same when the
    // camera pulls back.
    const float k = std::min(screen.x / 1280.0f, screen.y / 720.0f);
    const Vec2 size = hud::kAbilityBarPixels * k;
    // Clear of the head by a gap of its own height.
    const float bottom = headPixel.y - headRadius * pixelsPerUnit - size.y;
    return {{headPixel.x - size.x * 0.5f, bottom - size.y}, {headPixel.x + size.x * 0.5f, bottom}};
}

void AbilityBarLook::Draw(const DrawContext& ctx) {
    if (!shown() || !head) return;
    const ScreenRect r = PixelRect(ctx.ToPixel(head->position()), ctx.screen, ctx.pixelsPerUnit);
    const float k = std::max(1.0f, r.size().y / 8.0f);
    auto box = [&](Vec2 a, Vec2 b, Color c) {
        const Vec2 pts[4] = {a, {b.x, a.y}, b, {a.x, b.y}};
        ctx.backend.FillPolygon(pts, c);
    };
    const Vec2 rim{1.5f * k, 1.5f * k};
    box(r.min - rim, r.max + rim, Color::Bytes(245, 245, 250, 230));
    box(r.min, r.max, Color::Bytes(16, 18, 28, 230));
    const float w = r.size().x * fillAmount();
    if (w > 0.0f) box(r.min, {r.min.x + w, r.max.y}, fill);
}

}  // namespace ka
