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
// radius less it to the radius more it past the hole's box, the veil fades in. What lies in the rim glows a little;
// what lies closer is lit.
constexpr float SoftRim = 0.012f;

// The hole is a box grown by a radius: how far past the box a rectangle's nearest and farthest points lie.
float Nearest(const Rect& rect, const Rect& box) {
    const Vec2 gap = glm::max(glm::max(box.Min() - rect.Max(), rect.Min() - box.Max()), Vec2(0));
    return glm::length(gap);
}

float Farthest(const Rect& rect, const Rect& box) {
    const Vec2 reach = glm::max(glm::max(box.Min() - rect.Min(), rect.Max() - box.Max()), Vec2(0));
    return glm::length(reach);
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
    const Vec2 extent = veil->Extent() * screen.y;
    const Rect box = Rect::FromCorners(middle - extent, middle + extent);
    const float radius = veil->Radius() * screen.y;
    EXPECT_LE(Farthest(*framed, box), radius)
        << target << " is not all inside the hole: it reaches " << Farthest(*framed, box) / screen.y
        << " of the screen's height past its box";

    // What the window of the target's screen hides: drawn before it, within it.
    std::optional<std::pair<size_t, Rect>> window;
    for (Handle<SceneObject> at = targets.front()->Parent(); at && !window; at = at->Parent())
        if (at->Name() == "Window")
            if (const auto drawn = drive::DrawnAt(at->Path()))
                window.emplace(drawn->first, RectTransform::Of(*at).ScreenRect());
    const auto hidden = [&](std::string_view path, const Rect& rect) {
        if (!window)
            return false;
        const auto drawn = drive::DrawnAt(path);
        return drawn && drawn->second < window->first && window->second.Intersection(rect) == rect;
    };

    // Whatever stands about the target, but not what lies behind it all (a sheet's panel, a screen's veil), nor the
    // tutorial's own words.
    const std::string targetPath = targets.front()->Path();
    const std::string words = steps.front()->Parent() ? steps.front()->Parent()->Path() : steps.front()->Path();
    std::istringstream lines(driver.Dump());
    for (std::string kind, path, corner, size, rest;
         lines >> kind >> path >> corner >> size && std::getline(lines, rest);) {
        if (Within(path, targetPath) || Within(targetPath, path) || Within(path, words))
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
        if (rect.Contains(middle) || hidden(path, rect))
            continue;
        const float gap = Nearest(rect, box);
        EXPECT_GT(gap, radius - SoftRim * screen.y)
            << kind << " " << path << " is lit by the hole over " << target << ": it stands " << gap / screen.y
            << " of the screen's height from its middle";
    }
}

} // namespace ember::test
