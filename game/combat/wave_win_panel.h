#pragma once
#include <string>
#include <vector>

#include "game/core/resource_type.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
class SceneObject;
class Transform;
class UIImage;
class UIText;
class WaveWinPanelFlight;

// The screen shown when the player collects a won wave's chest: the wave-complete title
// and the wave's prizes slide in over a dimmed background; the collect button puts the
// prizes into the inventory and returns the game to building, which counts the wave.
// A second press while the panel slides out is ignored: it would pay the prizes again,
// from the next wave's table.
class WaveWinPanel : public ComponentOf<WaveWinPanel> {
public:
    static WaveWinPanel* Instance;
    WaveWinPanel() = default;
    WaveWinPanel(const WaveWinPanel&) = default;
    ~WaveWinPanel() override;

    // Set in the scene.
    UIImage* _blackBackground = nullptr;
    Transform* _chestGlow = nullptr;
    Transform* _chest = nullptr;
    UIText* _waveCompleteText = nullptr;
    Transform* _rewardSignText = nullptr;
    Transform* _rewardPanel = nullptr;
    std::vector<SceneObject*> _rewardCounterPanels;
    std::vector<UIText*> _rewardCounters;
    std::vector<UIImage*> _rewardSigns;
    // By ResourceType.
    std::vector<std::string> _rewardIconsCollection;
    Transform* _getRewardButton = nullptr;
    // One table per wave index: prize i is _xPrizesCount[i] of _xPrizeTypes[i].
    std::vector<ResourceType> _firstPrizeTypes;
    std::vector<int> _firstPrizesCount;
    std::vector<ResourceType> _secondPrizeTypes;
    std::vector<int> _secondPrizesCount;
    std::vector<ResourceType> _thirdPrizeTypes;
    std::vector<int> _thirdPrizesCount;
    std::vector<ResourceType> _fourthPrizeTypes;
    std::vector<int> _fourthPrizesCount;
    // The look (each may be empty): the chest picture, closed as it slides in and opening
    // once it is in place; what flies the prizes into the resource display on collect.
    UIImage* _chestImage = nullptr;
    std::string _chestClosedSprite;
    std::string _chestOpenSprite;
    WaveWinPanelFlight* _flight = nullptr;
    static constexpr float kChestOpensAfter = 0.6f;
    // The endless tide: waves past the fourth pay the fourth's prizes, growing with the
    // wave (TidePrizeCount). Off, a wave past the fourth pays nothing.
    bool _tidePrizes = false;

    void OnCreated() override;
    void RemapReferences(const CloneMap& map) override;

    void ShowWinPanel();
    // The collect button.
    void GetButtonClick();
    // Shown and its button not pressed yet.
    bool AwaitsCollect() const { return !_collected; }

private:
    struct PrizeTable {
        const std::vector<ResourceType>* types;
        const std::vector<int>* counts;
    };
    // None for a wave past the fourth, unless the tide pays.
    bool PrizesOf(int wave, PrizeTable& table);
    void HideWinPanel();
    // The shown prizes stand in a row centred under the chest, however many there are.
    void CentrePrizeSlots(size_t shown);
    void FlyPrizes(const PrizeTable& table);

    Vec3 _chestGlowPos{0, 0, 0};
    Vec3 _chestPos{0, 0, 0};
    Vec3 _waveCompleteTextPos{0, 0, 0};
    Vec3 _rewardSignTextPos{0, 0, 0};
    Vec3 _getRewardButtonPos{0, 0, 0};
    Vec3 _rewardPanelScale{1, 1, 1};
    std::vector<Vec3> _slotPositions;
    bool _collected = true;
    // The counts of the tide wave on show.
    std::vector<int> _tideCounts;
};
} // namespace isle
