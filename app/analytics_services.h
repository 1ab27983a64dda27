#pragma once
#include <memory>
#include <string>

#include "platform/analytics/analytics.h"
#include "platform/analytics/analytics_log.h"

namespace isle::app {
// The analytics services of one run, wired into its engine: both write their events to
// analytics.jsonl in `folder` (memory only when it is empty). With `present` false there
// are no services at all and the game takes its "service absent" paths.
// Create it before loading a scene; it must not outlive the engine.
class AnalyticsServices {
public:
    AnalyticsServices(Engine& engine, std::string folder, bool present = true);
    ~AnalyticsServices();
    AnalyticsServices(const AnalyticsServices&) = delete;
    AnalyticsServices& operator=(const AnalyticsServices&) = delete;

    const AnalyticsLog& Log() const { return log_; }

private:
    Engine& engine_;
    AnalyticsLog log_;
    std::unique_ptr<PublisherAnalytics> publisher_;
    std::unique_ptr<AnalyticsPackage> package_;
};
} // namespace isle::app
