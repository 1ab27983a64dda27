#include "platform/storage/make_folders.h"

#include <cerrno>
#include <sys/stat.h>

namespace isle {
// By hand rather than through std::filesystem, whose paths and error texts the browser would
// download for this one call.
int MakeFolders(const std::string& path) {
    for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string part = path.substr(0, end);
        if (!part.empty() && ::mkdir(part.c_str(), 0777) != 0) {
            if (errno != EEXIST) return errno;
            struct stat info {};
            if (::stat(part.c_str(), &info) != 0) return errno;
            if (!S_ISDIR(info.st_mode)) return EEXIST;
        }
        if (end == std::string::npos) return 0;
    }
}
} // namespace isle
