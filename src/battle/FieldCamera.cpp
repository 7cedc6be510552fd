#include "battle/FieldCamera.h"

#include "battle/BattleCore.h"
#include "battle/BattleField.h"
#include "battle/CharacterBase.h"
#include "engine/FrameTime.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace ember::battle {

void FieldCamera::Initialize(BattleCore& core) {
    _core = &core;
    _farthest = _camera ? -_camera->Owner().LocalPosition().z : 0;
    _placed = false;
}

std::vector<Vec3> FieldCamera::Subjects() const {
    std::vector<Vec3> feet;
    if (!_core->Heroes.empty() || _core->IsFinished()) {
        for (const Handle<HeroCharacter>& hero : _core->Heroes)
            feet.push_back(hero->Position());
        for (const Handle<EnemyCharacter>& enemy : _core->Enemies)
            feet.push_back(enemy->Position());
    } else if (const Handle<BattleFieldStructure>& field = _core->Field()) {
        // Every corner of the slots' squares, which are tapped, and every place where a creature may stand.
        std::vector<Vec3> subjects;
        for (const auto& slot : field->Slots())
            for (const Vec3& corner : {Vec3(-1, 0, -1), Vec3(-1, 0, 1), Vec3(1, 0, -1), Vec3(1, 0, 1)})
                subjects.push_back(slot->Position() + corner * (slot->SlotSize() / 2));
        for (int index = 0; index < field->EnemyPositionCount(); ++index)
            feet.push_back(field->GetEnemySlotPositionByIndex(index));
        for (const Vec3& foot : feet) {
            subjects.push_back(foot);
            subjects.push_back(foot + Vec3(0, _height, 0));
        }
        return subjects;
    }
    const Vec3 aside = _camera->Owner().Right() * _aside;
    std::vector<Vec3> subjects;
    for (const Vec3& foot : feet) {
        subjects.push_back(foot);
        subjects.push_back(foot + Vec3(0, _height, 0) + aside);
        subjects.push_back(foot + Vec3(0, _height, 0) - aside);
    }
    return subjects;
}

std::pair<Vec3, float> FieldCamera::Fit(const std::vector<Vec3>& subjects, const Share& share) const {
    Vec3 low = subjects.front(), high = subjects.front();
    for (const Vec3& point : subjects) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    Vec3 middle((low.x + high.x) / 2, 0, (low.z + high.z) / 2);
    const SceneObject& eye = _camera->Owner();
    const Vec3 right = eye.Right(), up = eye.Up(), forward = eye.Forward();
    const float tall = std::tan(glm::radians(_camera->FieldOfView()) / 2);
    const float wide = tall * _camera->Aspect() * share.width;
    // The picture's height from -1 at the bottom to 1 at the top, less what the panels cover.
    const float bottom = -1 + 2 * share.bottom, top = 1 - 2 * share.top;
    // Along the ground, the way that a point moves up the picture.
    const Vec3 away = glm::normalize(Vec3(up.x, 0, up.z));
    float distance = _nearest;
    // A point at `offset` from the middle stands at depth distance + offset·forward before the camera, where its
    // height offset must lie within the picture's free band and its side offset within its width: the nearest
    // distance that holds every subject, then the middle moved along the ground to centre them in the band, in turn.
    for (int round = 0; round < 4; ++round) {
        distance = _nearest;
        for (const Vec3& point : subjects) {
            const Vec3 offset = point - middle;
            const float depth = glm::dot(offset, forward), height = glm::dot(offset, up);
            distance = std::max({distance, height / ((height > 0 ? top : bottom) * tall) - depth,
                                 std::abs(glm::dot(offset, right)) / wide - depth});
        }
        distance = std::min(distance, _farthest);
        float lowest = 1, highest = -1;
        for (const Vec3& point : subjects) {
            const Vec3 offset = point - middle;
            const float height = glm::dot(offset, up) / ((distance + glm::dot(offset, forward)) * tall);
            lowest = std::min(lowest, height);
            highest = std::max(highest, height);
        }
        const float off = (top + bottom) / 2 - (lowest + highest) / 2;
        middle -= away * (off * distance * tall / glm::dot(away, up));
    }
    return {middle, distance};
}

void FieldCamera::OnLateUpdate() {
    if (!_core || !_camera)
        return;
    const std::vector<Vec3> subjects = Subjects();
    if (subjects.empty())
        return;
    const bool placing = _core->Heroes.empty() && !_core->IsFinished();
    if (placing && _placed)
        return;
    const auto [middle, distance] = Fit(subjects, placing ? _placing : _fighting);
    SceneObject& eye = _camera->Owner();
    const float share = placing || !_placed ? 1 : 1 - std::exp(-_rate * Time().UnscaledDeltaTime());
    _placed = true;
    Owner().SetPosition(glm::mix(Owner().Position(), middle, share));
    const float now = -eye.LocalPosition().z;
    eye.SetLocalPosition(Vec3(0, 0, -(now + (distance - now) * share)));
}

} // namespace ember::battle
