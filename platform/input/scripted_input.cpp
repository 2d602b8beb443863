// SPDX-License-Identifier: MIT
#include "platform/input/scripted_input.h"

#include <algorithm>

#include "platform/scene/world.h"

namespace ka {

// Plays a timeline of input actions into a World, one frame at a time. The touch and key helpers
// capture their arguments by value and go through At, whose stable sort keeps actions for the same
// frame in the order they were scheduled. Run takes due actions off the front of that list.
ScriptedInput& ScriptedInput::At(long long frame, std::function<void(InputState&)> action) {
    m_items.push_back({frame, std::move(action)});
    std::stable_sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) { return a.frame < b.frame; });
    return *this;
}
ScriptedInput& ScriptedInput::TouchDown(long long f, int finger, Vec2 p) {
    return At(f, [=](InputState& in) { in.TouchDown(finger, p); });
}
ScriptedInput& ScriptedInput::TouchMove(long long f, int finger, Vec2 p) {
    return At(f, [=](InputState& in) { in.TouchMove(finger, p); });
}
ScriptedInput& ScriptedInput::TouchUp(long long f, int finger, Vec2 p) {
    return At(f, [=](InputState& in) { in.TouchUp(finger, p); });
}
ScriptedInput& ScriptedInput::Key(long long f, ka::Key k, bool down) {
    return At(f, [=](InputState& in) { in.KeyEvent(k, down); });
}

void ScriptedInput::Run(int frames) {
    for (int i = 0; i < frames; ++i) {
        long long next = m_world.time().frameCount + 1;
        auto it = m_items.begin();
        // Overdue actions run too: with frameCount 4, next is 5, and an item for frame 3 is fed
        // now.
        while (it != m_items.end() && it->frame <= next) {
            it->action(m_world.input());
            ++it;
        }
        m_items.erase(m_items.begin(), it);
        m_world.StepFrames(1);
    }
}

}  // namespace ka
