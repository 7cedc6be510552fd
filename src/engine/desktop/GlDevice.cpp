/*
 * Carries out the renderer's clears, draws and copies with OpenGL ES 3. The GL copies of textures,
 * targets, meshes and programs are made on first use and dropped in Present once their originals
 * are gone. SetTarget chooses where Clear and Draw go; a draw sets its uniforms, then the
 * framebuffer and the state, then issues its triangles. `_target`, `_colorOnly` and `_state`
 * mirror what GL has bound, so changes must pass through the methods that keep them in step. The
 * screen last presented may be drawn straight into the window's framebuffer 0 until a shader
 * samples it.
 */
#include "engine/desktop/GlDevice.h"

#include "base/Log.h"
#include "engine/desktop/GlResources.h"
#include "engine/render/Shader.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

namespace ember::inline engine {
namespace {

// The device's copies of one kind of original, found by the original's address.
template <class Original, class Copy>
class Copies {
public:
    // A new original can be allocated at the address of a dead one. The expired owner gives that
    // away, and the entry is replaced so that the newcomer does not inherit the old copy. The weak
    // pointer keeps no original alive.
    Copy& Of(const std::shared_ptr<const Original>& original) {
        auto found = _entries.find(original.get());
        if (found != _entries.end() && !found->second.owner.expired())
            return found->second.value;
        _entries.erase(original.get());
        Entry& entry = _entries[original.get()];
        entry.owner = original;
        return entry.value;
    }

    void DropOrphans() {
        std::erase_if(_entries, [](const auto& entry) { return entry.second.owner.expired(); });
    }

private:
    struct Entry {
        std::weak_ptr<const Original> owner;
        Copy value;
    };
    std::unordered_map<const Original*, Entry> _entries;
};

void Switch(GLenum capability, bool on) {
    on ? glEnable(capability) : glDisable(capability);
}

GLenum ToGl(CompareFunction function) {
    // GL numbers its comparisons in a row from GL_NEVER: never, less, equal, less or equal,
    // greater, not equal, greater or equal, always. CompareFunction has to keep that order.
    return GL_NEVER + (static_cast<GLenum>(function) - static_cast<GLenum>(CompareFunction::Never));
}

GLenum ToGl(StencilOperation operation) {
    // Indexed by the enum's value, so the order here has to follow that of StencilOperation.
    constexpr GLenum Operations[] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                                     GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
    return Operations[static_cast<int>(operation)];
}

void Apply(BlendMode mode) {
    Switch(GL_BLEND, mode != BlendMode::Off);
    glBlendEquation(mode == BlendMode::Maximum ? GL_MAX
                    : mode == BlendMode::Shade ? GL_FUNC_REVERSE_SUBTRACT
                                               : GL_FUNC_ADD);
    switch (mode) {
    case BlendMode::Alpha:
        // Alpha is added unscaled so that coverage builds up: 0.5 drawn over 0.5 gives 0.5 + 0.5 *
        // 0.5 = 0.75. With the colour's factors it would stay at 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Premultiplied: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
    case BlendMode::Additive: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE); break;
    case BlendMode::Multiply: glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE); break;
    // With the reversed subtraction, the colour becomes the target's less the source's times the
    // target's alpha: 0.8 - 0.5 * 0.4 = 0.6. The alpha left behind is zero, so a second such draw
    // there takes nothing away.
    case BlendMode::Shade: glBlendFuncSeparate(GL_DST_ALPHA, GL_ONE, GL_ZERO, GL_ZERO); break;
    case BlendMode::Off:
    case BlendMode::Maximum: break;
    }
}

void Apply(const StencilState& stencil) {
    Switch(GL_STENCIL_TEST, stencil.enabled);
    glStencilFunc(ToGl(stencil.compare), stencil.reference, stencil.readMask);
    glStencilMask(stencil.writeMask);
    glStencilOpSeparate(GL_FRONT, ToGl(stencil.front.fail), ToGl(stencil.front.depthFail), ToGl(stencil.front.pass));
    glStencilOpSeparate(GL_BACK, ToGl(stencil.back.fail), ToGl(stencil.back.depthFail), ToGl(stencil.back.pass));
}

