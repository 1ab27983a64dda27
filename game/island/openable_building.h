#pragma once

namespace isle {
// A building that a construction site opens and that cells and sites wait for: a
// conversion building, the university, a defense tower or a wall. Each keeps its own
// saved record, loaded on its first frame.
class OpenableBuilding {
public:
    // The saved open flag; false while there is no record yet.
    virtual bool IsOpen() const = 0;
    // False until the building has loaded (or reset) its record on its first frame.
    virtual bool HasRecord() const = 0;
    // Builds it: the building shows itself and saves its open flag.
    virtual void OpenBuilding() = 0;

protected:
    virtual ~OpenableBuilding() = default;
};
} // namespace isle
