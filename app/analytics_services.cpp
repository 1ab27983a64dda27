/*
 * Builds two analytics systems over one shared log, registers them with the engine and takes them
 * out in reverse order.
 */
#include "app/analytics_services.h"

#include "platform/core/engine.h"

namespace isle::app {
AnalyticsServices::AnalyticsServices(Engine& engine, std::string folder, bool present)
    : engine_(engine), log_(present ? std::move(folder) : std::string()) {
    if (!present) return;
    publisher_ = std::make_unique<PublisherAnalytics>(engine, log_);
    package_ = std::make_unique<AnalyticsPackage>(engine, log_);
    engine.AddSystem(publisher_.get());
    engine.AddSystem(package_.get());
}

AnalyticsServices::~AnalyticsServices() {
    // The engine was given raw pointers, so they are removed before the members are destroyed.
    if (package_) engine_.RemoveSystem(package_.get());
    if (publisher_) engine_.RemoveSystem(publisher_.get());
}
} // namespace isle::app
