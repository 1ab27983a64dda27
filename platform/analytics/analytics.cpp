/*
 * Turns the game's analytics events into single JSON lines and hands them to the log. Both
 * services are looked up as engine systems and build their records on the same header of clock,
 * service and event name, then add their own fields. The package takes events only after
 * Initialize, while the publisher needs no such step.
 */
#include "platform/analytics/analytics.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/analytics/analytics_log.h"
#include "platform/core/engine.h"
#include "platform/support/log.h"

namespace isle {
namespace {
using Json = nlohmann::ordered_json;

Json Event(const Engine& engine, const char* service, const char* name) {
    // Milliseconds are plenty, and keep the lines short.
    const double clock = std::round(engine.Clock() * 1000) / 1000;
    // The ordered JSON type keeps insertion order, so these three fields come first in each line.
    return Json{{"clock", clock}, {"service", service}, {"event", name}};
}
} // namespace

std::string LevelIdentifier(int level) {
    char text[16];
    // The sign stands outside the padding: -7 becomes "-0007", where a plain %04d would give
    // "-007". Widening to long long first lets the smallest int be negated without overflow.
    std::snprintf(text, sizeof text, level < 0 ? "-%04lld" : "%04lld",
                  std::llabs(static_cast<long long>(level)));
    return text;
}

PublisherAnalytics* PublisherAnalytics::Find(const Engine& engine) {
    return engine.FindSystem<PublisherAnalytics>();
}

void PublisherAnalytics::LevelStart(const LevelStartEvent& event) {
    Json line = Event(engine_, "publisher", "levelStart");
    line["level"] = event.level;
    line["fpsMeasuring"] = event.fpsMeasuring;
    line["skin"] = event.skin;
    line["gameType"] = event.gameType;
    // Without an indent argument dump() writes no line breaks and escapes those inside strings, so
    // one event stays one line.
    log_.Append(line.dump());
}

void PublisherAnalytics::LevelFinished(const LevelFinishedEvent& event) {
    Json line = Event(engine_, "publisher", "levelFinished");
    line["level"] = event.level;
    line["result"] = event.result;
    line["reason"] = event.reason;
    line["enemy"] = event.enemy;
    line["gameType"] = event.gameType;
    log_.Append(line.dump());
}

void PublisherAnalytics::Upgrade(const UpgradeEvent& event) {
    Json line = Event(engine_, "publisher", "upgrade");
    line["contentId"] = event.contentId;
    line["level"] = event.level;
    line["condition"] = event.condition;
    log_.Append(line.dump());
}

AnalyticsPackage* AnalyticsPackage::Find(const Engine& engine) {
    return engine.FindSystem<AnalyticsPackage>();
}

void AnalyticsPackage::Initialize() {
    initialized_ = true;
}

void AnalyticsPackage::Progression(ProgressionStatus status, const std::string& level) {
    const char* statusName = status == ProgressionStatus::Start ? "start" : "complete";
    // A dropped event is not queued, so initialising later does not bring it back.
    if (!initialized_) {
        Log(std::string("analytics: progression ") + statusName + " " + level +
            " dropped, the package is not initialised");
        return;
    }
    Json line = Event(engine_, "package", "progression");
    line["status"] = statusName;
    line["level"] = level;
    log_.Append(line.dump());
}
} // namespace isle
