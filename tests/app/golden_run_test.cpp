#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/temp_folder.h"

// Three minutes of the building bot on the real island from a fresh data folder, with a fixed
// seed: the digest of its state dump catches any change to what the game does, the way the
// engine's golden hash catches engine drift. A change that is meant to alter play moves it:
// refresh the digest with scripts/golden-digest (or ISLE_UPDATE_GOLDEN=1 on this test) and
// say so in the commit.
namespace isle {
namespace {
using testing::ReadBytes;
using testing::TempFolder;

const std::string kDigestFile = std::string(ISLE_SOURCE_DIR) + "/tests/app/golden_run.digest";

std::string Digest(const std::string& text) {
    uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

TEST(GoldenRun, AFixedSeedBotRunOnTheIslandKeepsItsDigest) {
    TempFolder temp;
    const std::string dump = temp / "s.json";
    const std::string cmd = std::string(ISLE_EXE) + " --headless --bot --seed 7 --seconds 180 --data-dir '" +
                            (temp / "data") + "' --dump-state '" + dump + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // Parsed and written again: members in one order whatever the dump's own order is.
    nlohmann::json parsed = nlohmann::json::parse(ReadBytes(dump));
    // What the screen shows moves with every change of look; the digest is about play.
    parsed.erase("ui");
    const std::string state = parsed.dump(1);
    const std::string digest = Digest(state);

    if (std::getenv("ISLE_UPDATE_GOLDEN")) {
        std::ofstream(kDigestFile, std::ios::trunc) << digest << '\n';
        std::printf("golden run digest: %s (written to %s)\n", digest.c_str(), kDigestFile.c_str());
        return;
    }
    std::string golden = ReadBytes(kDigestFile);
    while (!golden.empty() && (golden.back() == '\n' || golden.back() == ' '))
        golden.pop_back();
    if (digest != golden) {
        const std::string kept = std::string(ISLE_SOURCE_DIR) + "/build/golden_run_state.json";
        std::ofstream(kept, std::ios::trunc) << state << '\n';
        ADD_FAILURE() << "the bot run played differently: digest " << digest << ", golden " << golden
                      << ".\nIts state is in " << kept
                      << "; if the change is meant, run scripts/golden-digest to refresh the digest.";
    }
}
} // namespace
} // namespace isle