void Apply(const RenderState& state) {
    Apply(state.blend);
    Apply(state.stencil);
    Switch(GL_CULL_FACE, state.cull != CullMode::Off);
    glCullFace(state.cull == CullMode::Front ? GL_FRONT : GL_BACK);
    // GL writes depth only while the depth test is on, so a draw that writes depth and compares
    // with Always still needs it enabled.
    Switch(GL_DEPTH_TEST, state.depthWrite || state.depthTest != CompareFunction::Always);
    glDepthFunc(ToGl(state.depthTest));
    glDepthMask(state.depthWrite);
    Switch(GL_POLYGON_OFFSET_FILL, state.depthOffset != 0);
    glPolygonOffset(state.depthOffset, state.depthOffset);
    glColorMask(state.colorWrite, state.colorWrite, state.colorWrite, state.colorWrite);
}

void ApplyScissor(const std::optional<Rect>& pixels) {
    Switch(GL_SCISSOR_TEST, pixels.has_value());
    if (!pixels)
        return;
    // Edges are rounded rather than sizes, so neighbouring rectangles meet without a gap: 10.4 to
    // 20.6 becomes 10 to 21. The limits keep the conversion to an integer in range, and NaN ends
    // up as 0.
    const auto whole = [](float value) {
        return static_cast<GLint>(std::lround(std::fmin(std::fmax(value, 0), 1e6f)));
    };
    const GLint left = whole(pixels->Min().x);
    const GLint bottom = whole(pixels->Min().y);
    glScissor(left, bottom, std::max(whole(pixels->Max().x) - left, 0), std::max(whole(pixels->Max().y) - bottom, 0));
}

template <class T>
T ValueOr(const ShaderValue* value, const T& otherwise) {
    const T* held = std::get_if<T>(value);
    return held ? *held : otherwise;
}

std::string GlText(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// The window's own buffers hold depth and stencil as a screen's picture does.
bool WindowHasDepthAndStencil() {
    GLint depth = 0;
    GLint stencil = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depth);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencil);
    return depth >= 24 && stencil >= 8;
}

// Whether the window that GL draws in has the size of the picture.
bool WindowFits(const RenderTexture& picture) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    int width = 0;
    int height = 0;
    if (window)
        SDL_GL_GetDrawableSize(window, &width, &height);
    return width == picture.Width() && height == picture.Height();
}

class GlDevice final : public GraphicsDevice {
public:
    // Needs a current GL context, since it queries the window's framebuffer. Dithering is on by
    // default in GL and would alter the colours written.
    GlDevice() : _windowHasDepthAndStencil(WindowHasDepthAndStencil()) { glDisable(GL_DITHER); }

    std::string Name() const override { return GlText(GL_RENDERER); }
    std::string Version() const override { return GlText(GL_VERSION); }

    // Such a draw goes into a framebuffer that has only the target's colour.
    bool SamplesDepthOfTarget() const override { return true; }

    bool SupportsTarget(TextureFormat format) const override {
        const auto has = [](const char* name) { return GlText(GL_EXTENSIONS).find(name) != std::string::npos; };
        switch (format) {
        case TextureFormat::Rgba8:
        case TextureFormat::R8: return true;
        case TextureFormat::R16: return has("GL_EXT_texture_norm16");
        // ES 3.0 can sample float formats, but draws into them only with this extension.
        case TextureFormat::R16Float:
        case TextureFormat::Rg16Float:
        case TextureFormat::R32Float: return has("GL_EXT_color_buffer_float");
        case TextureFormat::Depth24Stencil8: break;
        }
        return false;
    }

    // Builds the variant of each pass without keywords or skinning. The programs stay cached, so a
    // later draw that uses the same variant does not build it again.
    bool Supports(const std::shared_ptr<const Shader>& shader) override {
        for (int pass = 0; pass < shader->PassCount(); ++pass) {
            if (!ProgramOf(shader, pass, 0, false).IsLinked())
                return false;
        }
        return true;
    }

    bool Create(const std::shared_ptr<RenderTexture>& target) override { return FramebufferOf(target).IsComplete(); }

