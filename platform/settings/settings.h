#pragma once
#include <optional>
#include <string>

namespace isle {
// What the player switched on or off; remembered across restarts.
struct Settings {
    bool soundOn = true;
    bool vibrationOn = true;
};

enum class Setting { Sound, Vibration };

// Integer keys that outlive the game: the preferences store, or a stand-in for it.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::optional<int> GetInt(const std::string& key) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    // Makes what was set survive a restart; false when it could not be written.
    virtual bool Save() = 0;
};

inline constexpr const char* kSoundKey = "SoundOn";
inline constexpr const char* kVibrationKey = "VibrationOn";

// Missing keys keep their defaults (both on), so a first start has sound and vibration.
Settings LoadSettings(const SettingsStore& store);
bool SaveSettings(const Settings& settings, SettingsStore& store);

bool Get(const Settings& settings, Setting which);
void Set(Settings& settings, Setting which, bool on);
} // namespace isle
