// Fuzz target: any bytes as the preferences file. Loading never crashes, and the keys that
// load come back the same after they are written and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/storage/file_store.h"
#include "platform/storage/preferences.h"
#include "platform/support/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    isle::SetLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace isle;
    FileStore files;
    files.Write(Preferences::kFileName, std::string_view(reinterpret_cast<const char*>(data), size));
    Preferences prefs(files);
    prefs.Reload();
    for (const auto& [key, value] : prefs.All())
        if (!prefs.HasKey(key) || prefs.GetInt(key) != value) std::abort();
    prefs.SetInts({{"Wood", prefs.GetInt("Wood")}});
    Preferences again(files);
    again.Reload();
    if (again.All() != prefs.All()) std::abort(); // same keys, values and order
    return 0;
}
