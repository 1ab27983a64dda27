#include "platform/analytics/analytics.h"

#include <cmath>
#include <cstdlib>

#include "platform/analytics/analytics_log.h"
#include "platform/core/engine.h"
#include "platform/storage/json_text.h"
#include "platform/support/log.h"

namespace isle {
namespace {
// One event's line, its members in the order they are added: written here rather than
// through the library's ordered tree, which the browser would download for these lines alone.
class EventLine {
public:
    EventLine(const Engine& engine, const char* service, const char* name) {
        // Milliseconds are plenty, and keep the lines short.
        const double clock = std::round(engine.Clock() * 1000);
        text_ = "{\"clock\":";
        // Whole milliseconds fit a long long for millions of years of play; past that (or for
        // a clock that is no number) it is null, as the library wrote what is not finite.
        if (std::abs(clock) < 9e18)
            AppendThousandths(text_, static_cast<long long>(clock));
        else
            text_ += "null";
        Add("service", service);
        Add("event", name);
    }
    EventLine& Add(const char* key, std::string_view value) {
        Key(key);
        AppendJsonString(text_, value);
        return *this;
    }
    // Without it a literal would take the bool overload.
    EventLine& Add(const char* key, const char* value) { return Add(key, std::string_view(value)); }
    EventLine& Add(const char* key, int value) {
        Key(key);
        AppendInt(text_, value);
        return *this;
    }
    EventLine& Add(const char* key, bool value) {
        Key(key);
        text_ += value ? "true" : "false";
        return *this;
    }
    std::string Text() const { return text_ + '}'; }

private:
    void Key(const char* key) {
        text_ += ",\"";
        text_ += key;
        text_ += "\":";
    }
    std::string text_;
};
} // namespace

std::string LevelIdentifier(int level) {
    std::string digits;
    AppendInt(digits, std::llabs(static_cast<long long>(level)));
    std::string text = level < 0 ? "-" : "";
    if (digits.size() < 4) text.append(4 - digits.size(), '0'); // at least four digits
    return text + digits;
}

PublisherAnalytics* PublisherAnalytics::Find(const Engine& engine) {
    return engine.FindSystem<PublisherAnalytics>();
}

void PublisherAnalytics::LevelStart(const LevelStartEvent& event) {
    EventLine line(engine_, "publisher", "levelStart");
    line.Add("level", event.level).Add("fpsMeasuring", event.fpsMeasuring).Add("skin", event.skin);
    log_.Append(line.Add("gameType", event.gameType).Text());
}

void PublisherAnalytics::LevelFinished(const LevelFinishedEvent& event) {
    EventLine line(engine_, "publisher", "levelFinished");
    line.Add("level", event.level)
        .Add("result", event.result)
        .Add("reason", event.reason)
        .Add("enemy", event.enemy);
    log_.Append(line.Add("gameType", event.gameType).Text());
}

void PublisherAnalytics::Upgrade(const UpgradeEvent& event) {
    EventLine line(engine_, "publisher", "upgrade");
    line.Add("contentId", event.contentId).Add("level", event.level).Add("condition", event.condition);
    log_.Append(line.Text());
}

AnalyticsPackage* AnalyticsPackage::Find(const Engine& engine) {
    return engine.FindSystem<AnalyticsPackage>();
}

void AnalyticsPackage::Initialize() {
    initialized_ = true;
}

void AnalyticsPackage::Progression(ProgressionStatus status, const std::string& level) {
    const char* statusName = status == ProgressionStatus::Start ? "start" : "complete";
    if (!initialized_) {
        Log(std::string("analytics: progression ") + statusName + " " + level +
            " dropped, the package is not initialised");
        return;
    }
    EventLine line(engine_, "package", "progression");
    log_.Append(line.Add("status", statusName).Add("level", level).Text());
}
} // namespace isle
