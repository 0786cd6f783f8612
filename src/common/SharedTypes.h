#pragma once
// Enumerations every subsystem reads: level play, the level flow, boosters, screens and the
// economy. Their numbers are saved or authored, so they never change.

/// The four modes of levels; None is "no mode chosen".
enum class GameMode { None = -1, Normal = 0, Hard = 1, Expert = 2, LargeMap = 3 };

/// The booster in use; while not None the pointer ignores touches.
enum class BoosterType { None = 0, Eraser = 1, Slow = 2, AutoMove = 3, Hint = 4 };

/// The screen state of the main canvas.
enum class GameSceneState { OnMainMenu = 0, OnGameplay = 1, OnResult = 2 };

/// The balances the currency manager holds.
enum class CurrencyType { Coin = 0, Eraser = 1, SlowTime = 2, AutoMove = 3, HandSkin = 4 };
