/*
 * Hands out increasing stamps from one atomic counter, the first being 1.
 */
#include "platform/render/asset_name.h"

#include <atomic>

namespace isle {
uint64_t NextAssetStamp() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}
} // namespace isle
