#pragma once

namespace isle::web {
// In the browser the data folder lives in memory and is copied to IndexedDB on request.
// Call this after writing saved files: requests in quick succession make one copy, and a
// copy never overlaps another. Natively files are already on disk and this does nothing.
void PersistSaves();
} // namespace isle::web
