/*
 * Writes three views of the resources: the sources in the scene, the rows the resource display
 * shows, and the shop's offer. The sources come from a scene search, the other two from panels
 * that may not exist, in which case their lists are empty.
 */
#include "app/state_dump.h"
#include "game/resources/resource_object.h"
#include "game/resources/resource_ui.h"
#include "game/resources/sell_panel.h"
#include "game/resources/shop_panel.h"
#include "platform/core/engine.h"

namespace isle::app {
void DumpResources(Engine& engine, nlohmann::json& out) {
    nlohmann::json sources = nlohmann::json::array();
    for (const ResourceObject* s : engine.GetScene().FindAll<ResourceObject>()) {
        const Vec3 p = s->GetTransform().Position();
        sources.push_back({{"type", ResourceTypeName(s->_resourceType)},
                           {"health", s->CurrentHealth()},
                           {"alive", s->IsAlive()},
                           {"position", {p.x, p.y, p.z}}});
    }
    out["sources"] = std::move(sources);

    nlohmann::json rows = nlohmann::json::array();
    // A visible row is a number cast straight to ResourceType, so row numbers must follow that
    // enum's values.
    if (const ResourceUI* ui = ResourceUI::Instance)
        for (int row : ui->VisibleRows())
            rows.push_back(ResourceTypeName(static_cast<ResourceType>(row)));
    out["resourceUI"] = {{"visibleRows", std::move(rows)}};

    nlohmann::json offer = nlohmann::json::array();
    const ShopPanel* shop = ShopPanel::Instance;
    // Rows are read only from an open shop; a closed or missing one gives "open" false and an
    // empty list.
    if (shop && shop->IsOpen())
        for (const SellPanel* row : shop->Rows())
            offer.push_back({{"type", ResourceTypeName(row->Type())},
                             {"total", row->TotalPrice()},
                             {"canSell", row->CanSell()}});
    out["shop"] = {{"open", shop && shop->IsOpen()}, {"rows", std::move(offer)}};
}
} // namespace isle::app
