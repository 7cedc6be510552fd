// emberline-preview: draws models and templates on a contact sheet, as the city's camera sees them.

#include "app/GameTypes.h"
#include "base/Clock.h"
#include "engine/Engine.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/desktop/GlDevice.h"
#include "engine/desktop/Window.h"
#include "engine/model/Model.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Template.h"

#include <CLI/CLI.hpp>

namespace ember {
namespace {

struct Options {
    std::vector<std::string> keys;
    std::string output = "preview.png";
    std::string contentFolder = "content";
    std::vector<std::string> hidden;
    std::vector<std::string> shown;
    int cell = 400;
    // With 0, Run derives the number from the count of subjects.
    int columns = 0;
    float turn = 0;
    float pitch = 50;
    // Units across the whole cell. With 0, the camera is fitted to each subject, and sizes cannot
    // be compared between cells.
    float span = 0;
    float seconds = 0;
    bool night = false;
};

constexpr float CameraYaw = 135;
// The projection is orthographic, so this does not change how large a subject looks. It only has
// to leave room for the subject within the clip range.
constexpr float CameraDistance = 300;
constexpr Color Backdrop{0.74f, 0.79f, 0.86f, 1};

// Replaces a folder by the keys inside it. A name that is itself an asset stays as it is, even if
// there is a folder of that name too. A name that is neither is also kept, so that loading it
// fails later and is reported as one failed subject.
std::vector<std::string> ExpandFolders(const std::vector<std::string>& names) {
    std::vector<std::string> keys;
    for (const std::string& name : names) {
        const std::vector<std::string> inside = Assets().Keys(name.ends_with('/') ? name : name + "/");
        if (Assets().Contains(name) || inside.empty())
            keys.push_back(name);
        else
            std::copy_if(inside.begin(), inside.end(), back_inserter(keys),
                         [](auto& key) { return key != PaletteKey; });
    }
    return keys;
}

Handle<SceneObject> Place(const std::string& key, const Options& options) {
    // Loaded before the turntable exists, so a key that cannot be loaded leaves no object behind
    // for the next cell.
    Asset& asset = Assets().Load(key);
    // The turn goes on a parent of its own, which leaves the subject's own transform alone.
    const Handle<SceneObject> turntable = SceneObject::Create("Turntable");
    turntable->SetLocalRotation(FromEuler({0, options.turn, 0}));
    if (const auto* model = dynamic_cast<Model*>(&asset))
        model->BuildOn(*turntable);
    else
        Assets().Load<Template>(key).Instantiate(turntable);

    // Hiding comes first, so a path in both lists ends up shown. The same lists go to every
    // subject, and a path that one of them lacks is passed over.
    for (const auto& [paths, active] : {std::pair(&options.hidden, false), std::pair(&options.shown, true)}) {
        for (const std::string& path : *paths) {
            if (const Handle<SceneObject> node = turntable->FindBelow(path))
                node->SetActive(active);
        }
    }
    return turntable;
}

// The box of the subject's mesh vertices along the axes of `view`; the identity gives its size in
// the world. Going through the vertices gives a closer fit than turning finished boxes would.
// Other kinds of renderer are not measured.
Bounds Measure(const SceneObject& subject, const Mat4& view) {
    std::optional<Bounds> bounds;
    for (const Handle<MeshRenderer>& renderer : subject.GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->GetMesh())
            continue;
        const Mat4 matrix = view * renderer->Owner().LocalToWorld();
        for (const Vec3& position : renderer->GetMesh()->Data().positions) {
            const Vec3 point = TransformPoint(matrix, position);
            // The first vertex starts the box. Starting from an empty box at the origin would
            // stretch it there for subjects that stand elsewhere.
            bounds = bounds.value_or(Bounds{point, Vec3(0)});
            bounds->Encapsulate(point);
        }
    }
    // A subject without vertices gets a box of four units, so the camera still has something to
    // frame.
    return bounds.value_or(Bounds{{0, 1, 0}, Vec3(4)});
}

// Lines one unit apart, with the +z half of the middle one marked.
std::shared_ptr<Mesh> MakeGrid() {
    constexpr int Reach = 40;
    MeshData data;
    const auto strip = [&](Vec2 min, Vec2 max, Color color) {
        // Taken before the corners are added, so that the indices below refer to this strip's own
        // four vertices.
        const auto first = static_cast<uint32_t>(data.positions.size());
        for (const Vec2& corner : {min, Vec2(min.x, max.y), max, Vec2(max.x, min.y)}) {
            // The y of the flat corner becomes z. The grid lies a little below zero, so that it
            // does not flicker against faces at ground height.
            data.positions.emplace_back(corner.x, -0.08f, corner.y);
            data.colors.push_back(color);
        }
        data.indices.insert(data.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    };
    // Both ends are included: 81 lines each way.
    for (int line = -Reach; line <= Reach; ++line) {
        strip({line - 0.015f, -Reach}, {line + 0.015f, Reach}, {0.3f, 0.38f, 0.5f, 0.25f});
        strip({-Reach, line - 0.015f}, {Reach, line + 0.015f}, {0.3f, 0.38f, 0.5f, 0.25f});
    }
    strip({-0.025f, 0}, {0.025f, Reach}, {0.2f, 0.45f, 0.9f, 0.7f});
    return std::make_shared<Mesh>("Grid", std::move(data));
}

// A camera, a sun and a floor, in front of which subjects are drawn one at a time.
class Studio {
public:
    // Expects the window and the engine to exist already. The screen is made as large as one cell,
    // so a captured picture fits its place on the sheet.
    explicit Studio(const Options& options) : _options(options) {
        GetScreen().Resize(options.cell, options.cell);
        Rendering().SetDevice(CreateGlDevice());
        Rendering().SetMultisampleCount(4);
        Rendering().Globals().SetFloat("_DayNightWeight", options.night ? 1 : 0);
        if (options.night)
            Rendering().SetAmbientColor({0.27f, 0.34f, 0.5f, 1});

        const Handle<Light> sun = SceneObject::Create("Sun")->AddComponent<Light>();
        sun->Owner().SetLocalRotation(FromEuler({43.8f, -133.8f, 0}));
        sun->SetColor(options.night ? Color{0.55f, 0.68f, 1, 1} : Color{1, 0.86f, 0.6f, 1});
        sun->SetIntensity(options.night ? 0.22f : 0.52f);

        _camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        _camera->Owner().SetLocalRotation(FromEuler({options.pitch, CameraYaw, 0}));
        _camera->SetMain(true);
        _camera->SetOrthographic(true);
        // Frame puts the middle of the subject 300 units away, which is about halfway between 1
        // and 600. Parts nearly 300 units before or behind it are still drawn.
        _camera->SetClipRange(1, 2 * CameraDistance);
        _camera->SetBackground(options.night ? Backdrop * Color{0.25f, 0.3f, 0.45f, 1} : Backdrop);
    }

    // Places a subject, frames it, lets its time run without drawing, draws a single frame and
    // takes the picture. The framing comes before the time runs, so a subject that moves is seen
    // from where it began.
    Picture Draw(const std::string& key) {
        const Handle<SceneObject> subject = Place(key, _options);
        Frame(*subject);
        Rendering().SetDrawing(false);
        // Time runs in steps of 0.02 and is rounded up: 0.05 seconds takes three steps, at 0, 0.02
        // and 0.04. With 0 there are none.
        for (float waited = 0; waited < _options.seconds; waited += 0.02f)
            Engine::Current().Step(0.02f);
        Rendering().SetDrawing(true);
        // Handed in just before the one frame that is drawn. The step of 0 that follows draws
        // without moving time on.
        Rendering().Submit({_grid, Material::Load("Materials/Unlit")});
        Engine::Current().Step(0);

        const RenderStatistics& drawn = Rendering().Statistics();
        const Vec3 size = Measure(*subject, Mat4(1)).size;
        fmt::print("{:<44} {:>6} triangles {:>3} draws   {:.1f} x {:.1f} x {:.1f}\n", key,
                   drawn.triangles - _grid->TriangleCount(), drawn.drawCalls - 1, size.x, size.y, size.z);
        // Goes at once, or the next subject would be drawn together with this one. Its frame has
        // been drawn by now, and Capture only has to fetch it.
        subject->DestroyNow();
        return Rendering().Capture();
    }

private:
    void Frame(const SceneObject& subject) {
        SceneObject& eye = _camera->Owner();
        // With the eye at the origin, the view matrix only rotates. The centre measured with it
        // can then be turned back into the world by the eye's rotation, and the eye steps back
        // from there.
        eye.SetPosition(Vec3(0));
        const Bounds seen = Measure(subject, _camera->ViewMatrix());
        eye.SetPosition(eye.Rotation() * seen.center - eye.Forward() * CameraDistance);
        // The size is half of what the cell shows. A subject 10 wide and 6 high gets 5.6, so 11.2
        // units are seen and 0.6 stay free at either side. The 0.1 keeps the size above zero for a
        // subject with no extent.
        _camera->SetOrthographicSize(_options.span > 0 ? _options.span / 2
                                                       : 0.56f * std::max({seen.size.x, seen.size.y, 0.1f}));
    }

    // Kept by reference, so the options have to outlive the studio.
    const Options& _options;
    Handle<Camera> _camera;
    std::shared_ptr<Mesh> _grid = MakeGrid();
};

// Leaves the cell's outermost pixels out, as a frame.
void Paste(const Picture& cell, int left, int bottom, Picture& sheet) {
    // A cell of 400 gives 398 by 398 pixels, and two cells side by side have a line two pixels
    // wide in the sheet's colour between them.
    for (int y = 1; y < cell.height - 1; ++y)
        std::copy_n(&cell.At(1, y), cell.width - 2, &sheet.At(left + 1, bottom + y));
}

int Run(const Options& options) {
    app::RegisterGameTypes();
    // The order matters: the studio creates its GL device on this window's context and reaches the
    // renderer through the engine. They are destroyed in the opposite order.
    const Window window({.title = "Preview", .width = options.cell, .height = options.cell, .offscreen = true});
    const ManualClock clock;
    Engine engine({.contentFolders = {options.contentFolder}, .clock = &clock});
    Studio studio(options);

    const std::vector<std::string> keys = ExpandFolders(options.keys);
    const int count = static_cast<int>(keys.size());
    // Five subjects have a root of about 2.24, which gives three columns and, by (5 + 2) / 3, two
    // rows.
    const int columns = options.columns > 0 ? options.columns : static_cast<int>(std::ceil(std::sqrt(count)));
    const int rows = (count + columns - 1) / columns;
    Picture sheet(columns * options.cell, rows * options.cell);
    std::fill(sheet.pixels.begin(), sheet.pixels.end(), Picture::Pixel{30, 42, 58, 255});

    int failures = 0;
    for (int i = 0; i < count; ++i) {
        // A subject that fails leaves its cell in the background colour and the others go on. The
        // sheet is still saved, and the exit code tells of the failure.
        try {
            // Rows are counted from the bottom of the picture, so the first has to go to the top.
            // With three columns and two rows, subject 0 lands at a height of one cell and subject
            // 3 at 0.
            Paste(studio.Draw(keys[i]), i % columns * options.cell, (rows - 1 - i / columns) * options.cell, sheet);
        } catch (const Error& error) {
            fmt::print(stderr, "{}\n", error.what());
            ++failures;
        }
    }
    SavePng(sheet, options.output);
    return failures == 0 ? 0 : 1;
}

} // namespace
} // namespace ember

