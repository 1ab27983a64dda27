// check_saves DIR [--no-temporaries]: reads a data folder as the next launch would (on a
// copy, where a save of several records that a killed run left half done is finished
// first) and says whether every file in it is whole and the records could all come from
// one moment of play. Prints one JSON line with the progress it holds (open cells, wave,
// upgrade levels, troops, open buildings, and what was gathered and handed over), which
// the soaks compare from one kill to the next. Exit 1 when a file is torn or damaged, when
// a wave's raft is land before the wave was won or water after, or, with
// --no-temporaries, when a temporary file was left behind.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/island_plan.h"
#include "game/core/records.h"
#include "game/core/save_store.h"
#include "game/island/delivered_record.h"
#include "platform/storage/preferences.h"

namespace {
using namespace isle;

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The record's own loader, and not one problem on the way.
template <class Record> bool Strict(const std::string& text, Record& record, std::string& why) {
    if (text.rfind(kByteOrderMark, 0) != 0) {
        why = "no byte-order mark";
        return false;
    }
    std::vector<std::string> problems;
    if (!FromJson(std::string_view(text).substr(kByteOrderMark.size()), record, problems) ||
        !problems.empty()) {
        why = problems.empty() ? "unreadable" : problems.front();
        return false;
    }
    return true;
}

// A copy of the folder's files, opened by the store the way a launch opens the folder.
std::filesystem::path OpenedCopy(const std::filesystem::path& folder) {
    std::string pattern = (std::filesystem::temp_directory_path() / "check_saves.XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return {};
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file())
            std::filesystem::copy_file(entry.path(), pattern / entry.path().filename(), ec);
    FileStore store;
    store.SetFolder(pattern);
    return pattern;
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || (argc == 3 && std::string(argv[2]) != "--no-temporaries")) {
        std::fprintf(stderr, "usage: check_saves DIR [--no-temporaries]\n");
        return 2;
    }
    const bool noTemporaries = argc == 3;
    nlohmann::json report = {{"files", 0}, {"problems", nlohmann::json::array()}};
    auto problem = [&](const std::string& file, const std::string& why) {
        report["problems"].push_back(file + ": " + why);
    };
    PlayerData player;
    GroundCellsData island;
    DeliveredData delivered;
    FightData army;
    bool hasPlayer = false, hasIsland = false;
    int openBuildings = 0;
    std::error_code ec;
    if (noTemporaries)
        for (const auto& entry : std::filesystem::directory_iterator(argv[1], ec))
            if (entry.path().filename().string().front() == '.')
                problem(entry.path().filename().string(), "left over");
    const std::filesystem::path copy = OpenedCopy(argv[1]);
    for (const auto& entry : std::filesystem::directory_iterator(copy, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.front() == '.') continue;
        if (name.ends_with(FileStore::kDamagedSuffix) || name == "analytics.jsonl") continue;
        report["files"] = report["files"].get<int>() + 1;
        const std::string text = ReadAll(entry.path());
        std::string why;
        if (name == "GameController") {
            hasPlayer = true;
            if (!Strict(text, player, why)) problem(name, why);
        } else if (name == "GroundController") {
            hasIsland = true;
            if (!Strict(text, island, why)) problem(name, why);
        } else if (name == "Fight") {
            if (!Strict(text, army, why)) problem(name, why);
        } else if (name == kTideIdentifier) {
            TideData tide;
            if (!Strict(text, tide, why)) problem(name, why);
        } else if (name == kDeliveredIdentifier) {
            if (!Strict(text, delivered, why)) problem(name, why);
        } else if (name == Preferences::kFileName) {
            const auto json = nlohmann::json::parse(text, nullptr, false);
            if (!json.is_object()) problem(name, "not a JSON object");
        } else if (text.find("CurrentResourceCounter") != std::string::npos) {
            // A conversion building's or a tower's record.
            ConversionBuildingData building;
            if (!Strict(text, building, why)) problem(name, why);
            openBuildings += building.IsOpen;
        } else {
            // A wall's or the university's record.
            UniversityData building;
            if (!Strict(text, building, why)) problem(name, why);
            openBuildings += building.IsOpen;
        }
    }
    // No folder yet: killed before its first save, which is no damage.
    if (ec && std::filesystem::exists(argv[1])) problem(argv[1], ec.message());
    if (!copy.empty()) std::filesystem::remove_all(copy, ec);

    // A wave's raft is stored as land from the moment the won wave is counted, in the same
    // save: a raft open with its wave still to win, or closed after it, mixes two moments.
    const auto plans = content::IslandCellPlans();
    for (size_t i = 0; (hasPlayer || hasIsland) && i < plans.size() && i < island.CellIsOpen.size(); ++i) {
        if (plans[i].enemyWave < 0) continue;
        const bool won = plans[i].enemyWave < player.Wave;
        if (island.CellIsOpen[i] != won)
            problem("GroundController", "the raft of wave " + std::to_string(plans[i].enemyWave) + " is " +
                                            (island.CellIsOpen[i] ? "land" : "water") + " with " +
                                            std::to_string(player.Wave) + " waves won");
    }

    int openCells = 0;
    for (bool open : island.CellIsOpen)
        openCells += open;
    long long handedOver = 0;
    for (const auto& cell : delivered.Cells)
        for (int amount : cell)
            handedOver += amount;
    for (const auto& [site, amounts] : delivered.Sites)
        for (int amount : amounts)
            handedOver += amount;
    long long held = 0;
    for (int count : player.ResourceCountList)
        held += count;
    int levels = 0;
    for (int level : player.PlayerLevels)
        levels += level;
    report["openCells"] = openCells;
    report["wave"] = player.Wave;
    report["levels"] = levels;
    report["held"] = held;
    report["handedOver"] = handedOver;
    report["troops"] = army.WarriorCount + army.ArcherCount;
    report["openBuildings"] = openBuildings;
    report["ok"] = report["problems"].empty();
    std::printf("%s\n", report.dump().c_str());
    return report["problems"].empty() ? 0 : 1;
}
