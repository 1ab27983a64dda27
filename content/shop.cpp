#include "content/shop.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/art/art.h"
#include "content/art/models.h"
#include "content/island_layout.h"
#include "content/settings_buttons.h"
#include "game/resources/sell_panel.h"
#include "game/resources/shop_building.h"
#include "game/resources/shop_panel.h"
#include "platform/core/engine.h"
#include "platform/navigation/blocker.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_builders.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace isle::content {
namespace {
using RT = ResourceType;

// What the stand buys: units per lot and coins per lot. Raw kinds are cheap, goods pay for
// the work that went into them.
struct Offer {
    RT type;
    int rate;
    int price;
};
constexpr Offer kOffers[] = {
    {RT::Wood, 10, 3}, {RT::Stone, 10, 4}, {RT::Ore, 5, 4},
    {RT::Plank, 5, 6}, {RT::Brick, 5, 8},  {RT::Iron, 3, 10},
};

// The panel is drawn in its own small units and scaled up on the canvas: its bottom edge
// stays above the middle of the screen on wide (720 x 1280) and narrow (390 x 844) phones.
constexpr float kPanelScale = 1.25f;
constexpr float kPanelWidth = 370;
constexpr float kHeaderHeight = 56;
constexpr float kRowHeight = 50;
// Below the sound and vibration switches in the top-right corner, with a gap, so the open
// panel never hides them. Reference units.
constexpr float kTopMargin = kSettingsButtonsBottom + 20;

constexpr Color kBoard{0.30f, 0.19f, 0.10f, 0.94f};
constexpr Color kRowColor{0.52f, 0.36f, 0.20f, 0.95f};
constexpr Color kSellColor{0.30f, 0.66f, 0.30f, 1};
constexpr Color kDoubleColor{0.96f, 0.62f, 0.16f, 1};
constexpr Color kCloseColor{0.80f, 0.26f, 0.20f, 1};
constexpr Color kSpent{0.08f, 0.06f, 0.04f, 0.6f};
constexpr Color kOutline{0, 0, 0, 0.8f};

SceneObject* UiObject(Scene& scene, const char* name, Transform* parent, Vec2 position) {
    SceneObject* o = scene.CreateObject(name, parent);
    o->transform.SetLocalPosition({position.x, position.y, 0});
    return o;
}

UIImage* Image(Scene& scene, const char* name, Transform* parent, Vec2 position, Vec2 size, Color color,
               std::string sprite = {}) {
    auto* image = UiObject(scene, name, parent, position)->AddComponent<UIImage>();
    image->size = size;
    image->color = color;
    image->sprite = std::move(sprite);
    image->raycastTarget = false;
    return image;
}

UIText* Text(Scene& scene, const char* name, Transform* parent, Vec2 position, Vec2 size, float fontSize,
             std::string text = {}, UIText::Align align = UIText::Align::Center) {
    auto* t = UiObject(scene, name, parent, position)->AddComponent<UIText>();
    t->size = size;
    t->fontSize = fontSize;
    t->text = std::move(text);
    t->align = align;
    t->outline = kOutline;
    return t;
}

UIButton* Button(Scene& scene, const char* name, Transform* parent, Vec2 position, Vec2 size, Color color,
                 const char* label) {
    UIImage* image = Image(scene, name, parent, position, size, color);
    image->raycastTarget = true;
    auto* button = image->Object().AddComponent<UIButton>();
    button->size = size;
    Text(scene, "Label", &image->GetTransform(), {0, 0}, size, 24, label);
    return button;
}

SceneObject* BuildRowTemplate(Scene& scene) {
    SceneObject* row = scene.CreateTemplate("SellPanel");
    auto* sell = row->AddComponent<SellPanel>();
    Transform* t = &row->transform;
    Image(scene, "Back", t, {0, 0}, {kPanelWidth - 14, kRowHeight - 4}, kRowColor);
    sell->_resourceIcon = Image(scene, "Icon", t, {-155, 0}, {40, 40}, {1, 1, 1, 1});
    for (int i = 0; i < kResourceTypeCount; ++i)
        sell->_resourceSprites[static_cast<size_t>(i)] = kIconNames[i];
    sell->_resourceCountText = Text(scene, "LotSize", t, {-116, 0}, {40, 40}, 26);
    Text(scene, "Equals", t, {-90, 0}, {20, 40}, 26, "=");
    sell->_priceCountText = Text(scene, "LotPrice", t, {-60, 0}, {40, 40}, 26, {}, UIText::Align::Right);
    Image(scene, "LotCoin", t, {-27, 0}, {26, 26}, {1, 1, 1, 1}, kIconNames[Index(RT::Coin)]);
    sell->_totalPriceText = Text(scene, "Total", t, {24, 0}, {64, 40}, 30, {}, UIText::Align::Right);
    Image(scene, "TotalCoin", t, {72, 0}, {32, 32}, {1, 1, 1, 1}, kIconNames[Index(RT::Coin)]);
    sell->_sellButton = Button(scene, "SellButton", t, {120, 0}, {58, 40}, kSellColor, "Sell");
    sell->_sellX2Button = Button(scene, "SellX2Button", t, {163, 0}, {40, 40}, kDoubleColor, "x2");
    // Over the whole row: what is sold or cannot be sold looks spent.
    sell->_emptyResourceHolder =
        &Image(scene, "Empty", t, {0, 0}, {kPanelWidth - 14, kRowHeight - 4}, kSpent)->Object();
    return row;
}

ShopBuilding& BuildStand(Scene& scene, SceneObject& island) {
    // The stand faces +z, so the player walks up to its counter from the island's middle.
    // Part of the cell it stands on, so it goes wherever that land goes.
    Transform* land = &island.transform;
    for (Transform* cell : island.transform.Children()) {
        const Vec3 d = kShopStandPosition - cell->LocalPosition();
        if (std::abs(d.x) <= kCellSize / 2 && std::abs(d.z) <= kCellSize / 2) land = cell;
    }
    SceneObject* stand = scene.CreateObject("ShopStand", land);
    stand->transform.SetPosition(island.transform.Position() + kShopStandPosition);
    Transform* s = &stand->transform;
    const Color wood{0.58f, 0.38f, 0.20f, 1}, dark{0.40f, 0.25f, 0.13f, 1};
    AddPart(scene, s, "Counter", "box", {0, 0.5f, 0}, {2.6f, 1.0f, 1.0f}, wood);
    AddPart(scene, s, "CounterTop", "box", {0, 1.05f, 0.05f}, {2.8f, 0.1f, 1.2f}, dark);
    for (float x : {-1.25f, 1.25f})
        AddPart(scene, s, "Post", "box", {x, 1.4f, -0.4f}, {0.15f, 2.8f, 0.15f}, dark);
    // A striped awning.
    for (int i = 0; i < 5; ++i) {
        const Color stripe = i % 2 ? Color{0.95f, 0.93f, 0.88f, 1} : Color{0.85f, 0.22f, 0.18f, 1};
        AddPart(scene, s, "Awning", "box", {-1.2f + 0.6f * static_cast<float>(i), 2.85f, 0.05f},
                {0.6f, 0.12f, 1.5f}, stripe, {-12, 0, 0});
    }
    AddPart(scene, s, "Coin", "cylinder", {0, 3.45f, -0.4f}, {0.8f, 0.12f, 0.8f}, {1.0f, 0.80f, 0.20f, 1},
            {90, 0, 0});
    for (int i = 0; i < 3; ++i)
        AddPart(scene, s, "Crate", "box", {-0.8f + 0.8f * static_cast<float>(i), 1.25f, 0.1f}, Vec3{0.4f},
                i == 1 ? Color{0.45f, 0.47f, 0.5f, 1} : Color{0.62f, 0.45f, 0.25f, 1});
    AddBlocker(*stand, {0, 1, 0}, {2.8f, 2, 1.2f});

    // The zone in front of the counter, shown as a mat like the other zones.
    SceneObject* zone = scene.CreateObject("ShopZone", s);
    zone->transform.SetLocalPosition({0, 0, 1.8f});
    zone->tag = "ShopZone";
    auto* trigger = zone->AddComponent<Collider>();
    trigger->isTrigger = true;
    trigger->size = {2.6f, 2, 2.2f};
    trigger->center = {0, 1, 0};
    AddPart(scene, &zone->transform, "Mat", "box", {0, 0.02f, 0}, {2.6f, 0.04f, 2.2f},
            {1.0f, 0.82f, 0.35f, 1})
        ->GetComponent<MeshRenderer>()
        ->castsShadow = false;
    // The shop lives on the zone's object, which hears the character walk in and out.
    auto* shop = zone->AddComponent<ShopBuilding>();
    for (const Offer& offer : kOffers) {
        shop->TypesToExchange.push_back(offer.type);
        shop->TypesRate.push_back(offer.rate);
        shop->TypesPrice.push_back(offer.price);
    }
    return *shop;
}
} // namespace

