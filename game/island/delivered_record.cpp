/*
 * Writes the delivered amounts as JSON, reads them back and fits them to what a cell or site
 * requires. Reading forgives: a misshapen part adds a line to `problems` and the rest still loads.
 * Amounts are limited in two steps, because the text knows nothing of requirements: FromJson keeps
 * them within the general count range, and RestoredAmounts later cuts them to the requirement at
 * hand.
 */
#include "game/island/delivered_record.h"

#include <algorithm>
#include <map>

#include "game/core/records.h"
#include "platform/storage/json_reader.h"
#include "platform/storage/json_text.h"

namespace isle {
namespace {
// A bad element still takes its slot as 0, so the amounts after it stay with their own
// requirement. [3,"x",-2] gives 3, 0, 0 with one problem noted; the negative number is clamped
// silently.
std::vector<int> Amounts(const JsonValue& value, const std::string& what,
                         std::vector<std::string>& problems) {
    std::vector<int> out;
    if (!value.IsArray()) {
        problems.push_back("'" + what + "' is not an array; nothing counts as handed over");
        return out;
    }
    for (const JsonValue& element : value.elements) {
        const std::optional<int> number = Int32Of(element);
        if (!number)
            problems.push_back("'" + what + "' holds a value that is no 32-bit integer; it counts 0");
        out.push_back(std::clamp(number.value_or(0), 0, kMaxCount));
    }
    return out;
}

void AppendAmounts(std::string& out, const std::vector<int>& amounts) {
    out += '[';
    for (size_t i = 0; i < amounts.size(); ++i) {
        if (i) out += ',';
        AppendInt(out, amounts[i]);
    }
    out += ']';
}
} // namespace

void AppendJson(const DeliveredData& record, std::string& out) {
    // Only empty slots at the end may go: the position is the cell's number, so an empty slot
    // between filled ones is written as []. Slots {}, {2}, {} become [[],[2]].
    size_t cells = record.Cells.size();
    while (cells > 0 && record.Cells[cells - 1].empty())
        --cells;
    out += "{\"Cells\":[";
    for (size_t i = 0; i < cells; ++i) {
        if (i) out += ',';
        AppendAmounts(out, record.Cells[i]);
    }
    out += "],\"Sites\":{";
    // Tracks what was written, not what was visited: a skipped first site must not leave a leading
    // comma.
    bool first = true;
    for (const auto& [name, amounts] : record.Sites) {
        if (amounts.empty()) continue;
        if (!first) out += ',';
        first = false;
        AppendJsonString(out, name);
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
    const JsonRead json = ReadJson(text);
    const JsonValue* cells = json.value && json.value->IsObject() ? json.value->Find("Cells") : nullptr;
    const JsonValue* sites = json.value && json.value->IsObject() ? json.value->Find("Sites") : nullptr;
    // One member is enough. A member of the wrong type still counts as present, so the result is
    // true with a problem noted.
    if (!cells && !sites) {
        problems.push_back("it holds no object with cells or sites");
        return false;
    }
    if (cells) {
        if (cells->IsArray()) {
            // No more slots than the island record has cells.
            const size_t n = std::min(cells->elements.size(), size_t{200});
            // Slots are appended, so `record` must arrive without cells or every amount would land
            // on a later cell.
            for (size_t i = 0; i < n; ++i)
                record.Cells.push_back(
                    Amounts(cells->elements[i], "Cells[" + std::to_string(i) + "]", problems));
        } else {
            problems.push_back("'Cells' is not an array");
        }
    }
    if (sites) {
        if (sites->IsObject()) {
            // By name, a name given twice read once with its last amounts.
            std::map<std::string_view, const JsonValue*> byName;
            // The map only points at values inside `json`, which lives until the function returns.
            for (const auto& [name, amounts] : sites->members)
                byName[name] = &amounts;
            for (const auto& [name, amounts] : byName)
                record.Sites[std::string(name)] = Amounts(*amounts, "Sites." + std::string(name), problems);
        } else {
            problems.push_back("'Sites' is not an object");
        }
    }
    return true;
}

std::vector<int> RestoredAmounts(const std::vector<int>* saved, const std::vector<int>& required) {
    std::vector<int> out(required.size(), 0);
    if (!saved) return out;
    // The result is as long as `required`: with {5,3} required and {7} saved it is {5,0}. A
    // negative requirement is raised to 0 first, since std::clamp needs its upper bound no lower
    // than its lower one.
    for (size_t i = 0; i < out.size() && i < saved->size(); ++i)
        out[i] = std::clamp((*saved)[i], 0, std::max(required[i], 0));
    return out;
}
} // namespace isle
