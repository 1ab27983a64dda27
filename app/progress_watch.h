#pragma once

namespace isle {
class Engine;
}

namespace isle::app {
// Watches a bot's run for progress: the wave, the guide's step, cells opened and sites
// built. When none of them moves for `quietSeconds` of game time it logs once what the
// island stands at and waits for ("bot: no progress ..."): a bot that cannot go on has
// found a fault in the level or the game. It logs again only after the next progress.
class ProgressWatch {
public:
    explicit ProgressWatch(double quietSeconds = 300) : quietSeconds_(quietSeconds) {}
    // Once per frame; it looks at the island every few seconds of game time.
    void Check(Engine& engine);

private:
    struct Mark {
        int wave = -1, step = -1, cellsOpen = -1, sitesDone = -1;
        bool operator==(const Mark&) const = default;
    };
    double quietSeconds_;
    double nextLook_ = 0;
    double since_ = 0;
    Mark last_;
    bool told_ = false;
};
} // namespace isle::app
