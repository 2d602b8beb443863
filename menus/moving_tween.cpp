// SPDX-License-Identifier: MIT
#include "menus/moving_tween.h"

#include "platform/render/ui.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_system.h"
#include "platform/util/random.h"

namespace ka {

void MovingTween::Awake() {
    if (!_myTransform) _myTransform = &transform();
}

namespace {
// Flies a coin from where it is to `to` in 0.75 s with quadratic ease-out. A coin on a
// canvas flies in screen pixels, any other in world units.
void Fly(TweenSystem& tweens, GameObject* coin, Vec2 to, std::function<void()> done) {
    if (auto* rt = coin->GetComponent<RectTransform>()) {
        Vec2 from = rt->pivotScreenPosition();
        Ref<RectTransform> ref = rt;
        tweens.Value(
            coin, 0.0f, 1.0f, 0.75f,
            [ref, from, to](float f) {
                if (ref) ref->SetScreenPosition(Vec2::Lerp(from, to, f));
            },
            std::move(done));
    } else {
        tweens.Move(coin, to, 0.75f, std::move(done));
    }
}
}  // namespace

void MovingTween::Init(Vec2 target) {
    GameObject* coin = _myTransform ? _myTransform->gameObject() : gameObject();
    Vec2 scatter{Random::Range(_minX, _maxX), Random::Range(_minY, _maxY)};
    if (auto* rt = coin->GetComponent<RectTransform>()) {
        Canvas* canvas = rt->canvas();
        _target1 = rt->pivotScreenPosition() + scatter * (canvas ? canvas->scaleFactor() : 1.0f);
    } else {
        _target1 = coin->transform().position() + scatter;
    }
    Ref<GameObject> ref = coin;
    TweenSystem& tweens = world().tweens();
    tweens.CancelAll(coin);
    Fly(tweens, coin, _target1, [ref, target, &tweens] {
        if (GameObject* c = ref.get()) Fly(tweens, c, target, {});
    });
}

}  // namespace ka