ShopBuilding& BuildShop(Scene& scene, SceneObject& island) {
    SceneObject* canvas = scene.CreateObject("ShopCanvas");
    canvas->AddComponent<Canvas>()->sortOrder = 20;

    const auto rows = static_cast<float>(std::size(kOffers));
    const float height = kHeaderHeight + kRowHeight * rows + 12;
    // Hangs from the top edge, inside the safe area.
    SceneObject* top = AddAnchoredHolder(scene, "ShopHolder", canvas->transform, {0, 1}, {0, -kTopMargin});
    SceneObject* panelObject = UiObject(scene, "ShopPanel", &top->transform, {0, -height / 2 * kPanelScale});
    panelObject->transform.SetLocalScale(Vec3{kPanelScale, kPanelScale, 1});
    SceneObject* inner = UiObject(scene, "ShopInner", &panelObject->transform, {0, 0});
    // The board takes every press on it, so a press on the panel never walks the character.
    UIImage* board = Image(scene, "Board", &inner->transform, {0, 0}, {kPanelWidth, height}, kBoard);
    board->raycastTarget = true;
    Transform* face = &board->GetTransform();
    Text(scene, "Title", face, {-30, height / 2 - 28}, {200, 44}, 32, "Shop", UIText::Align::Left);
    Image(scene, "TitleCoin", face, {-160, height / 2 - 28}, {36, 36}, {1, 1, 1, 1},
          kIconNames[Index(RT::Coin)]);
    UIButton* close = Button(scene, "ShopCloseButton", face, {kPanelWidth / 2 - 30, height / 2 - 28},
                             {44, 44}, kCloseColor, "X");

    SceneObject* grid = UiObject(scene, "SellGrid", face, {0, height / 2 - kHeaderHeight - kRowHeight / 2});
    auto* panel = panelObject->AddComponent<ShopPanel>();
    panel->_sellGridPanel = &grid->transform;
    panel->_sellPanel = BuildRowTemplate(scene);
    panel->_shopPanel = &inner->transform;
    panel->RowSpacing = kRowHeight;
    close->onClick = [panel] { panel->CloseButtonClick(); };

    return BuildStand(scene, island);
}
} // namespace isle::content
