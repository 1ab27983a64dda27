#pragma once
#include <string>

#include "platform/storage/file_store.h"
#include "platform/storage/preferences.h"

namespace isle {
// The per-user data folder: the save store's record files and the preferences file.
// Until Open is called (tests, tools) everything lives in memory.
class Storage {
public:
    // Points both stores at the folder (created at the first write) and reads the
    // preferences kept there. An empty folder keeps everything in memory.
    void Open(std::string folder) {
        files_.SetFolder(std::move(folder));
        prefs_.Reload();
    }
    const std::string& Folder() const { return files_.Folder(); }

    FileStore& Files() { return files_; }
    Preferences& Prefs() { return prefs_; }

private:
    FileStore files_;
    Preferences prefs_{files_};
};
} // namespace isle
