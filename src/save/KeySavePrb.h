/*
 * Holds text constants in two groups that share one type, string_view, so the compiler cannot tell
 * a save key from a sound name passed by mistake. The text of a save key is part of the player's
 * saved data: if it changes, the old entry is no longer found and loads fall back to their
 * default.
 */
#pragma once
// Names of the save keys shared by several modules, and of the sound clips the sound
// controller plays. Other keys are literals in their owner's code.
#include <string_view>

class KeySavePrb {
  public:
    // The mixed casing of these keys, such as Music_Volume beside SOUND_Volume and MUSIC_IsMute,
    // belongs to the stored names and must not be tidied up.
    static constexpr std::string_view KEY_SAVE_MUSIC_VOLUME = "Music_Volume";
    static constexpr std::string_view KEY_SAVE_SOUND_VOLUME = "SOUND_Volume";
    static constexpr std::string_view KEY_SAVE_IS_MUTE_MUSIC = "MUSIC_IsMute";
    static constexpr std::string_view KEY_SAVE_IS_MUTE_SOUND = "SOUND_IsMute";
    static constexpr std::string_view KEY_SAVE_IS_LIMIT_FRAME_RATE = "Limit_Frame";
    static constexpr std::string_view KEY_SAVE_MODE_LAST_PLAY = "Mode_Last_Play";
    // This key and the next name no mode in their text, unlike the Hard, Expert and Large_Map
    // pairs below.
    static constexpr std::string_view KEY_SAVE_LEVEL = "Level_Progress";
    static constexpr std::string_view KEY_SAVE_PLAYING_LEVEL = "Level_Last_Playing";
    static constexpr std::string_view KEY_SAVE_HARD_LEVEL = "Level_Hard_Progress";
    static constexpr std::string_view KEY_SAVE_HARD_Last_Play = "Level_Hard_Last_Playing";
    static constexpr std::string_view KEY_SAVE_EXPERT_LEVEL = "Level_Expert_Progress";
    static constexpr std::string_view KEY_SAVE_EXPERT_Last_Play = "Level_Expert_Last_Playing";
    static constexpr std::string_view KEY_SAVE_LARGE_MAP_LEVEL = "Level_Large_Map_Progress";
    static constexpr std::string_view KEY_SAVE_LARGE_MAP_Last_Play = "Level_Large_Map_Last_Playing";
    static constexpr std::string_view KEY_CURRENT_HAND_SKIN = "CurrentHand";
    /// The skin every player owns; also the default of KEY_CURRENT_HAND_SKIN.
    static constexpr std::string_view KEY_DEFAULT_SKIN = "DefaultSkin";
    static constexpr std::string_view KEY_UNLOCKED_HARD = "isUnlockedHard";
    static constexpr std::string_view KEY_UNLOCKED_EXPERT = "isUnlockedExpert";
    static constexpr std::string_view KEY_UNLOCKED_LARGE_MAP = "isUnlockedLargeMap";

    // Sound clip and bus names (not save keys).
    static constexpr std::string_view KEY_SOUND_MUSIC = "Music";
    static constexpr std::string_view KEY_SOUND_EFFECT = "Effect";
    static constexpr std::string_view KEY_SOUND_GRAB_WIN = "Grab_Win";
    static constexpr std::string_view KEY_SOUND_GRAB_FAIL = "Grab_Fail";
    static constexpr std::string_view KEY_SOUND_WIN = "Win";
    static constexpr std::string_view KEY_SOUND_LOSE = "Lose";
    static constexpr std::string_view KEY_SOUND_ROPE = "Rope";
    // The text differs from the constant's name, so search for "correct" when tracing this sound.
    static constexpr std::string_view KEY_SOUND_COLLECT = "correct";
    // The spaces are part of the name.
    static constexpr std::string_view KEY_SOUND_REVERSE_ROPE = "rubber stretch re";
    static constexpr std::string_view KEY_SOUND_CLICK_BTN = "buttonClick";
    static constexpr std::string_view KEY_SOUND_PIN_SLOT = "pin_spinner";
    static constexpr std::string_view KEY_SOUND_JACKPOT_COIN = "JackpotCoin";
};
