#pragma once

namespace isle::content {
// The game's version, one number for the whole project (set where the build is configured).
const char* GameVersion();
} // namespace isle::content