int main(int argc, char** argv) {
    ember::Options options;
    CLI::App app("Draws models and templates on a contact sheet, in reading order. The grid is one unit, and its blue "
                 "line points to +z.");
    // Has to come before the options, since it applies only to those added after it. It puts their
    // default values into the help.
    app.option_defaults()->always_capture_default();
    app.add_option("keys", options.keys, "Asset keys or folders, such as Models/Samples/Hut")->required();
    app.add_option("-o,--output", options.output, "The PNG to write");
    app.add_option("--content-dir", options.contentFolder, "The content folder");
    app.add_option("--cell", options.cell, "Pixels for each subject")->check(CLI::Range(32, 2048));
    app.add_option("--columns", options.columns, "Cells in a row; 0 makes the sheet square")->check(CLI::Range(0, 32));
    app.add_option("--turn", options.turn, "Degrees to turn the subjects by");
    app.add_option("--pitch", options.pitch, "Degrees that the camera looks down by");
    app.add_option("--span", options.span, "Units across a cell, to compare sizes; 0 fits each subject");
    app.add_option("--seconds", options.seconds, "Time to run first, for particles and animations");
    // Takes one value, split at commas. Without the limit, the option would also swallow the asset
    // keys that follow it.
    app.add_option("--hide", options.hidden, "Nodes to deactivate")->delimiter(',')->allow_extra_args(false);
    app.add_option("--show", options.shown, "Nodes to activate")->delimiter(',')->allow_extra_args(false);
    app.add_flag("--night", options.night, "Moonlight, with windows and lamps lit");
    // Returns from main by itself after --help or a wrong argument, so nothing below runs then.
    CLI11_PARSE(app, argc, argv);
    try {
        return ember::Run(options);
    } catch (const std::exception& error) {
        // Reached by errors outside the drawing of a single subject, such as a window that cannot
        // be made.
        fmt::print(stderr, "emberline-preview: {}\n", error.what());
        return 1;
    }
}
