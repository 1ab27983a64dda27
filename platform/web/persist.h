#pragma once
#include <string>

namespace isle::web {
// In the browser the data folder lives in memory and is copied to IndexedDB on request.
// Call this after writing saved files: requests in quick succession make one copy, and a
// copy never overlaps another. Natively files are already on disk and this does nothing.
void PersistSaves();
// The same after a record was written: its bytes are also kept at once where the page
// going away cannot lose them, until a copy to IndexedDB has carried them.
void PersistRecord(const std::string& identifier);
} // namespace isle::web
