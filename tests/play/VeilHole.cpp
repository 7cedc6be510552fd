#include "play/VeilHole.h"

#include "drive/ScreenQuery.h"
#include "engine/canvas/RectTransform.h"
#include "engine/platform/Screen.h"
#include "tutorial/ui/TutorialSteps.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

namespace ember::test {
namespace {

// Half the width of the hole's soft rim, a share of the screen's height, as the veil's shader draws it: from the
// radius less it to the radius more it, the veil fades in. What lies in the rim glows a little; what lies closer is
// lit.
constexpr float SoftRim = 0.012f;

// How far from a point the nearest and the farthest points of a rectangle are.
float Nearest(const Rect& rect, Vec2 point) {
    return glm::distance(glm::clamp(point, rect.Min(), rect.Max()), point);
}

float Farthest(const Rect& rect, Vec2 point) {
    const Vec2 far = glm::max(glm::abs(rect.Min() - point), glm::abs(rect.Max() - point));
    return glm::length(far);
}

bool Within(std::string_view path, std::string_view ancestor) {
    return path.size() >= ancestor.size() && path.starts_with(ancestor) &&
           (path.size() == ancestor.size() || path[ancestor.size()] == '/');
}

} // namespace

void ExpectHoleFramesOnly(const drive::Driver& driver, std::string_view step, std::string_view target) {
    SCOPED_TRACE(step);
    const std::vector<Handle<SceneObject>> steps = drive::FindActive(step);
    ASSERT_FALSE(steps.empty()) << step << " is not shown";
    const Handle<tutorial::TutorStepMaskedBase> veil = steps.front()->GetComponent<tutorial::TutorStepMaskedBase>();
    ASSERT_TRUE(veil) << step << " is no masked step";
    const std::vector<Handle<SceneObject>> targets = drive::FindActive(target);
    ASSERT_FALSE(targets.empty()) << target << " is not shown";
    const std::optional<Rect> framed = drive::VisibleRect(*targets.front());
    ASSERT_TRUE(framed) << target << " is not in sight";

    const Vec2 screen = GetScreen().Size();
    const Vec2 middle = veil->Center() * screen;
    const float radius = veil->Radius() * screen.y;
    EXPECT_LE(Farthest(*framed, middle), radius)
        << target << " is not all inside the hole: it needs a radius of " << Farthest(*framed, middle) / screen.y;

    // Whatever stands about the target, but not what lies behind it all (a sheet's panel, a screen's veil), nor the
    // tutorial's own words.
    const std::string targetPath = targets.front()->Path();
    const std::string window = steps.front()->Parent() ? steps.front()->Parent()->Path() : steps.front()->Path();
    std::istringstream lines(driver.Dump());
    for (std::string kind, path, corner, size, rest;
         lines >> kind >> path >> corner >> size && std::getline(lines, rest);) {
        if (Within(path, targetPath) || Within(targetPath, path) || Within(path, window))
            continue;
        Rect rect;
        if (std::sscanf(corner.c_str(), "%f,%f", &rect.x, &rect.y) != 2 ||
            std::sscanf(size.c_str(), "%fx%f", &rect.width, &rect.height) != 2)
            continue;
        rect.y = screen.y - rect.y - rect.height;
        // A control is its own frame, without the caption that may hang beside it: that is a label of its own.
        if (kind == "control")
            if (const std::vector<Handle<SceneObject>> found = drive::FindActive(path); !found.empty())
                if (const Handle<RectTransform> frame = found.front()->GetComponent<RectTransform>())
                    rect = rect.Intersection(frame->ScreenRect());
        if (rect.Contains(middle))
            continue;
        const float gap = Nearest(rect, middle);
        EXPECT_GT(gap, radius - SoftRim * screen.y)
            << kind << " " << path << " is lit by the hole over " << target << ": it stands " << gap / screen.y
            << " of the screen's height from its middle";
    }
}

} // namespace ember::test
