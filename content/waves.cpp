#include "content/waves.h"

#include <string>

#include "content/army.h"
#include "content/art/art.h"
#include "content/art/models.h"
#include "content/endless_tide.h"
#include "content/island_plan.h"
#include "content/part_table.h"
#include "content/requirement_signs.h"
#include "content/war_tuning.h"
#include "content/wave_panels.h"
#include "content/wave_rafts.h"
#include "game/combat/army_controller.h"
#include "game/combat/call_wave_zone.h"
#include "game/combat/enemy_controller.h"
#include "game/combat/war_links.h"
#include "game/combat/wave_lose_panel.h"
#include "game/core/game_controller.h"
#include "game/island/ground_cell.h"
#include "game/island/ground_controller.h"
#include "game/island/resource_requirement_panel.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text3d.h"

namespace isle::content {
namespace {
// On its lane, on the starting island's near half; each won wave moves it along z.
constexpr Vec3 kCallZonePlace = kCallZoneStart;
// The plan's flat size becomes x and z, with a height of 2. The trigger in BuildCallZone is
// centred at height 1, so it reaches from the ground up to 2.
constexpr Vec3 kZoneSize{kCallZoneSize.x, 2, kCallZoneSize.y};
constexpr Color kZoneRed{0.95f, 0.3f, 0.22f, 1};

// Troops a wave asks for: warriors, then archers once it asks for any.
std::vector<int> Troops(int warriors, int archers) {
    // Troops(5, 0) gives {5} and Troops(5, 2) gives {5, 2}. The order matches the two signs in
    // BuildCallZone, warriors at 0 and archers at 1.
    return archers > 0 ? std::vector<int>{warriors, archers} : std::vector<int>{warriors};
}

CharacterLook RaiderLook() {
    return {
        .body = {0.55f, 0.12f, 0.14f, 1}, .legs = {0.16f, 0.13f, 0.14f, 1}, .hat = {0.2f, 0.18f, 0.2f, 1}};
}

Text3D* Label(Scene& scene, Transform* parent, const char* name, const Vec3& at, float size,
              const Color& color) {
    SceneObject* o = scene.CreateObject(name, parent);
    o->transform.SetLocalPosition(at);
    auto* text = o->AddComponent<Text3D>();
    text->characterSize = size;
    text->color = color;
    text->faceCamera = true;
    text->overScenery = true;
    return text;
}

// A red outline on the ground around the zone.
constexpr float kEdgeHalf = kZoneSize.x * 0.5f, kEdgeLine = 0.16f;
// clang-format off
constexpr PartRow kContour[] = {
    {"Edge", "box", {0, 0.03f, kEdgeHalf},  {kZoneSize.x, 0.06f, kEdgeLine}, kZoneRed, {0, 0, 0}, false},
    {"Edge", "box", {0, 0.03f, -kEdgeHalf}, {kZoneSize.x, 0.06f, kEdgeLine}, kZoneRed, {0, 0, 0}, false},
    {"Edge", "box", {kEdgeHalf, 0.03f, 0},  {kEdgeLine, 0.06f, kZoneSize.z}, kZoneRed, {0, 0, 0}, false},
    {"Edge", "box", {-kEdgeHalf, 0.03f, 0}, {kEdgeLine, 0.06f, kZoneSize.z}, kZoneRed, {0, 0, 0}, false},
    {"Mat",  "box", {0, 0.02f, 0}, {kZoneSize.x - 0.2f, 0.03f, kZoneSize.z - 0.2f}, {0.85f, 0.35f, 0.28f, 0.55f},
     {0, 0, 0}, false},
};
// The countdown's dark board and the bar's dark back.
constexpr PartRow kTimerBoard[] = {
    {"Board",   "box", {0, 0, 0.05f},   {3.4f, 1.5f, 0.1f},   {0.1f, 0.1f, 0.14f, 1}, {0, 0, 0}, false},
    {"BarBack", "box", {0, -0.45f, 0},  {3.0f, 0.28f, 0.06f}, {0.3f, 0.08f, 0.08f, 1}, {0, 0, 0}, false},
};
// The bar itself, in its filler's scale.
constexpr PartRow kTimerBar[] = {
    {"Bar", "box", {0.5f, 0, 0}, {1, 1, 1}, kZoneRed, {0, 0, 0}, false},
};
// clang-format on

SceneObject* Contour(Scene& scene, Transform* zone) {
    SceneObject* contour = scene.CreateObject("ZoneContour", zone);
    AddParts(scene, &contour->transform, kContour);
    return contour;
}

// The round call button above the zone: a red disc with crossed swords, pulsing while the
// wave can be called. Tapped in the world.
SceneObject* CallButton(Scene& scene, Transform* zone, CallWaveZone& owner) {
    SceneObject* button = scene.CreateObject("CallWaveButton", zone);
    button->transform.SetLocalPosition({0, 3.0f, 0.5f});
    auto* disc = button->AddComponent<SpriteRenderer>();
    disc->sprite = "circle";
    disc->size = {1.7f, 1.7f};
    disc->faceCamera = true;
    disc->overScenery = true;
    owner._buttonSprite = disc;
    SceneObject* icon = scene.CreateObject("Icon", &button->transform);
    auto* swords = icon->AddComponent<SpriteRenderer>();
    swords->sprite = kIconNames[8];
    swords->size = {1.1f, 1.1f};
    swords->faceCamera = true;
    swords->overScenery = true;
    Label(scene, &button->transform, "Caption", {0, -1.45f, 0}, 0.9f, {1, 1, 1, 1})->text =
        scene.GetEngine().GetWords().Get("wave.call");
    auto* tap = button->AddComponent<Collider>();
    tap->isTrigger = true;
    tap->acceptsTaps = true;
    tap->shape = Collider::Shape::Sphere;
    tap->radius = 1.1f;
    button->AddComponent<CallWaveButton>()->_callZone = &owner;
    // The pulse drives the button's scale while the animator is on.
    auto* pulse = button->AddComponent<Animator>();
    Transform* t = &button->transform;
    pulse->AddState(
        {.name = "Pulse", .length = 0.8f, .callbacks = {.update = [t](Animator&, float time) {
                                              const float f =
                                                  time - static_cast<float>(static_cast<int>(time));
                                              t->SetLocalScale(Vec3{1 + 0.08f * (f < 0.5f ? f : 1 - f) * 2});
                                          }}});
    return button;
}

CallWaveZone* BuildCallZone(Scene& scene, Transform* timer) {
    SceneObject* root = scene.CreateObject("CallWaveZone");
    root->transform.SetPosition(kCallZonePlace);
    auto* zone = root->AddComponent<CallWaveZone>();
    auto* trigger = root->AddComponent<Collider>();
    trigger->isTrigger = true;
    trigger->size = kZoneSize;
    trigger->center = {0, 1, 0};
    zone->_colliderZone = trigger;
    zone->_zoneContour = Contour(scene, &root->transform);
    SceneObject* fx = scene.CreateObject("ZoneFx", &root->transform);
    fx->transform.SetLocalPosition({0, 0.3f, 0});
    auto* glow = fx->AddComponent<ParticleEffect>();
    glow->kind = "glow";
    glow->color = kZoneRed;
    glow->loop = true;
    glow->Play();
    zone->_zoneFx = fx;
    zone->_timerTransform = timer;
    std::vector<int>* counts[] = {&zone->_firstWaveCounts, &zone->_secondWaveCounts, &zone->_thirdWaveCounts,
                                  &zone->_fourthWaveCounts};
    for (int wave = 0; wave < kTunedWaves; ++wave)
        *counts[wave] = Troops(kWaveTunings[wave].warriors, kWaveTunings[wave].archers);
    zone->_fiveWaveCounts = Troops(kFifthWaveWarriors, kFifthWaveArchers);

    // Two signs side by side over the zone's far edge, the caption above them.
    const SignHolder signs = BuildSignHolder(scene, &root->transform);
    signs.holder->transform.SetLocalPosition({0, 1.4f, 1.6f});
    for (int i = 0; i < 2; ++i) {
        SceneObject* holder = scene.CreateObject(i == 0 ? "Warriors" : "Archers", signs.stack);
        holder->transform.SetLocalPosition({i == 0 ? -1.1f : 1.1f, 0, 0});
        ResourceRequirementPanel* panel = BuildRequirementSign(scene, &holder->transform);
        panel->_resourceSprite->sprite = kIconNames[8 + i];
        zone->_reqPanels[i] = panel;
    }
    SceneObject* caption = scene.CreateObject("ReqText", signs.stack);
    caption->transform.SetLocalPosition({0, 0.95f, 0});
    auto* text = caption->AddComponent<Text3D>();
    text->text = scene.GetEngine().GetWords().Get("wave.troops_needed");
    // Half a row: as tall on screen as the counts under it, and over the scenery like them.
    text->characterSize = 0.5f;
    text->faceCamera = true;
    text->overScenery = true;
    zone->_reqText = caption;
    zone->_callWaveButton = CallButton(scene, &root->transform, *zone);
    return zone;
}

// The countdown board above the zone's far side: the time over a bar that empties.
WaveTimerCanvas* BuildTimer(Scene& scene) {
    SceneObject* root = scene.CreateObject("WaveTimerCanvas");
    root->transform.SetPosition(kCallZonePlace + Vec3{0, 4.6f, 2.5f});
    auto* timer = root->AddComponent<WaveTimerCanvas>();
    AddParts(scene, &root->transform, kTimerBoard);
    // The filler's x scale is the remaining share; its bar hangs from its left end.
    SceneObject* filler = scene.CreateObject("Filler", &root->transform);
    filler->transform.SetLocalPosition({-1.5f, -0.45f, -0.02f});
    filler->transform.SetLocalScale({3.0f, 0.28f, 0.06f});
    AddParts(scene, &filler->transform, kTimerBar);
    timer->_timerFiller = &filler->transform;
    timer->_timerTextShadow =
        Label(scene, &root->transform, "Shadow", {0.05f, 0.2f, 0.01f}, 0.85f, {0.05f, 0.05f, 0.08f, 1});
    timer->_timerText =
        Label(scene, &root->transform, "Time", {0, 0.25f, -0.05f}, 0.85f, {1, 0.95f, 0.85f, 1});
    return timer;
}

// The ground controller of the grown island (its Instance is only set once the scene's
// creation callbacks run).
GroundController* Ground(Scene& scene) {
    // Found by object name, and null when the scene has no such object. BuildEnemyController then
    // leaves every wave without cells, and BuildWaves passes the null on.
    SceneObject* o = scene.FindObject("GroundController");
    return o ? o->GetComponent<GroundController>() : nullptr;
}

EnemyController* BuildEnemyController(Scene& scene, const SceneObject* arrow, WaveTimerCanvas& timer) {
    auto* enemies = scene.CreateObject("EnemyController")->AddComponent<EnemyController>();
    enemies->_enemyPrefab =
        BuildSoldierTemplate(scene, "Enemy", ResourceType::Warrior, true, RaiderLook(), kEnemyBarFill, arrow);
    // One countdown for each tuned wave, in the order of the tunings, so the position in the list
    // is the wave's index.
    for (const WaveTuning& wave : kWaveTunings)
        enemies->_timerValues.push_back(wave.countdownSeconds);
    enemies->_waveTimer = &timer;
    timer._enemyController = enemies;

    // The island plan's enemy cells, by the wave they come with; each wave's chest rides
    // on its first raft.
    std::vector<SceneObject*>* cells[] = {&enemies->_firstWaveIslandCells, &enemies->_secondWaveIslandCells,
                                          &enemies->_thirdWaveIslandCells, &enemies->_fourthWaveIslandCells};
    const GroundController* ground = Ground(scene);
    const std::span<const CellPlan> plans = IslandCellPlans();
    // Plans and ground cells are paired by index, so both lists must keep the same order; the
    // shorter one ends the loop. A plan at index 7 with enemyWave 2 puts cell 7 into the third
    // wave's list. Plans with a negative wave, or 4 and above, add nothing.
    for (size_t i = 0; ground && i < plans.size() && i < ground->GroundCellsList.size(); ++i)
        if (plans[i].enemyWave >= 0 && plans[i].enemyWave < 4)
            cells[plans[i].enemyWave]->push_back(&ground->GroundCellsList[i]->Object());
    // A wave without cells still gets an entry, a null one, so that the index stays the wave: if
    // the second wave is empty, the third wave's chest is still at 2. Whoever reads the list must
    // allow for null.
    for (std::vector<SceneObject*>* wave : cells)
        enemies->_rewardChests.push_back(wave->empty() ? nullptr : BuildRewardChest(scene, *wave->front()));
    return enemies;
}
} // namespace

void BuildWaves(Scene& scene, GameController& controller, ArmyController& army, const SceneObject* arrow) {
    WaveTimerCanvas* timer = BuildTimer(scene);
    CallWaveZone* zone = BuildCallZone(scene, &timer->GetTransform());
    EnemyController* enemies = BuildEnemyController(scene, arrow, *timer);
    const WavePanels panels = BuildWavePanels(scene);
    army.Enemies = enemies;
    BuildEndlessTide(scene, *zone, *panels.win);

    auto* links = controller.Object().AddComponent<WarLinks>();
    controller.Enemies = enemies;
    controller.Camera = links;
    controller.Screen = links;
    controller.LosePanel = panels.lose;
    controller.CallZone = zone;
    controller.Island = Ground(scene);
    // A burst of gold over the character when a wave is won.
    if (SceneObject* player = scene.FindObject("Player")) {
        SceneObject* fx = scene.CreateObject("WinFx", &player->transform);
        fx->transform.SetLocalPosition({0, 2.2f, 0});
        auto* burst = fx->AddComponent<ParticleEffect>();
        burst->kind = "burst";
        burst->color = {1, 0.85f, 0.3f, 1};
        burst->duration = 1.5f;
        controller._winFx = burst;
    }
}
} // namespace isle::content
