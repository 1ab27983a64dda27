#pragma once
#include <string>

namespace isle {
// Makes a folder and every missing folder above it: 0 once it is there, else the error
// number of the step that failed (EEXIST when a plain file holds its place or a parent's).
int MakeFolders(const std::string& path);
} // namespace isle
