#pragma once

namespace isle {
// What the player character tells the owner of a zone it walks into or out of. Island
// cells, construction sites, conversion buildings and the university derive from the one
// that fits them; the character finds the nearest owner of the right kind on the zone's
// object or its parents, by the zone's tag. A zone with no such owner does nothing.

// "IslandProccessZone": a closed island cell taking resources.
class IslandZoneOwner {
public:
    virtual void StartGettingResourcesFromPlayer() = 0;
    virtual void StopGettingResourcesFromPlayer() = 0;

protected:
    virtual ~IslandZoneOwner() = default;
};

// "BuildProccessZone": a construction site taking resources.
class BuildZoneOwner {
public:
    virtual void StartGettingResourcesFromPlayer() = 0;
    virtual void StopGettingResourcesFromPlayer() = 0;

protected:
    virtual ~BuildZoneOwner() = default;
};

// "BuildInteractionZone": a conversion building's deploy buttons.
class BuildInteractionZoneOwner {
public:
    virtual void CheckToShowDeployButtons() = 0;
    virtual void HideDeployButtons() = 0;

protected:
    virtual ~BuildInteractionZoneOwner() = default;
};

// "UniversityInteractionZone": the university's upgrade menu.
class UniversityZoneOwner {
public:
    virtual void ShowUpgradeMenu() = 0;
    virtual void HideUpgradeMenu() = 0;

protected:
    virtual ~UniversityZoneOwner() = default;
};
} // namespace isle
