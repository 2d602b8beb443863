// SPDX-License-Identifier: MIT
#pragma once
// Drives a World's input from a timeline, for tests and replays: each event is fed just
// before the frame it is scheduled for.
#include <functional>
#include <vector>

#include "platform/input/input_state.h"

namespace ka {

class World;

class ScriptedInput {
public:
    explicit ScriptedInput(World& world) : m_world(world) {}

    /// Schedules `action` (which feeds the InputState) before frame `frame` (1-based, as
    /// the World counts frames).
    ScriptedInput& At(long long frame, std::function<void(InputState&)> action);
    ScriptedInput& TouchDown(long long frame, int finger, Vec2 pos);
    ScriptedInput& TouchMove(long long frame, int finger, Vec2 pos);
    ScriptedInput& TouchUp(long long frame, int finger, Vec2 pos);
    ScriptedInput& Key(long long frame, ka::Key k, bool down);
    /// Runs `frames` frames of one physics step each, feeding due events first.
    void Run(int frames);

private:
    struct Item {
        long long frame;
        std::function<void(InputState&)> action;
    };
    World& m_world;
    std::vector<Item> m_items;
};

}  // namespace ka
