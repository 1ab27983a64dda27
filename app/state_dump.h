#pragma once
#include <nlohmann/json.hpp>

namespace isle {
class Engine;
}

namespace isle::app {
// The --dump-state snapshot. Tools and tests read its keys: keep them stable, add to them.
nlohmann::json DumpState(Engine& engine);

// Sections, one per subsystem.
void DumpEngine(Engine& engine, nlohmann::json& out);
// "record" (the player record, shaped as saved), "flags" and "prefs".
void DumpCore(Engine& engine, nlohmann::json& out);
// "cells" (the ground controller's cells in record order) and "sites".
void DumpIsland(Engine& engine, nlohmann::json& out);
// `settings` (sound, vibration), `audio` (played), `haptics` (taps).
void DumpFeedback(Engine& engine, nlohmann::json& out);
// "sources" (every resource source) and "resourceUI" (the kinds the display shows).
void DumpResources(Engine& engine, nlohmann::json& out);
// "player": position, yaw (degrees), velocity, health, alive, state, animation, tools shown, and the
// sizes of the zone lists.
void DumpPlayer(nlohmann::json& out);
// "tutorial": active, step, the arrow on show (its position, or null) and whether the
// screen-edge pointer is looking for it.
void DumpTutorial(nlohmann::json& out);
// "army": the standing warriors, archers, towers and walls, the fallen of this war, the
// saved troop counts and every living soldier of ours (type, state, health, position).
void DumpArmy(nlohmann::json& out);
// "buildings": every building in creation order: its identifier, kind ("resource" or
// "troop" for conversion buildings, "university", "tower", "wall"), whether it stands,
// whether it produces, its batches paid and not yet converted, what it makes and how many
// it made since the launch.
void DumpBuildings(Engine& engine, nlohmann::json& out);
// `enemies`: the wave's living and fallen enemies and the countdown's seconds left;
// `callZone`: whether the wave call zone is on, ready, and where.
void DumpWaves(nlohmann::json& out);
// `ui`: every text the frame draws on screen and in the world, with its box in pixels from
// the bottom-left, its size, its contrast against what stands behind it, and whether it is
// clipped, hidden behind something, or veiled by a panel's curtain.
void DumpUI(Engine& engine, nlohmann::json& out);
} // namespace isle::app
