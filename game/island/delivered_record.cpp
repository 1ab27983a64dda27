/*
 * Turns the amounts handed to unfinished cells and sites into compact JSON and back. Writing goes
 * straight into the caller's buffer and falls back to the JSON library for the whole record when a
 * site name cannot be written as plain ASCII. Reading judges each slot and site separately, so one
 * bad part does not cost the others. Position carries meaning both ways; only RestoredAmounts fits
 * the amounts to the current requirements.
 */
#include "game/island/delivered_record.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "game/core/records.h"
#include "platform/storage/json_int.h"
#include "platform/storage/json_text.h"

namespace isle {
namespace {
using Json = nlohmann::json;

std::vector<int> Amounts(const Json& value, const std::string& what, std::vector<std::string>& problems) {
    std::vector<int> out;
    if (!value.is_array()) {
        problems.push_back("'" + what + "' is not an array; nothing counts as handed over");
        return out;
    }
    for (const Json& element : value) {
        const std::optional<int> number = Int32Of(element);
        if (!number)
            problems.push_back("'" + what + "' holds a value that is no 32-bit integer; it counts 0");
        // A bad element still takes its place, since its position says which requirement it
        // belongs to: [3,-2,"x"] becomes {3,0,0} and reports only the "x".
        out.push_back(std::clamp(number.value_or(0), 0, kMaxCount));
    }
    return out;
}
} // namespace

namespace {
void AppendAmounts(std::string& out, const std::vector<int>& amounts) {
    out += '[';
    for (size_t i = 0; i < amounts.size(); ++i) {
        if (i) out += ',';
        AppendInt(out, amounts[i]);
    }
    out += ']';
}

// The library's text, for the rare site name that is not plain ASCII.
std::string LibraryText(const DeliveredData& record, size_t cells) {
    // Skips sites without amounts just as AppendJson does, so both ways of writing give the same
    // content.
    Json sites = Json::object();
    for (const auto& [name, amounts] : record.Sites)
        if (!amounts.empty()) sites[name] = amounts;
    Json json = Json::object();
    json["Cells"] = Json::array();
    for (size_t i = 0; i < cells; ++i)
        json["Cells"].push_back(record.Cells[i]);
    json["Sites"] = std::move(sites);
    // "Cells" sorts before "Sites": the written order is the declared one.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}
} // namespace

void AppendJson(const DeliveredData& record, std::string& out) {
    // Only the tail is cut. An empty slot in between stays as [], or later cells would move down:
    // {{1},{},{2},{}} is written as [[1],[],[2]].
    size_t cells = record.Cells.size();
    while (cells > 0 && record.Cells[cells - 1].empty())
        --cells;
    const size_t start = out.size();
    out += "{\"Cells\":[";
    for (size_t i = 0; i < cells; ++i) {
        if (i) out += ',';
        AppendAmounts(out, record.Cells[i]);
    }
    out += "],\"Sites\":{";
    bool first = true;
    for (const auto& [name, amounts] : record.Sites) {
        if (amounts.empty()) continue;
        if (!first) out += ',';
        first = false;
        if (!AppendAsciiString(out, name)) {
            // Drops what this call has written, but not what the buffer held before, and starts
            // over.
            out.resize(start);
            out += LibraryText(record, cells);
            return;
        }
        out += ':';
        AppendAmounts(out, amounts);
    }
    out += "}}";
}

std::string ToJson(const DeliveredData& record) {
    std::string out;
    AppendJson(record, out);
    return out;
}

bool FromJson(std::string_view text, DeliveredData& record, std::vector<std::string>& problems) {
    // With exceptions off, malformed text parses to a discarded value, which fails the object test
    // below.
    const Json json = Json::parse(text, nullptr, false);
    if (!json.is_object() || (!json.contains("Cells") && !json.contains("Sites"))) {
        problems.push_back("it holds no object with cells or sites");
        return false;
    }
    if (auto cells = json.find("Cells"); cells != json.end()) {
        if (cells->is_array()) {
            // No more slots than the island record has cells.
            const size_t n = std::min(cells->size(), size_t{200});
            // Slots are appended, so `record.Cells` has to come in empty for slot i to be cell i.
            for (size_t i = 0; i < n; ++i)
                record.Cells.push_back(Amounts((*cells)[i], "Cells[" + std::to_string(i) + "]", problems));
        } else {
            problems.push_back("'Cells' is not an array");
        }
    }
    if (auto sites = json.find("Sites"); sites != json.end()) {
        if (sites->is_object()) {
            for (const auto& [name, amounts] : sites->items())
                record.Sites[name] = Amounts(amounts, "Sites." + name, problems);
        } else {
            problems.push_back("'Sites' is not an object");
        }
    }
    return true;
}

std::vector<int> RestoredAmounts(const std::vector<int>* saved, const std::vector<int>& required) {
    // Sized by the requirements, not by the save: saved {5,2} against required {3,4,1} gives
    // {3,2,0}. A negative requirement counts as 0, because clamp needs bounds in order.
    std::vector<int> out(required.size(), 0);
    if (!saved) return out;
    for (size_t i = 0; i < out.size() && i < saved->size(); ++i)
        out[i] = std::clamp((*saved)[i], 0, std::max(required[i], 0));
    return out;
}
} // namespace isle
