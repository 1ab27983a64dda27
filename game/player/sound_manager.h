#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace isle {
class AudioSource;

// Plays the game's one-shot sounds on the audio source of its own object, most of them
// picked at random from a small set so repeated hits do not sound the same.
class SoundManager : public ComponentOf<SoundManager> {
public:
    using Clips = std::vector<std::string>;
    static SoundManager* Instance;
    ~SoundManager() override;

    Clips _woodChop, _woodCrack, _appleChop, _appleCrack, _stoneChop, _stoneCrack, _oreChop, _oreCrack;
    Clips _swordFight, _bowRelease, _bowHit, _win;
    std::string _buttonClick;
    // A tap that was refused (too few coins).
    std::string _buttonRefused;

    void OnCreated() override { Instance = this; }
    void OnFirstFrame() override;

    void WoodChop() { PlayRandom(_woodChop, 1); }
    void AppleChop() { PlayRandom(_appleChop, 1); }
    void StoneChop() { PlayRandom(_stoneChop, 1); }
    void OreChop() { PlayRandom(_oreChop, 1); }
    void WoodCrack() { PlayRandom(_woodCrack, 0.4f); }
    void AppleCrack() { PlayRandom(_appleCrack, 0.6f); }
    void StoneCrack() { PlayRandom(_stoneCrack, 0.4f); }
    void OreCrack() { PlayRandom(_oreCrack, 0.4f); }
    void SwordFight() { PlayRandom(_swordFight, 1); }
    void BowRelease() { PlayRandom(_bowRelease, 1); }
    void BowHit() { PlayRandom(_bowHit, 1); }
    void WinSound() { PlayRandom(_win, 1); }
    void ButtonClick();
    void ButtonRefused();

private:
    void PlayRandom(const Clips& clips, float volume);
    AudioSource* _source = nullptr;
};
} // namespace isle