    void SetTarget(const std::shared_ptr<RenderTexture>& target) override {
        if (target == _target)
            return;
        LeaveTarget();
        if (InWindow(target)) {
            _target = target;
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, target->Width(), target->Height());
            return;
        }
        const GlFramebuffer& framebuffer = FramebufferOf(target);
        if (!framebuffer.IsComplete()) {
            Log::Error("The device cannot draw into a target of {}x{}", target->Width(), target->Height());
            return;
        }
        // Set only once the framebuffer is known to be complete, and before BindTarget, which
        // reads it. After a failure there is no target, and Clear and Draw do nothing until
        // another is set.
        _target = target;
        BindTarget(false);
        glViewport(0, 0, target->Width(), target->Height());
    }

    void Clear(const ClearValues& values) override {
        if (!_target)
            return;
        if (_colorOnly)
            BindTarget(false);
        // glClear obeys the write masks and the scissor, so those left by the last draw must not
        // stay in force.
        SetState({});
        ApplyScissor(values.within);
        if (values.background)
            glClearColor(values.background->r, values.background->g, values.background->b, values.background->a);
        glClearDepthf(values.depth.value_or(1));
        glClearStencil(values.stencil.value_or(0));
        glClear((values.background ? GL_COLOR_BUFFER_BIT : 0) | (values.depth ? GL_DEPTH_BUFFER_BIT : 0) |
                (values.stencil ? GL_STENCIL_BUFFER_BIT : 0));
    }

    void Draw(const DrawCall& call) override {
        const GlProgram& program = ProgramOf(call.program, call.pass, call.keywords, !call.bones.empty());
        if (!_target || !program.IsLinked() || !_meshes.Of(call.geometry).Bind(*call.geometry))
            return;
        program.Use(call.objectToWorld, call.bones);
        bool readsOwnDepth = false;
        // Uniforms come before the framebuffer and the scissor. Binding a texture can take the
        // screen out of the window, which rebinds the target and turns the scissor off; whatever
        // was set up earlier would be lost.
        for (const GlProgram::Uniform& uniform : program.Uniforms()) {
            const std::shared_ptr<const Texture> bound = SetUniform(uniform, call.Find(uniform.id));
            readsOwnDepth |= bound && bound == _target->Depth();
        }
        // Its own depth is no input to such a draw, so the draw can take the depth's place.
        const bool colorOnly = readsOwnDepth && !call.state.stencil.enabled && !call.state.depthWrite &&
                               call.state.depthTest == CompareFunction::Always;
        if (colorOnly != _colorOnly)
            BindTarget(colorOnly);
        SetState(call.state);
        ApplyScissor(call.scissor);
        // This blend reads the target's alpha, so the target is noted, once, for Present to keep
        // it out of the window. The pointers are only compared, and the list is emptied at each
        // Present.
        if (call.state.blend == BlendMode::Shade && std::ranges::find(_alphaRead, _target.get()) == _alphaRead.end())
            _alphaRead.push_back(_target.get());
        // A mirroring transform, such as a scale of (-1, 1, 1), reverses the winding of the
        // triangles. Swapping the front face keeps culling and the two-sided stencil right.
        const bool mirrored = glm::determinant(glm::mat3(call.objectToWorld)) < 0;
        glFrontFace(mirrored ? GL_CCW : GL_CW);
        // With an index buffer bound, the last argument is an offset in bytes: a first index of 6
        // gives 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(call.range.count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(call.range.first * sizeof(std::uint32_t)));
    }

    void Copy(const std::shared_ptr<RenderTexture>& from, const std::shared_ptr<RenderTexture>& to) override {
        Blit(from, InWindow(to) ? 0 : FramebufferOf(to).Resolved(), to->Width(), to->Height());
    }

    Picture ReadPixels(const std::shared_ptr<RenderTexture>& target) override {
        // Resolves the target if it is the current one, so that the pixels read include its latest
        // draws. The caller has to set a target again before drawing.
        LeaveTarget();
        Picture picture(target->Width(), target->Height());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, Framebuffer(target));
        glReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
        return picture;
    }

    // A screen drawn in the window is there already. Any other is copied there, and once presented it is drawn in the
    // window from the next frame on, unless it is multisampled, has a depth or stencil that the window lacks, is not
    // of the window's size, or had its alpha read by a draw in this frame: the window keeps no alpha.
    void Present(const std::shared_ptr<RenderTexture>& screen) override {
        const bool alphaRead = std::ranges::find(_alphaRead, screen.get()) != _alphaRead.end();
        _alphaRead.clear();
        if (InWindow(screen)) {
            LeaveTarget();
            if (!WindowFits(*screen) || alphaRead)
                _window = nullptr;
        } else {
            Blit(screen, 0, screen->Width(), screen->Height());
            const TextureDescription& description = screen->Description();
            // If the same screen gets here again, it was sampled while in the window.
            // `_windowSampled` then stays set and the screen goes on being copied, rather than
            // returning to the window only to be taken out again.
            if (screen != _window) {
                const bool drawable = description.samples <= 1 && !alphaRead &&
                                      (!description.depthStencil || _windowHasDepthAndStencil) && WindowFits(*screen);
                _window = drawable ? screen : nullptr;
                _windowSampled = false;
            }
        }
        _framebuffers.DropOrphans();
        _textures.DropOrphans();
        _meshes.DropOrphans();
        _programs.DropOrphans();
    }

