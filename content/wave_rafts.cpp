/*
 * Builds two objects for a raid: the log raft that serves as a wave's enemy cell, and the reward
 * chest that rides on it. Shapes come from constant part tables, while motion comes from animator
 * callbacks that write straight to a transform. Both builders fill in a game component's fields
 * and hand it back with the raft deck, the chest and both animators switched off, so nothing shows
 * or rocks until game code turns it on. The raft comes first, as the chest is made as a child of
 * the cell object passed in.
 */
#include "content/wave_rafts.h"

#include <cmath>
#include <numbers>
#include <string>

#include "content/art/models.h"
#include "content/island_layout.h"
#include "content/part_table.h"
#include "game/combat/reward_chest.h"
#include "game/island/ground_cell.h"
#include "platform/animation/animator.h"
#include "platform/core/scene.h"
#include "platform/navigation/blocker.h"
#include "platform/navigation/nav_surface.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"

namespace isle::content {
namespace {
constexpr Color kLog{0.47f, 0.31f, 0.17f, 1}, kLogDark{0.36f, 0.23f, 0.12f, 1};
constexpr Color kRope{0.9f, 0.84f, 0.66f, 1}, kBanner{0.72f, 0.12f, 0.14f, 1};
constexpr Color kChest{0.55f, 0.33f, 0.14f, 1}, kGold{0.98f, 0.78f, 0.22f, 1};
// Height of the swing to each side of rest, so the deck travels 0.36 from lowest to highest.
constexpr float kBobHeight = 0.18f;

// Logs side by side across the whole cell, two cross beams under them, a gangway on the
// island's side (-z) and a mast with the raiders' banner at the far end.
constexpr float kLogWidth = kCellSize / 8;
// The quarter turn about z lays the upright cylinder along x, so its y scale becomes the log's
// length. The half step in z keeps the row inside the cell: log 0 is centred half a log width in
// from the -z edge and log 7 the same distance from the +z edge. The 0.98 leaves a thin gap
// between neighbours.
constexpr PartRow RaftLog(int i) {
    return {"Log",
            "cylinder",
            {0, -0.3f, -kCellSize * 0.5f + kLogWidth * (static_cast<float>(i) + 0.5f)},
            {kLogWidth * 0.98f, kCellSize - 0.2f, kLogWidth * 0.98f},
            i % 2 ? kLog : kLogDark,
            {0, 0, 90},
            false};
}
// clang-format off
constexpr PartRow kRaftLook[] = {
    RaftLog(0), RaftLog(1), RaftLog(2), RaftLog(3), RaftLog(4), RaftLog(5), RaftLog(6), RaftLog(7),
    {"Beam",    "box",      {-3.2f, -0.75f, 0},                  {0.5f, 0.3f, kCellSize - 0.4f},  kLogDark, {0, 0, 0}, false},
    {"Beam",    "box",      {3.2f, -0.75f, 0},                   {0.5f, 0.3f, kCellSize - 0.4f},  kLogDark, {0, 0, 0}, false},
    {"Gangway", "box",      {-1.2f, 0.02f, -kCellSize * 0.5f - 0.2f}, {1.05f, 0.12f, 1.4f},       kLog,     {}, false},
    {"Gangway", "box",      {0.0f, 0.02f, -kCellSize * 0.5f - 0.2f},  {1.05f, 0.12f, 1.4f},       kLog,     {}, false},
    {"Gangway", "box",      {1.2f, 0.02f, -kCellSize * 0.5f - 0.2f},  {1.05f, 0.12f, 1.4f},       kLog,     {}, false},
    {"Mast",    "cylinder", {3.4f, 2.0f, 3.6f},                  {0.25f, 4.0f, 0.25f},            kLogDark, {0, 0, 0}, false},
    {"Banner",  "box",      {3.4f, 3.2f, 3.0f},                  {0.06f, 1.4f, 1.2f},             kBanner,  {}, false},
    {"Barrel",  "cylinder", {-4.2f, 0.35f, 4.2f},                {0.6f, 0.7f, 0.6f},              kLog,     {}, false},
    {"Barrel",  "cylinder", {-3.5f, 0.35f, 4.3f},                {0.6f, 0.7f, 0.6f},              kLog,     {}, false},
    {"Rope",    "box",      {0, 0.08f, 4.75f},                   {kCellSize - 0.6f, 0.08f, 0.08f}, kRope,   {}, false},
};

// The chest's box with its band, the lid's board and lock (on the hinge), and the gold.
constexpr PartRow kChestBox[] = {
    {"Box",  "box", {0, 0.4f, 0}, {1.3f, 0.8f, 0.9f},   kChest, {0, 0, 0}, false},
    {"Band", "box", {0, 0.4f, 0}, {0.18f, 0.84f, 0.94f}, kGold, {0, 0, 0}, false},
};
constexpr PartRow kChestLid[] = {
    {"LidBoard", "box", {0, 0.12f, -0.45f}, {1.34f, 0.24f, 0.94f}, kChest, {0, 0, 0}, false},
    {"Lock",     "box", {0, 0.05f, -0.93f}, {0.22f, 0.26f, 0.06f}, kGold,  {}, false},
};
// Centred just above the box top at 0.8 and below the closed lid's upper face at 1.04. It belongs
// to the chest rather than the hinge, so it stays put when the lid turns.
constexpr PartRow kChestGold[] = {
    {"Gold", "sphere", {0, 0.82f, 0}, {1.0f, 0.25f, 0.6f}, kGold, {0, 0, 0}, false},
};
// clang-format on

void BuildRaft(Scene& scene, Transform* piece) {
    AddParts(scene, piece, kRaftLook);
}

// The deck rocks gently on the swell while the animator is on.
Animator* AddSwell(SceneObject& deck) {
    auto* swell = deck.AddComponent<Animator>();
    Transform* t = &deck.transform;
    swell->AddState(
        {.name = "Swell", .length = 2.4f, .callbacks = {.update = [t](Animator&, float time) {
                                              // Keeping only the fraction of the time makes the
                                              // wave repeat without a jump: 2.25 gives 0.25, a
                                              // quarter turn, and so the full 0.18 up.
                                              const float phase =
                                                  2 * std::numbers::pi_v<float> * (time - std::floor(time));
                                              // This replaces the whole local position, so any
                                              // sideways offset given to the deck is lost while
                                              // the animator runs. To move the raft, move the
                                              // root.
                                              t->SetLocalPosition({0, kBobHeight * std::sin(phase), 0});
                                          }}});
    swell->enabled = false;
    return swell;
}
} // namespace

GroundCell* BuildEnemyCell(Scene& scene, GridPlace place) {
    const std::string name = "Cell " + std::to_string(place.column) + "," + std::to_string(place.row);
    const Vec3 at{place.column * kCellSize, 0, place.row * kCellSize};
    SceneObject* root = scene.CreateObject(name);
    root->transform.SetPosition(at);
    auto* cell = root->AddComponent<GroundCell>();

    // Made before the root's other children because the enemies stand on the first child; anything
    // added under the root ahead of it would take that place.
    SceneObject* deck = scene.CreateObject("Deck", &root->transform);
    cell->_cellAnimator = AddSwell(*deck);
    cell->_islandCell = scene.CreateObject("IslandCell", &deck->transform);
    BuildRaft(scene, &cell->_islandCell->transform);
    // The walkable slab spans the full cell, and its top is at y 0 (-0.1 plus half of 0.2), level
    // with the root. Being on the raft object, it shares that object's active state and the deck's
    // rocking.
    auto* ground = cell->_islandCell->AddComponent<NavSurface>();
    ground->center = {0, -0.1f, 0};
    ground->size = {kCellSize, 0.2f, kCellSize};
    cell->_islandCell->SetActive(false);
    cell->_resourceContainer = scene.CreateObject("ResourceContainer", &root->transform);
    // Never offered: no delivery zone or signs are ever shown.
    cell->_takeResourceZone = scene.CreateObject("TakeResourceZone", &root->transform);
    cell->_resourcePanel = scene.CreateObject("ResourcePanel", &root->transform);
    for (SceneObject* o : {cell->_resourceContainer, cell->_takeResourceZone, cell->_resourcePanel})
        o->SetActive(false);
    // Not a child of the raft: the place stays shut while the raft is out at sea.
    cell->_islandMeshBlocker = scene.CreateObject(name + " Blocker");
    // Without a parent to take its position from, the blocker has to be given the cell's world
    // position itself.
    cell->_islandMeshBlocker->transform.SetPosition(at);
    AddBlocker(*cell->_islandMeshBlocker, {0, 1, 0}, {kCellSize, 4, kCellSize});
    return cell;
}

// The caller passes the cell's root object, not its deck, so the chest travels with the raft but
// does not take on the swell. A wave with no cells gets no chest: its slot holds null.
RewardChest* BuildRewardChest(Scene& scene, SceneObject& raft) {
    SceneObject* root = scene.CreateObject("RewardChest", &raft.transform);
    root->transform.SetLocalPosition({-3.2f, 0, -3.4f});
    auto* chest = root->AddComponent<RewardChest>();
    AddParts(scene, &root->transform, kChestBox);
    // The lid turns about its back edge.
    SceneObject* hinge = scene.CreateObject("Lid", &root->transform);
    // Top back edge of the box: 0.8 is its full height and 0.45 is half its depth. Change these
    // together with the box and lid tables, or the lid will no longer sit flush.
    hinge->transform.SetLocalPosition({0, 0.8f, 0.45f});
    AddParts(scene, &hinge->transform, kChestLid);
    chest->_chestDoor = &hinge->transform;
    chest->_targetDoorAngle = {-70, 0, 0};
    // Gold shows through the open lid.
    AddParts(scene, &root->transform, kChestGold);

    // The opened chest bobs until it is taken.
    auto* bounce = root->AddComponent<Animator>();
    Transform* box = &root->transform;
    // Read after the chest has been placed and copied into the callback. Each update adds to this
    // fixed point, so the bobbing cannot build up into a drift.
    const Vec3 rest = box->LocalPosition();
    bounce->AddState({.name = "Ready",
                      .length = 1.0f,
                      .callbacks = {.update = [box, rest](Animator&, float time) {
                          const float phase = 2 * std::numbers::pi_v<float> * (time - std::floor(time));
                          // Adding 1 keeps the lift between 0 and 0.24, so the chest never sinks
                          // into the deck: a fraction of 0.25 is the top, and 0.75 is back at
                          // rest.
                          box->SetLocalPosition(rest + Vec3{0, 0.12f * (1 + std::sin(phase)), 0});
                      }}});
    bounce->enabled = false;
    chest->_chestAnimator = bounce;
    auto* shine = root->AddComponent<ParticleEffect>();
    shine->kind = "glow";
    shine->color = kGold;
    shine->loop = true;
    chest->_openChestFx = shine;
    // The sphere reaches well past the box, whose half width is 0.65. At deck level, 0.6 below its
    // centre, it still extends about 1.26 from the middle. It sits on the root and so rises and
    // falls with the bounce.
    auto* trigger = root->AddComponent<Collider>();
    trigger->isTrigger = true;
    trigger->shape = Collider::Shape::Sphere;
    trigger->radius = 1.4f;
    trigger->center = {0, 0.6f, 0};
    // Switching off the root covers the lid, gold, glow and trigger together, as they all sit on
    // it or below it.
    root->SetActive(false);
    return chest;
}
} // namespace isle::content
