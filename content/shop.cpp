#include "content/shop.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/art/art.h"
#include "content/art/models.h"
#include "content/island_layout.h"
#include "content/part_table.h"
#include "content/settings_buttons.h"
#include "content/ui_style.h"
#include "game/resources/sell_panel.h"
#include "game/resources/shop_building.h"
#include "game/resources/shop_closed_sign.h"
#include "game/resources/shop_panel.h"
#include "platform/core/engine.h"
#include "platform/navigation/blocker.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text3d.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_builders.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace isle::content {
namespace {
using RT = ResourceType;
namespace style = content::style;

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

// A card hanging below the sound and vibration switches, every button inside its frame;
// short enough that the stall and the character below stay in view on tall and wide phones.
constexpr float kCardWidth = 680;
constexpr float kHeaderHeight = 78;
constexpr float kRowHeight = 60;
constexpr float kRowWidth = kCardWidth - 28;
// Below the switches in the top-right corner, with a gap, so the open card never hides
// them. Reference units.
constexpr float kTopMargin = kSettingsButtonsBottom + 16;
constexpr Color kSpent{0.10f, 0.07f, 0.04f, 0.72f};

SceneObject* UiObject(Scene& scene, const char* name, Transform* parent, const Vec2& position) {
    SceneObject* o = scene.CreateObject(name, parent);
    o->transform.SetLocalPosition({position.x, position.y, 0});
    return o;
}

UIImage* Image(Scene& scene, const char* name, Transform* parent, const Vec2& position, const Vec2& size,
               const Color& color, std::string sprite = {}) {
    auto* image = UiObject(scene, name, parent, position)->AddComponent<UIImage>();
    image->size = size;
    image->color = color;
    image->sprite = std::move(sprite);
    image->raycastTarget = false;
    return image;
}

UIText* Text(Scene& scene, const char* name, Transform* parent, const Vec2& position, const Vec2& box,
             style::Role role, std::string_view words = {}, UIText::Align align = UIText::Align::Center,
             const Color& color = {1, 1, 1, 1}) {
    UIText* t = style::AddText(scene, *parent, name, {position.x, position.y, 0}, role, color, words, box);
    t->align = align;
    return t;
}

UIButton* Button(Scene& scene, const char* name, Transform* parent, const Vec2& position, const Vec2& size,
                 const Color& color, const char* wordsKey) {
    return style::AddButton(scene, *parent, name, {position.x, position.y, 0}, size,
                            scene.GetEngine().GetWords().Get(wordsKey), color, {})
        .button;
}

// One row: the kind, a lot and what it pays ("10 → 3"), what the whole stock fetches, and
// the two ways to sell it.
SceneObject* BuildRowTemplate(Scene& scene) {
    using style::Role;
    SceneObject* row = scene.CreateTemplate("SellPanel");
    auto* sell = row->AddComponent<SellPanel>();
    Transform* t = &row->transform;
    style::AddPlate(scene, *t, "Back", {0, 0, 0}, {kRowWidth, kRowHeight - 6}, style::kRow);
    sell->_resourceIcon = Image(scene, "Icon", t, {-292, 0}, {50, 50}, {1, 1, 1, 1});
    for (int i = 0; i < kResourceTypeCount; ++i)
        sell->_resourceSprites[static_cast<size_t>(i)] = kIconNames[i];
    sell->_resourceCountText =
        Text(scene, "LotSize", t, {-225, 0}, {60, 50}, Role::Label, {}, UIText::Align::Right);
    Image(scene, "Gives", t, {-178, 0}, {30, 30}, {1, 1, 1, 1}, "panel.arrow");
    sell->_priceCountText =
        Text(scene, "LotPrice", t, {-135, 0}, {50, 50}, Role::Label, {}, UIText::Align::Right);
    Image(scene, "LotCoin", t, {-92, 0}, {30, 30}, {1, 1, 1, 1}, kIconNames[Index(RT::Coin)]);
    sell->_totalPriceText =
        Text(scene, "Total", t, {-25, 0}, {86, 50}, Role::Number, {}, UIText::Align::Right, style::kGold);
    Image(scene, "TotalCoin", t, {38, 0}, {34, 34}, {1, 1, 1, 1}, kIconNames[Index(RT::Coin)]);
    sell->_sellButton = Button(scene, "SellButton", t, {108, 0}, {100, 50}, style::kGo, "shop.sell");
    sell->_sellX2Button =
        Button(scene, "SellX2Button", t, {240, 0}, {152, 50}, style::kWarm, "shop.sell_double");
    // Over the buttons: what is sold or cannot be sold looks spent, and the rates stay readable.
    sell->_emptyResourceHolder = &style::AddPlate(scene, *t, "Empty", {(58 + kRowWidth / 2) / 2, 0, 0},
                                                  {kRowWidth / 2 - 58, kRowHeight - 6}, kSpent)
                                      ->Object();
    return row;
}

constexpr Color kStandWood{0.58f, 0.38f, 0.20f, 1}, kStandDark{0.40f, 0.25f, 0.13f, 1};
constexpr Color kAwningRed{0.85f, 0.22f, 0.18f, 1}, kAwningWhite{0.95f, 0.93f, 0.88f, 1};
constexpr Color kCrateWood{0.62f, 0.45f, 0.25f, 1}, kCrateIron{0.45f, 0.47f, 0.5f, 1};
// clang-format off
// A counter under a striped awning, a coin on top for a sign and crates on the counter.
constexpr PartRow kStandLook[] = {
    {"Counter",    "box",      {0, 0.5f, 0},                   {2.6f, 1.0f, 1.0f},   kStandWood},
    {"CounterTop", "box",      {0, 1.05f, 0.05f},              {2.8f, 0.1f, 1.2f},   kStandDark},
    {"Post",       "box",      {-1.25f, 1.4f, -0.4f},          {0.15f, 2.8f, 0.15f}, kStandDark},
    {"Post",       "box",      {1.25f, 1.4f, -0.4f},           {0.15f, 2.8f, 0.15f}, kStandDark},
    {"Awning",     "box",      {-1.2f + 0.6f * 0, 2.85f, 0.05f}, {0.6f, 0.12f, 1.5f}, kAwningRed,   {-12, 0, 0}},
    {"Awning",     "box",      {-1.2f + 0.6f * 1, 2.85f, 0.05f}, {0.6f, 0.12f, 1.5f}, kAwningWhite, {-12, 0, 0}},
    {"Awning",     "box",      {-1.2f + 0.6f * 2, 2.85f, 0.05f}, {0.6f, 0.12f, 1.5f}, kAwningRed,   {-12, 0, 0}},
    {"Awning",     "box",      {-1.2f + 0.6f * 3, 2.85f, 0.05f}, {0.6f, 0.12f, 1.5f}, kAwningWhite, {-12, 0, 0}},
    {"Awning",     "box",      {-1.2f + 0.6f * 4, 2.85f, 0.05f}, {0.6f, 0.12f, 1.5f}, kAwningRed,   {-12, 0, 0}},
    {"Coin",       "cylinder", {0, 3.45f, -0.4f},              {0.8f, 0.12f, 0.8f},  {1.0f, 0.80f, 0.20f, 1}, {90, 0, 0}},
    {"Crate",      "box",      {-0.8f + 0.8f * 0, 1.25f, 0.1f}, Vec3{0.4f},          kCrateWood},
    {"Crate",      "box",      {-0.8f + 0.8f * 1, 1.25f, 0.1f}, Vec3{0.4f},          kCrateIron},
    {"Crate",      "box",      {-0.8f + 0.8f * 2, 1.25f, 0.1f}, Vec3{0.4f},          kCrateWood},
};
// The mat in front of the counter, like the other zones'.
constexpr PartRow kShopMat[] = {
    {"Mat", "box", {0, 0.02f, 0}, {2.6f, 0.04f, 2.2f}, {1.0f, 0.82f, 0.35f, 1}, {0, 0, 0}, false},
};
// clang-format on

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
    AddParts(scene, s, kStandLook);
    AddBlocker(*stand, {0, 1, 0}, {2.8f, 2, 1.2f});