private:
    using Variants = std::map<std::tuple<int, std::uint32_t, bool>, GlProgram>;

    const GlProgram& ProgramOf(const std::shared_ptr<const Shader>& shader, int pass, std::uint32_t keywords,
                               bool skinned) {
        // A variant is built only when its key is new. One that fails to link stays in the map
        // too, so Draw skips it without building it again each time.
        return _programs.Of(shader)
            .try_emplace({pass, keywords, skinned}, *shader, pass, keywords, skinned)
            .first->second;
    }

    GLuint BindTexture(const std::shared_ptr<const Texture>& texture) {
        if (_window && !_windowSampled && (texture == _window || texture == _window->Depth()))
            TakeOutOfWindow();
        // Bound after any move out of the window, since that may itself bind textures to the
        // active unit.
        GlTexture& copy = _textures.Of(texture);
        copy.Bind(*texture);
        return copy.Name();
    }

    const GlFramebuffer& FramebufferOf(const std::shared_ptr<RenderTexture>& target) {
        GlFramebuffer& framebuffer = _framebuffers.Of(target);
        if (!framebuffer.IsMade()) {
            framebuffer.Make(target->Description(), BindTexture(target),
                             target->Depth() ? BindTexture(target->Depth()) : 0);
            // Making a framebuffer may leave another one bound, so the current target's is put
            // back.
            BindTarget(_colorOnly);
        }
        return framebuffer;
    }

    // Comparing with `_window` alone is not enough, because that still names a screen after it was
    // sampled and has moved to its own framebuffer.
    bool InWindow(const std::shared_ptr<RenderTexture>& target) const {
        return target && target == _window && !_windowSampled;
    }

    GLuint Framebuffer(const std::shared_ptr<RenderTexture>& target) {
        return InWindow(target) ? 0 : FramebufferOf(target).Resolved();
    }

    // A shader samples the screen that is drawn in the window: from now on it has a picture of its own, which begins
    // as what the window holds.
    void TakeOutOfWindow() {
        // Set first: making the framebuffer below calls BindTexture for this same screen, which
        // would otherwise come back here without end.
        _windowSampled = true;
        const GLuint own = FramebufferOf(_window).Resolved();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, own);
        ApplyScissor({});
        const int width = _window->Width();
        const int height = _window->Height();
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        if (_window->Depth()) {
            // GL allows depth and stencil to be blitted only with GL_NEAREST.
            glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT,
                              GL_NEAREST);
        }
        BindTarget(false);
    }

    // Binds the target's own framebuffer (the window's for a screen drawn there), or one that has only its colour.
    void BindTarget(bool colorOnly) {
        const GlFramebuffer* framebuffer = _target && !InWindow(_target) ? &_framebuffers.Of(_target) : nullptr;
        // Records what was really bound, not what was asked for: the window's framebuffer, or one
        // without a colour-only variant, leaves it false.
        _colorOnly = colorOnly && framebuffer && framebuffer->ColorOnly();
        glBindFramebuffer(GL_FRAMEBUFFER, !framebuffer ? 0
                                          : _colorOnly ? framebuffer->ColorOnly()
                                                       : framebuffer->ForDrawing());
    }

    void LeaveTarget() {
        // Blits obey the scissor, so it is turned off before the samples are resolved; otherwise
        // only part of the picture might be updated.
        ApplyScissor({});
        if (_target)
            _framebuffers.Of(_target).Resolve(_target->Description());
        _target = nullptr;
        _colorOnly = false;
    }

    // Leaves the current target first, so that a multisampled source is resolved before it is
    // read. Making the source's framebuffer can rebind both the read and the draw side, so `to` is
    // bound after it. No target is set afterwards, and the caller has to choose one before drawing
    // again.
    void Blit(const std::shared_ptr<RenderTexture>& from, GLuint to, int width, int height) {
        LeaveTarget();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, Framebuffer(from));
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
        const bool stretched = from->Width() != width || from->Height() != height;
        glBlitFramebuffer(0, 0, from->Width(), from->Height(), 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          stretched ? GL_LINEAR : GL_NEAREST);
    }

    void SetState(const RenderState& state) {
        // The state is empty at first, so the first call applies everything. Later ones are
        // skipped when nothing differs, which holds only while no other code changes these
        // settings.
        if (_state != state)
            Apply(state);
        _state = state;
    }

    // Gives the texture that it binds, if any.
    std::shared_ptr<const Texture> SetUniform(const GlProgram::Uniform& uniform, const ShaderValue* value) {
        // A vector is taken as it is, a single number fills all four components, and a missing
        // value or one of another type gives zeros. So 0.5 reaches a vec3 uniform as (0.5, 0.5,
        // 0.5).
        const Vec4 vector = ValueOr(value, Vec4(ValueOr(value, 0.f)));
        const auto changes = [&](int floats) { return uniform.Changes({&vector.x, static_cast<size_t>(floats)}); };
        switch (uniform.type) {
        case GL_FLOAT:
            if (changes(1))
                glUniform1f(uniform.location, vector.x);
            break;
        case GL_FLOAT_VEC2:
            if (changes(2))
                glUniform2fv(uniform.location, 1, &vector.x);
            break;
        case GL_FLOAT_VEC3:
            if (changes(3))
                glUniform3fv(uniform.location, 1, &vector.x);
            break;
        case GL_FLOAT_VEC4:
            if (changes(4))
                glUniform4fv(uniform.location, 1, &vector.x);
            break;
        case GL_FLOAT_MAT4: {
            const Mat4 matrix = ValueOr(value, Mat4(1));
            if (uniform.Changes({&matrix[0][0], 16}))
                glUniformMatrix4fv(uniform.location, 1, GL_FALSE, &matrix[0][0]);
            break;
        }
        case GL_SAMPLER_2D: {
            const auto* texture = std::get_if<std::shared_ptr<const Texture>>(value);
            // A missing texture reads as white, which leaves a colour multiplied by it unchanged.
            const std::shared_ptr<const Texture>& bound = texture && *texture ? *texture : Texture::White();
            // The unit is selected first because BindTexture binds to whichever one is active.
            glActiveTexture(GL_TEXTURE0 + uniform.textureUnit);
            BindTexture(bound);
            return bound;
        }
        }
        return nullptr;
    }

    Copies<Texture, GlTexture> _textures;
    Copies<RenderTexture, GlFramebuffer> _framebuffers;
    Copies<Mesh, GlMesh> _meshes;
    Copies<Shader, Variants> _programs;
    std::shared_ptr<RenderTexture> _target;
    bool _colorOnly = false; // whether the framebuffer bound for the target has only its colour
    std::optional<RenderState> _state;
    const bool _windowHasDepthAndStencil;
    std::shared_ptr<RenderTexture> _window; // the screen last presented, drawn in the window unless it was sampled
    bool _windowSampled = false;
    std::vector<const RenderTexture*> _alphaRead; // the targets of this frame whose alpha a draw's blend read
};

} // namespace

std::unique_ptr<GraphicsDevice> CreateGlDevice() {
    return std::make_unique<GlDevice>();
}

} // namespace ember::inline engine
