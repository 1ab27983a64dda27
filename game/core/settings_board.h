#pragma once
#include <functional>

#include "platform/core/component.h"

namespace isle {
class SceneObject;

// The settings panel's behaviour: the cog opens it on its main page (the version, start over,
// back), start over asks first on a page of its own, and only a yes starts the island afresh.
// Every tap is felt and heard. It sits on the panel's root, which it shows and hides.
class SettingsBoard : public ComponentOf<SettingsBoard> {
public:
    // Set in the scene.
    SceneObject* _mainPage = nullptr;
    SceneObject* _confirmPage = nullptr;
    // What a confirmed start over does (the scene flow's own).
    std::function<void()> startOver;

    void RemapReferences(const CloneMap& map) override;

    void Open();
    void AskToStartOver();
    void KeepPlaying();
    void Close();
    void ConfirmStartOver();

private:
    void ShowPage(bool asking);
};
} // namespace isle
