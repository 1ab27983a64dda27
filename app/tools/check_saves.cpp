// check_saves DIR [--no-temporaries]: reads a data folder as the next launch would and
// says whether every file in it is whole. Prints one JSON line with the progress it holds
// (open cells, wave, upgrade levels, and what was gathered and handed over), which the
// kill soak compares from one kill to the next. Exit 1 when a file is torn or damaged, or,
// with --no-temporaries, when a temporary file was left behind.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1], ec)) {
        const std::string name = entry.path().filename().string();
        if (name.front() == '.') {
            if (noTemporaries) problem(name, "left over");
            continue;
        }
        if (name.ends_with(FileStore::kDamagedSuffix) || name == "analytics.jsonl") continue;
        report["files"] = report["files"].get<int>() + 1;
        const std::string text = ReadAll(entry.path());
        std::string why;
        if (name == "GameController") {
            if (!Strict(text, player, why)) problem(name, why);
        } else if (name == "GroundController") {
            if (!Strict(text, island, why)) problem(name, why);
        } else if (name == kDeliveredIdentifier) {
            if (!Strict(text, delivered, why)) problem(name, why);
        } else if (name == Preferences::kFileName) {
            const auto json = nlohmann::json::parse(text, nullptr, false);
            if (!json.is_object()) problem(name, "not a JSON object");
        } else {
            // A building's or the army's record: whole JSON after the mark.
            const bool marked = text.rfind(kByteOrderMark, 0) == 0;
            const auto json =
                nlohmann::json::parse(marked ? text.substr(kByteOrderMark.size()) : text, nullptr, false);
            if (!marked || !json.is_object()) problem(name, "torn or damaged");
        }
    }
    // No folder yet: killed before its first save, which is no damage.
    if (ec && std::filesystem::exists(argv[1])) problem(argv[1], ec.message());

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
    report["ok"] = report["problems"].empty();
    std::printf("%s\n", report.dump().c_str());
    return report["problems"].empty() ? 0 : 1;
}
