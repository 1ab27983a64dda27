#pragma once
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>

#include "tests/support/temp_folder.h"

namespace isle::testing {
// The real executable, headless in test mode on the temporary folder's data, with `args`
// added; its exit status goes to `status` and its state dump comes back (discarded JSON
// when it wrote none).
inline nlohmann::json RunTestModeGame(const TempFolder& temp, const std::string& args, int* status) {
    const std::string dump = temp / "state.json";
    std::remove(dump.c_str());
    const std::string cmd = std::string(ISLE_EXE) + " --headless --test-mode --data-dir '" + (temp / "data") +
                            "' --dump-state '" + dump + "' " + args + " >/dev/null 2>&1";
    const int raw = std::system(cmd.c_str());
    *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return nlohmann::json::parse(ReadBytes(dump), nullptr, false);
}
} // namespace isle::testing
