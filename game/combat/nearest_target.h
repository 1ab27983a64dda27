#pragma once
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace isle {
// The index of the entry nearest to `from` by squared distance, or -1 when none stands.
// Only a strictly nearer entry replaces the best, so the lowest index wins a tie. Entries
// whose copy is gone are passed over.
template <class T> int NearestIndex(const std::vector<Ref<T>>& list, Vec3 from) {
    int best = -1;
    float bestDistance = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const T* entry = list[i].Get();
        if (!entry) continue;
        const Vec3 d = entry->GetTransform().Position() - from;
        const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
        if (best < 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}
} // namespace isle
