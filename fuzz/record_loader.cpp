// Fuzz target: any bytes as a saved record file of any kind. Loading never crashes, never reads out of
// bounds, and whatever loads comes back the same after a save and a second load.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/core/save_store.h"
#include "game/island/delivered_record.h"
#include "platform/support/log.h"

namespace {
using namespace isle;

template <class Record> void LoadTwice(std::string_view bytes) {
    FileStore files;
    files.Write("record", bytes);
    const Record loaded = Load(files, "record", Record{});
    Save(files, "record", loaded);
    std::vector<std::string> problems;
    Record again{};
    const std::string saved = files.Read("record").bytes;
    if (!FromJson(std::string_view(saved).substr(kByteOrderMark.size()), again, problems) ||
        !problems.empty())
        std::abort(); // what the game writes it must read without a word
    if (ToJson(again) != ToJson(loaded)) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    isle::SetLogToStderr(false);
    return 0;
}

// The first byte picks the kind of record, the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 8) {
    case 0:
        LoadTwice<PlayerData>(bytes);
        break;
    case 1:
        LoadTwice<GroundCellsData>(bytes);
        break;
    case 2:
        LoadTwice<FightData>(bytes);
        break;
    case 3:
        LoadTwice<ConversionBuildingData>(bytes);
        break;
    case 4:
        LoadTwice<DefenseTowerBuildingData>(bytes);
        break;
    case 5:
        LoadTwice<DefenseWallBuildingData>(bytes);
        break;
    case 6:
        LoadTwice<UniversityData>(bytes);
        break;
    default:
        LoadTwice<DeliveredData>(bytes);
        break;
    }
    return 0;
}
