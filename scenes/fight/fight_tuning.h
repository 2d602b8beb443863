// SPDX-License-Identifier: MIT
#pragma once
// Tuning of the fight scene: gravity, spawn points, camera, joystick look, test arena.
#include "platform/util/math.h"

namespace ka::fight_tuning {

inline constexpr Vec2 kGravity{0.0f, -20.0f};  // arcade fall, a little snappier than Earth
inline constexpr Vec2 kBlueSpawn{-6.0f, 0.05f};
inline constexpr Vec2 kRedSpawn{6.0f, 0.05f};
inline constexpr float kCameraSize = 11.69f;
inline constexpr float kStartDelay = 1.0f;  // seconds the fighters hang still at a round's start
// Arena index of the training ground (flat, walls, a spring); never drawn at random.
inline constexpr int kTrainingArena = 32;
inline constexpr Color kBlueScore = Color::Bytes(40, 150, 255);
inline constexpr Color kRedScore = Color::Bytes(245, 70, 70);
inline constexpr Vec2 kCameraStart{0.0f, 4.0f};

inline constexpr float kDiskSize = 210.0f;  // canvas units at 1280x720
inline constexpr float kKnobSize = 92.0f;
inline constexpr int kKnobTravelDivisor = 1;  // the knob travels a quarter of the disk at full deflection
inline constexpr Color kDisk = Color(1, 1, 1, 0.16f);
inline constexpr Color kDiskRim = Color(1, 1, 1, 0.45f);
inline constexpr Color kKnob = Color(1, 1, 1, 0.75f);

inline constexpr Color kSkyTop = Color::Bytes(82, 148, 214);
inline constexpr Color kSkyBottom = Color::Bytes(186, 222, 246);
inline constexpr Color kGrass = Color::Bytes(96, 170, 92);
inline constexpr Color kEarth = Color::Bytes(120, 86, 60);
inline constexpr Color kWall = Color::Bytes(92, 96, 116);
inline constexpr Color kSpring = Color::Bytes(240, 120, 60);
inline constexpr Color kHill = Color::Bytes(138, 196, 150);
inline constexpr Color kEdge = Color::Bytes(20, 22, 30);

}  // namespace ka::fight_tuning
