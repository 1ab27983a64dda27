#pragma once
#include <string>

#include "platform/core/engine_system.h"

// The two analytics services the game reports to. Each is an engine system that a host adds
// (or leaves out: --no-analytics), so "the service is present" is simply
//
//   if (auto* publisher = PublisherAnalytics::Find(engine))
//       publisher->LevelStart({.level = LevelIdentifier(step + 1)});
//
// Every event becomes one JSON line in an AnalyticsLog, with the game clock, the service,
// the event's name and all of its fields.
namespace isle {
class Engine;
class AnalyticsLog;

// Levels go out as text of at least four digits with leading zeros: 1 -> "0001".
std::string LevelIdentifier(int level);

struct LevelStartEvent {
    std::string level;
    bool fpsMeasuring = true;
    std::string skin;
    std::string gameType;
};

struct LevelFinishedEvent {
    std::string level;
    std::string result = "win";
    std::string reason;
    std::string enemy;
    std::string gameType;
};

struct UpgradeEvent {
    std::string contentId;
    int level = 1;
    std::string condition = "milestone";
};

// The publisher's service: level start, level finished and upgrade events.
class PublisherAnalytics : public EngineSystem {
public:
    PublisherAnalytics(Engine& engine, AnalyticsLog& log) : engine_(engine), log_(log) {}
    // Null when the engine has no such service.
    static PublisherAnalytics* Find(const Engine& engine);

    void LevelStart(const LevelStartEvent& event);
    void LevelFinished(const LevelFinishedEvent& event);
    void Upgrade(const UpgradeEvent& event);

private:
    Engine& engine_;
    AnalyticsLog& log_;
};

enum class ProgressionStatus { Start, Complete };

// The analytics package: initialised once per run (by the start scene's manager), then
// receives progression events. Events sent before it is initialised are dropped and logged.
class AnalyticsPackage : public EngineSystem {
public:
    AnalyticsPackage(Engine& engine, AnalyticsLog& log) : engine_(engine), log_(log) {}
    static AnalyticsPackage* Find(const Engine& engine);

    // Later calls do nothing.
    void Initialize();
    bool Initialized() const { return initialized_; }

    void Progression(ProgressionStatus status, const std::string& level);

private:
    Engine& engine_;
    AnalyticsLog& log_;
    bool initialized_ = false;
};
} // namespace isle
