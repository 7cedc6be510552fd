#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace ember::inline engine {
class Camera;
}

namespace ember::battle {

class BattleCore;

// Frames the fight from the field's authored angle: the slots and the enemies while heroes are placed, the fighters
// still standing once the fight is on. Sits on the object above the field's camera, which it moves over the ground and
// along which it pulls the camera in or out, never farther than the camera was authored. While heroes are placed the
// camera stands still, since every tap and drag on the field is read through it.
class FieldCamera final : public Component {
public:
    void Initialize(BattleCore& core);

private:
    void OnLateUpdate() override;
    // What must be in the picture, feet and the space over the heads alike.
    std::vector<Vec3> Subjects() const;
    // The share of the picture that the subjects may take: of its width, and what the battle's panels leave free
    // of its height at the top and the bottom.
    struct Share {
        float width = 0.84f;
        float top = 0.12f;
        float bottom = 0.1f;
        DESCRIBE(Share, void, width, top, bottom);
    };

    // Where the object above the camera goes and how far the camera stands behind it, for the subjects to fit.
    std::pair<Vec3, float> Fit(const std::vector<Vec3>& subjects, const Share& share) const;

    Handle<Camera> _camera;
    float _nearest = 16;
    // Over a fighter's feet: its head, its bar and the numbers that rise over it.
    float _height = 3.4f;
    // Beside it: its bar and the numbers that pop to either side.
    float _aside = 1.2f;
    // While heroes are placed, their panel covers the bottom: in Russian its line of help takes two lines.
    Share _placing{.width = 0.84f, .top = 0.12f, .bottom = 0.32f};
    Share _fighting{.width = 0.84f, .top = 0.18f, .bottom = 0.14f};
    // How quickly the camera follows: the rate at which what is left of the way shrinks, in a second.
    float _rate = 2.2f;
    DESCRIBE(FieldCamera, Component, _camera, _nearest, _height, _aside, _placing, _fighting, _rate);

    Handle<BattleCore> _core;
    float _farthest = 0;
    bool _placed = false;
};

} // namespace ember::battle
