#pragma once

namespace isle {
// Kinds of resources and troops; also the index of every per-kind array (inventory, icons,
// templates of flying pieces). The inventory holds Wood..Iron only.
enum class ResourceType : int {
    Wood = 0,
    Apple = 1,
    Stone = 2,
    Ore = 3,
    Coin = 4,
    Plank = 5,
    Brick = 6,
    Iron = 7,
    Warrior = 8,
    Archer = 9,
};

inline constexpr int kResourceTypeCount = 10;
inline constexpr int Index(ResourceType type) {
    return static_cast<int>(type);
}

// The kind's name as the scene tags and preference keys spell it.
inline constexpr const char* ResourceTypeName(ResourceType type) {
    constexpr const char* kNames[kResourceTypeCount] = {"Wood",  "Apple", "Stone", "Ore",     "Coin",
                                                        "Plank", "Brick", "Iron",  "Warrior", "Archer"};
    const int i = Index(type);
    return i >= 0 && i < kResourceTypeCount ? kNames[i] : "";
}
} // namespace isle
