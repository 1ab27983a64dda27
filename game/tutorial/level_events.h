#pragma once
#include <string>

namespace isle {
class Engine;

// The guide's steps as levels of the analytics services: step n is level n + 1, sent as
// text of at least four digits ("0001"). Every call goes out only while the publisher's
// service is present; otherwise it is dropped without notice.
class LevelEvents {
public:
    explicit LevelEvents(Engine& engine) : engine_(engine) {}
    void LevelStart(int level);
    void LevelFinished(int level);
    void ProgressionStart(int level);
    void ProgressionComplete(int level);
    // The whole guide is done.
    void AllContentConsumed();

private:
    Engine& engine_;
};

std::string LevelIdentifier(int level);
} // namespace isle
