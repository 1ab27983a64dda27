#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace isle {
// The saved records, one file each. Field order is the order of the members in the file;
// the defaults here are what a missing file or a missing member leaves.

// What a loaded value may be; anything outside is clamped into the range (and logged), so
// an edited or damaged file can neither overflow the game's sums nor stall it.
inline constexpr int kMaxCount = 1'000'000'000; // resources of one kind, stored units
inline constexpr int kMaxWave = 100'000;
inline constexpr int kMaxPlayerLevel = 100; // a hit is level + 1 blows, each a flying piece
inline constexpr int kMaxSoldiers = 1'000;  // per kind, spawned at load

// count + amount, held inside [0, kMaxCount]: counts never wrap or go negative.
inline int AddToCount(int count, int amount) {
    const long long sum = static_cast<long long>(count) + amount;
    return sum < 0 ? 0 : sum > kMaxCount ? kMaxCount : static_cast<int>(sum);
}

// The player: inventory Wood..Iron (Coin = 4 is the money; troops are counted by the
// army), waves won so far (also the index of the next wave), and the upgrade level of the
// axe, pickaxe, sword and hand (0 = not upgraded).
struct PlayerData {
    std::array<int, 8> ResourceCountList{};
    int Wave = 0;
    std::array<int, 4> PlayerLevels{};
    bool operator==(const PlayerData&) const = default;
};

// The island: slot i is the open state of the i-th cell of the ground controller's list.
struct GroundCellsData {
    std::array<bool, 200> CellIsOpen{};
    bool operator==(const GroundCellsData&) const = default;
};

// The army: soldiers to spawn when the island loads.
struct FightData {
    int WarriorCount = 0;
    int ArcherCount = 0;
    int TimeToNextWave = 120; // written, never read
    bool operator==(const FightData&) const = default;
};

// A conversion building (sawmill, troop barracks, ...).
struct ConversionBuildingData {
    bool IsOpen = false;
    int CurrentResourceCounter = 0; // input units deposited and not yet converted
    bool operator==(const ConversionBuildingData&) const = default;
};

// A defense tower's record. The tower keeps the name ConversionBuildingData for it
// (`using ConversionBuildingData = DefenseTowerBuildingData;`); it is its own type so the
// two never get mixed up.
struct DefenseTowerBuildingData {
    bool IsOpen = false;
    int CurrentResourceCounter = 0; // always written as 0, never read
    bool operator==(const DefenseTowerBuildingData&) const = default;
};

// A defense wall's record, named ConversionBuildingData inside the wall as above.
struct DefenseWallBuildingData {
    bool IsOpen = false;
    bool operator==(const DefenseWallBuildingData&) const = default;
};

struct UniversityData {
    bool IsOpen = false;
    bool operator==(const UniversityData&) const = default;
};

// The endless tide after the fourth wave: the best wave reached (from 1). A record of its
// own, so the files saved before the tide load as they are.
struct TideData {
    int BestWave = 0;
    bool operator==(const TideData&) const = default;
};
inline constexpr const char* kTideIdentifier = "Tide";

// Compact JSON, members in field order, no spaces. AppendJson writes the same text at the
// end of `out` (a kept buffer: saving allocates nothing once it has grown).
void AppendJson(const PlayerData& record, std::string& out);
void AppendJson(const GroundCellsData& record, std::string& out);
void AppendJson(const FightData& record, std::string& out);
void AppendJson(const ConversionBuildingData& record, std::string& out);
void AppendJson(const DefenseTowerBuildingData& record, std::string& out);
void AppendJson(const DefenseWallBuildingData& record, std::string& out);
void AppendJson(const UniversityData& record, std::string& out);
void AppendJson(const TideData& record, std::string& out);
std::string ToJson(const PlayerData& record);
std::string ToJson(const GroundCellsData& record);
std::string ToJson(const FightData& record);
std::string ToJson(const ConversionBuildingData& record);
std::string ToJson(const DefenseTowerBuildingData& record);
std::string ToJson(const DefenseWallBuildingData& record);
std::string ToJson(const UniversityData& record);
std::string ToJson(const TideData& record);

// Overwrites each field whose member is present, matched by name in any order; unknown
// members are ignored. A whole number may be written as a float (3.0). A member of the
// wrong type, or a number that is no 32-bit integer, keeps its default; a value out of its
// range is clamped into it; an array of the wrong length is cut or padded with defaults.
// Each such problem is added to `problems`. false when the text is no JSON object, or an
// object with none of the record's members; then `problems` says why.
bool FromJson(std::string_view json, PlayerData& record, std::vector<std::string>& problems);
bool FromJson(std::string_view json, GroundCellsData& record, std::vector<std::string>& problems);
bool FromJson(std::string_view json, FightData& record, std::vector<std::string>& problems);
bool FromJson(std::string_view json, ConversionBuildingData& record, std::vector<std::string>& problems);
bool FromJson(std::string_view json, DefenseTowerBuildingData& record, std::vector<std::string>& problems);
bool FromJson(std::string_view json, DefenseWallBuildingData& record, std::vector<std::string>& problems);
bool FromJson(std::string_view json, UniversityData& record, std::vector<std::string>& problems);
bool FromJson(std::string_view json, TideData& record, std::vector<std::string>& problems);
} // namespace isle
