#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/game_scene.h"
#include "platform/core/component_references.h"
#include "platform/core/engine.h"
#include "tests/support/log_capture.h"

namespace isle::content {
namespace {
std::string Describe(const std::vector<StrayReference>& strays) {
    std::string out;
    for (const StrayReference& s : strays)
        out +=
            "\n  " + s.holder + " +" + std::to_string(s.offset) + (s.listed ? " (listed)" : " (not listed)");
    return out;
}

// Every template of the island, copied by hand and through the pool (a fresh copy and one
// that came back and went out again): no copy may hold a reference into its template.
TEST(TemplateCopies, NoCopyOfAnIslandTemplateReachesIntoTheTemplate) {
    testing::LogCapture quiet;
    Engine engine;
    engine.RegisterScene("Island", [](Scene& scene) { BuildGameScene(scene); });
    engine.LoadScene("Island");
    Scene& scene = engine.GetScene();
    std::vector<const SceneObject*> templates;
    for (const SceneObject* root : scene.Roots())
        if (root->IsTemplate()) templates.push_back(root);
    ASSERT_GT(templates.size(), 5u);
    for (const SceneObject* original : templates) {
        SceneObject* copy = scene.Instantiate(*original);
        EXPECT_EQ(Describe(ReferencesIntoTemplate(*original, *copy)), "") << original->name << " copied";
        SceneObject* pooled = engine.GetPool().Spawn(*original);
        EXPECT_EQ(Describe(ReferencesIntoTemplate(*original, *pooled)), "") << original->name << " pooled";
        engine.GetPool().Return(pooled);
        SceneObject* again = engine.GetPool().Spawn(*original);
        EXPECT_EQ(again, pooled);
        EXPECT_EQ(Describe(ReferencesIntoTemplate(*original, *again)), "")
            << original->name << " pooled again";
    }
}

// The objects built in place (buildings, sources, panels, controllers) are never copied
// by the game today, but the reference lists they have must hold for the day one is: each
// root of the island is copied under an inactive holder, where the copy stays asleep.
TEST(TemplateCopies, NoCopyOfAnIslandObjectReachesIntoTheOriginal) {
    testing::LogCapture quiet;
    Engine engine;
    engine.RegisterScene("Island", [](Scene& scene) { BuildGameScene(scene); });
    engine.LoadScene("Island");
    Scene& scene = engine.GetScene();
    const std::vector<SceneObject*> roots = scene.Roots();
    SceneObject* holder = scene.CreateObject("Holder");
    holder->SetActive(false);
    size_t copied = 0;
    for (const SceneObject* original : roots) {
        if (original->IsTemplate()) continue;
        const SceneObject* copy = scene.Instantiate(*original, &holder->transform);
        std::vector<StrayReference> strays = ReferencesIntoTemplate(*original, *copy);
        std::erase_if(strays, [](const StrayReference& s) { return !s.holderLists; });
        EXPECT_EQ(Describe(strays), "") << original->name;
        ++copied;
    }
    EXPECT_GT(copied, 20u);
}
} // namespace
} // namespace isle::content
