#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/storage/file_store.h"
#include "platform/storage/preferences.h"

namespace isle {
// The per-user data folder: the save store's record files and the preferences file.
// Until Open is called (tests, tools) everything lives in memory.
//
// Components that keep a record in memory register how to write it. SaveAll writes them
// all, and retries what failed before: the hosts call it when the game exits, the window
// closes or loses focus, the page is hidden or the app is paused, so a player never loses
// what the game showed. A record written on its own takes the savers' records along in one
// group, so the files on disk always come from one moment (resources handed to a building
// are never found both in the inventory and in the building after a crash).
class Storage {
public:
    Storage() {
        files_.SetCompanions([this] { RunSavers(); });
        // Settings and the guide's step: no record is made from them.
        files_.SetStandsAlone(Preferences::kFileName);
    }
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    // Points both stores at the folder (created at the first write) and reads the
    // preferences kept there. An empty folder keeps everything in memory.
    void Open(std::string folder) {
        files_.SetFolder(std::move(folder));
        prefs_.Reload();
    }
    const std::string& Folder() const { return files_.Folder(); }

    FileStore& Files() { return files_; }
    Preferences& Prefs() { return prefs_; }

    // One saver per owner; a second one for the same owner replaces the first.
    void AddSaver(const void* owner, std::function<void()> save) {
        RemoveSaver(owner);
        savers_.emplace_back(owner, std::move(save));
    }
    void RemoveSaver(const void* owner) {
        std::erase_if(savers_, [owner](const auto& s) { return s.first == owner; });
    }
    // Every saver in the order they were added, then every write that failed before.
    void SaveAll() {
        {
            FileStore::Group together(files_);
            RunSavers();
            files_.RetryUnsaved();
        }
        ++saveAllCount_;
    }
    // How often SaveAll ran (the browser test sees the page's hide save by it).
    int SaveAllCount() const { return saveAllCount_; }

private:
    void RunSavers() {
        if (saving_) return;
        saving_ = true;
        running_ = savers_; // a saver may add or remove savers; assigned into kept room
        for (const auto& [owner, save] : running_)
            save();
        saving_ = false;
    }

    FileStore files_;
    Preferences prefs_{files_};
    std::vector<std::pair<const void*, std::function<void()>>> savers_;
    std::vector<std::pair<const void*, std::function<void()>>> running_;
    bool saving_ = false;
    int saveAllCount_ = 0;
};
} // namespace isle