    // Over the awning, turned to the camera like the buildings' panels, read over the trees.
    SceneObject* sign = scene.CreateObject("ClosedSign", s);
    sign->transform.SetLocalPosition({0, 4.6f, 0.4f});
    sign->transform.SetLocalEulerAngles({50, 0, 0});
    auto* plate = scene.CreateObject("Plate", &sign->transform)->AddComponent<SpriteRenderer>();
    plate->GetTransform().SetLocalPosition({0, 0, 0.15f});
    plate->sprite = style::kPlateSprite;
    plate->size = {6.8f, 2.5f};
    plate->color = style::kStop;
    plate->overScenery = true;
    auto* words = scene.CreateObject("Words", &sign->transform)->AddComponent<Text3D>();
    words->text = scene.GetEngine().GetWords().Get("shop.closed");
    words->characterSize = style::kWorldLabelSize;
    words->color = {1, 1, 1, 1};
    words->outline = {0, 0, 0, 0};
    words->overScenery = true;
    auto* closed = stand->AddComponent<ShopClosedSign>();
    closed->_sign = sign;
    closed->_halfWidth = plate->size.x / 2;
    sign->SetActive(false);

    // The zone in front of the counter, shown as a mat like the other zones.
    SceneObject* zone = scene.CreateObject("ShopZone", s);
    zone->transform.SetLocalPosition({0, 0, 1.8f});
    zone->tag = "ShopZone";
    auto* trigger = zone->AddComponent<Collider>();
    trigger->isTrigger = true;
    trigger->size = {2.6f, 2, 2.2f};
    trigger->center = {0, 1, 0};
    AddParts(scene, &zone->transform, kShopMat);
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
    using style::Role;
    SceneObject* canvas = scene.CreateObject("ShopCanvas");
    canvas->AddComponent<Canvas>()->sortOrder = 20;

