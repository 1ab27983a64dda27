#pragma once
#include <string>
#include <vector>

#include "game/core/controller_hooks.h"
#include "game/island/openable_building.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace isle::testing {
// A call zone that writes down what the game asks of it, in order.
class RecordingCallZone : public CallZoneHooks {
public:
    std::vector<std::string> calls;
    void ShowReqPanels() override { calls.push_back("ShowReqPanels"); }
    void UpdateAndCheckRequirmentsList() override { calls.push_back("UpdateAndCheckRequirmentsList"); }
    void ActivateCallzone() override { calls.push_back("ActivateCallzone"); }
};

// A building that cells, sites and the guide can wait for; `openedAt` is the frame it was
// opened in.
class FakeBuilding : public ComponentOf<FakeBuilding>, public OpenableBuilding {
public:
    bool open = false;
    bool hasRecord = true;
    int openedAt = -1;
    bool IsOpen() const override { return open; }
    bool HasRecord() const override { return hasRecord; }
    void OpenBuilding() override {
        open = true;
        openedAt = static_cast<int>(GetEngine().FrameCount());
    }
};
} // namespace isle::testing
