#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
class UIImage;
class UIText;

// After the collect press the prizes fly from their tiles into the resource display, a few
// icons each, and a "+n" beside the row they land in counts up to what was added. Drawn on
// the win panel's canvas, in its units, with pieces made once in the scene.
class WaveWinPanelFlight : public ComponentOf<WaveWinPanelFlight> {
public:
    // Set in the scene: the flying icons and the count labels, inactive until used.
    std::vector<UIImage*> _pieces;
    std::vector<UIText*> _countLabels;

    static constexpr int kPiecesPerPrize = 3;
    static constexpr float kFlightTime = 0.6f;
    static constexpr float kStagger = 0.08f;
    static constexpr float kCountTime = 0.7f;
    static constexpr float kLabelTime = 1.6f;

    void OnFrame() override;
    void RemapReferences(const CloneMap& map) override;

    // One prize: `count` of `sprite` from `from` to `to`, its label at `labelAt` (canvas
    // units). Prizes past the pieces or labels there are land without a flight.
    void Launch(const std::string& sprite, int count, Vec2 from, Vec2 to, Vec2 labelAt);
    // Pieces or labels still on screen.
    bool Flying() const;

private:
    struct Flight {
        UIImage* piece;
        Vec2 from, to;
        float age;
    };
    struct Count {
        UIText* label;
        int total;
        float age;
    };
    std::vector<Flight> flights_;
    std::vector<Count> counts_;
    size_t nextPiece_ = 0;
    size_t nextLabel_ = 0;
};
} // namespace isle