    const auto rows = static_cast<float>(std::size(kOffers));
    const float height = kHeaderHeight + kRowHeight * rows + 14;
    // Hangs from the top edge, inside the safe area.
    SceneObject* top = AddAnchoredHolder(scene, "ShopHolder", canvas->transform, {0, 1}, {0, -kTopMargin});
    SceneObject* panelObject = UiObject(scene, "ShopPanel", &top->transform, {0, -height / 2});
    SceneObject* inner = UiObject(scene, "ShopInner", &panelObject->transform, {0, 0});
    // The card takes every press on it, so a press on the panel never walks the character.
    UIImage* board = style::AddBoard(scene, inner->transform, "Board", {0, 0, 0}, {kCardWidth, height});
    board->raycastTarget = true;
    Transform* face = &board->GetTransform();
    const float headerY = height / 2 - kHeaderHeight / 2 - 4;
    Image(scene, "TitleCoin", face, {-kCardWidth / 2 + 52, headerY}, {48, 48}, {1, 1, 1, 1},
          kIconNames[Index(RT::Coin)]);
    Text(scene, "Title", face, {-kCardWidth / 2 + 190, headerY}, {220, 70}, Role::Title,
         scene.GetEngine().GetWords().Get("shop.title"), UIText::Align::Left);
    UIButton* close = Button(scene, "ShopCloseButton", face, {kCardWidth / 2 - 52, headerY}, {70, 64},
                             style::kStop, "shop.close");
    Text(scene, "DoubleNote", face, {60, headerY}, {300, 60}, Role::Label,
         scene.GetEngine().GetWords().Get("shop.double_note"), UIText::Align::Center, style::kGold);

    SceneObject* grid = UiObject(scene, "SellGrid", face, {0, height / 2 - kHeaderHeight - kRowHeight / 2});
    auto* panel = panelObject->AddComponent<ShopPanel>();
    panel->_sellGridPanel = &grid->transform;
    panel->_sellPanel = BuildRowTemplate(scene);
    panel->_shopPanel = &inner->transform;
    panel->RowSpacing = kRowHeight;
    close->Calls<&ShopPanel::CloseButtonClick>(*panel);

    return BuildStand(scene, island);
}
} // namespace isle::content
