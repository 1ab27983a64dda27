#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace isle {
// What the player handed to island cells and construction sites that are not finished
// yet: the resources already left the inventory, so they are kept like the inventory.
// Saved by the ground controller with the island record and the player record, so all
// three come from one moment.
struct DeliveredData {
    // Slot i: the i-th cell of the ground controller's list, one amount per requirement;
    // empty for a cell with nothing handed over.
    std::vector<std::vector<int>> Cells;
    // By the site's object name.
    std::map<std::string, std::vector<int>> Sites;
};

// Its file in the save store; the dot keeps it apart from every building identifier.
inline constexpr const char* kDeliveredIdentifier = "delivered.json";

// {"Cells":[[..],..],"Sites":{"name":[..],..}}: empty slots at the end of Cells and sites
// with no amounts are left out (the loader reads them as nothing handed over). AppendJson
// writes it at the end of a kept buffer.
void AppendJson(const DeliveredData& record, std::string& out);
std::string ToJson(const DeliveredData& record);
// Amounts are clamped to [0, kMaxCount]; what is misshapen is left out and said in
// `problems`. false when the text is no object holding either member.
bool FromJson(std::string_view json, DeliveredData& record, std::vector<std::string>& problems);

// The saved amounts, clamped to what is required; missing or misshapen slots are 0.
std::vector<int> RestoredAmounts(const std::vector<int>* saved, const std::vector<int>& required);
} // namespace isle
