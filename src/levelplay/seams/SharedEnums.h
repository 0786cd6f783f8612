#pragma once
// Shared enumerations level play reads from the modules around it (level flow, boosters,
// screens). Kept here until those modules carry their own; the numbers are fixed.

enum class GameMode { None = -1, Normal = 0, Hard = 1, Expert = 2, LargeMap = 3 };

enum class BoosterType { None = 0, Eraser = 1, Slow = 2, AutoMove = 3, Hint = 4 };

enum class GameSceneState { OnMainMenu = 0, OnGameplay = 1, OnResult = 2 };
