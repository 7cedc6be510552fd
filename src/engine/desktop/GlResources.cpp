/*
 * Copies meshes, textures, render targets and shaders into GL objects as they are first needed,
 * and copies meshes and textures again when they change. Both compare a stored revision with the
 * source's, so binding an unchanged one costs little more than the GL bind. Vertex data and
 * programs meet through fixed attribute locations: the upload points them at the buffer, and each
 * program has its input names tied to the same numbers before linking. Everything here works on
 * the current GL context and leaves its last binding in place, so the order of calls matters to
 * the caller too.
 */
#include "engine/desktop/GlResources.h"

#include "base/Log.h"
#include "engine/render/Shader.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ember::inline engine {
namespace {

// The values are GL attribute locations and also index AttributeNames, so the two lists must keep
// the same order. UV channels count up from FirstUv: channel 2 gets location 5 + 2 = 7, which is
// "aUv2".
enum Attribute : GLuint { Position, Normal, VertexColor, BoneWeights, BoneIndices, FirstUv };
constexpr const char* AttributeNames[] = {"aPosition", "aNormal", "aColor", "aBoneWeights", "aBoneIndices",
                                          "aUv0",      "aUv1",    "aUv2",   "aUv3"};

struct PixelLayout {
    GLenum storage;
    GLenum channels;
    GLenum type;
};

PixelLayout LayoutOf(TextureFormat format) {
    constexpr GLenum NormalizedRed16 = 0x822A; // From EXT_texture_norm16.
    switch (format) {
    case TextureFormat::R8: return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
    case TextureFormat::R16: return {NormalizedRed16, GL_RED, GL_UNSIGNED_SHORT};
    case TextureFormat::R16Float: return {GL_R16F, GL_RED, GL_FLOAT};
    case TextureFormat::R32Float: return {GL_R32F, GL_RED, GL_FLOAT};
    case TextureFormat::Rg16Float: return {GL_RG16F, GL_RG, GL_FLOAT};
    case TextureFormat::Depth24Stencil8: return {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8};
    case TextureFormat::Rgba8: break;
    }
    return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
}

template <class T>
GLsizeiptr SizeOf(const std::vector<T>& values) {
    return static_cast<GLsizeiptr>(values.size() * sizeof(T));
}

bool IsFramebufferComplete() {
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Keeps at most the first 4095 characters of a log. GL reports the length without its terminating
// zero, so the resize leaves just the text, or an empty string when there is none.
std::string InfoLog(GLuint object, void (*read)(GLuint, GLsizei, GLsizei*, GLchar*)) {
    std::string text(4096, '\0');
    GLsizei length = 0;
    read(object, static_cast<GLsizei>(text.size()), &length, text.data());
    text.resize(length);
    return text;
}

} // namespace

GlName::~GlName() {
    if (_name)
        _deleter(1, &_name);
}

// Meant to be called once per GlName: a second call would overwrite the first name without
// deleting it.
void GlName::Generate(void (*generator)(int, unsigned*), Deleter deleter) {
    generator(1, &_name);
    _deleter = deleter;
}

// A stored revision of 0 means that nothing has been uploaded yet, so a mesh must arrive with
// another number. The first upload is hinted as static; a mesh that changes later is taken to keep
// changing and is hinted as streamed. The revision is stored for inconsistent data as well, which
// keeps the error from repeating on every draw.
bool GlMesh::Bind(const Mesh& mesh) {
    if (!_layout) {
        _layout.Generate(glGenVertexArrays, glDeleteVertexArrays);
        _vertices.Generate(glGenBuffers, glDeleteBuffers);
        _indices.Generate(glGenBuffers, glDeleteBuffers);
    }
    // Must come before Upload, because the attribute pointers and the index buffer binding are
    // recorded in whichever vertex array is bound.
    glBindVertexArray(_layout);
    if (_revision != mesh.Revision()) {
        _drawable = mesh.Data().IsConsistent();
        if (_drawable)
            Upload(mesh.Data(), _revision == 0 ? GL_STATIC_DRAW : GL_STREAM_DRAW);
        else
            Log::Error("Mesh \"{}\" has channels of different lengths, or an index out of range", mesh.Name());
        _revision = mesh.Revision();
    }
    // Without a colour array the shader reads a constant, here white. That constant belongs to the
    // context and not to the vertex array, so it is set again at each bind.
    if (mesh.Data().colors.empty())
        glVertexAttrib4f(VertexColor, 1, 1, 1, 1);
    return _drawable;
}

void GlMesh::Upload(const MeshData& data, unsigned usage) {
    // The channels lie one after another in a single buffer, so its full size is needed before the
    // first is written. With 1200 bytes of positions and 1200 of normals, the normals start at
    // offset 1200 and the next channel at 2400.
    GLsizeiptr size = SizeOf(data.positions) + SizeOf(data.normals) + SizeOf(data.colors) + SizeOf(data.boneWeights);
    for (const auto& uvs : data.uvs)
        size += SizeOf(uvs);
    glBindBuffer(GL_ARRAY_BUFFER, _vertices);
    glBufferData(GL_ARRAY_BUFFER, size, nullptr, usage);

    GLintptr offset = 0;
    const auto append = [&]<class T>(GLuint attribute, int floats, const std::vector<T>& channel) {
        // An empty channel takes no room, and its array is switched off in case an earlier
        // revision of the mesh had one.
        if (channel.empty())
            return glDisableVertexAttribArray(attribute);
        glBufferSubData(GL_ARRAY_BUFFER, offset, SizeOf(channel), channel.data());
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, floats, GL_FLOAT, GL_FALSE, sizeof(T), reinterpret_cast<void*>(offset));
        offset += SizeOf(channel);
    };
    append(Position, 3, data.positions);
    append(Normal, 3, data.normals);
    append(VertexColor, 4, data.colors);
    for (int channel = 0; channel < MeshData::UvChannels; ++channel)
        append(FirstUv + channel, 4, data.uvs[channel]);

    // Weights and indices are interleaved in one BoneWeight record, with the four weights at its
    // start. The indices must be pointed at first, while offset still marks the start of the
    // records: appending the weights uploads both and moves offset past them. The bytes are not
    // normalized, so bone 7 reaches the shader as 7.0.
    glVertexAttribPointer(BoneIndices, 4, GL_UNSIGNED_BYTE, GL_FALSE, sizeof(BoneWeight),
                          reinterpret_cast<void*>(offset + offsetof(BoneWeight, bones)));
    (data.boneWeights.empty() ? glDisableVertexAttribArray : glEnableVertexAttribArray)(BoneIndices);
    append(BoneWeights, 4, data.boneWeights);

    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, SizeOf(data.indices), data.indices.data(), usage);
}

void GlTexture::Bind(const Texture& texture) {
    if (!_texture)
        _texture.Generate(glGenTextures, glDeleteTextures);
    glBindTexture(GL_TEXTURE_2D, _texture);
    if (_revision == texture.Revision())
        return;
    _revision = texture.Revision();

    const TextureDescription& description = texture.Description();
    const PixelLayout layout = LayoutOf(description.format);
    const bool mipmapped = description.filter == TextureFilter::Mipmapped;
    const auto upload = [&](int level, int width, int height, const std::uint8_t* pixels) {
        glTexImage2D(GL_TEXTURE_2D, level, static_cast<GLint>(layout.storage), width, height, 0, layout.channels,
                     layout.type, pixels);
    };
    // Rows are packed without padding. Under GL's default alignment of 4, an R8 picture 5 pixels
    // wide would be read as 8 bytes a row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    upload(0, description.width, description.height, texture.Pixels().empty() ? nullptr : texture.Pixels().data());
    // Software GL compiles a drawing program to make the first mipmaps of each kind of texture, which cost the first
    // frame more than anything else in it; halving on the processor costs a few milliseconds for the largest picture.
    const bool halved = mipmapped && description.format == TextureFormat::Rgba8 && !texture.Pixels().empty();
    if (halved) {
        // Levels prepared in advance are used when there are any, and must then reach all the way
        // down to 1x1, since entry index - 1 is read for each. Otherwise each level is made from
        // the one before. An 8x2 picture gets 4x1, 2x1 and 1x1.
        const std::vector<std::vector<std::uint8_t>> ahead = texture.TakeMipLevels();
        std::vector<std::uint8_t> level;
        for (int index = 1, width = description.width, height = description.height; width > 1 || height > 1; ++index) {
            if (ahead.empty())
                level =
                    NextMipLevel(index == 1 ? texture.Pixels() : std::span<const std::uint8_t>(level), width, height);
            // Halved after NextMipLevel, which needs the size of the level it reads, and before
            // the upload, which needs the size of the new one.
            width = std::max(width / 2, 1);
            height = std::max(height / 2, 1);
            upload(index, width, height, ahead.empty() ? level.data() : ahead[index - 1].data());
        }
    }

    const GLint filter = description.filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = description.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Has to follow the upload of level 0. Without its smaller levels a texture with a mipmap
    // filter is incomplete and samples as black.
    if (mipmapped && !halved)
        glGenerateMipmap(GL_TEXTURE_2D);
}

// Builds the framebuffer around the textures first, then either a second one without depth or a
// multisampled one to draw into. A depth of 0 means no depth texture. It leaves one of its own
// framebuffers bound, so the caller must bind the one it wants afterwards.
void GlFramebuffer::Make(const TextureDescription& description, unsigned color, unsigned depth) {
    _resolved.Generate(glGenFramebuffers, glDeleteFramebuffers);
    glBindFramebuffer(GL_FRAMEBUFFER, _resolved);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
    _complete = IsFramebufferComplete();

    GLint samples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &samples);
    // A request for 8 samples becomes 4 where the driver allows no more; a result of 1 or less
    // means drawing straight into the textures.
    samples = std::min(samples, description.samples);
    if (_complete && samples <= 1 && depth) {
        _colorOnly.Generate(glGenFramebuffers, glDeleteFramebuffers);
        glBindFramebuffer(GL_FRAMEBUFFER, _colorOnly);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    }
    if (!_complete || samples <= 1)
        return;

    _multisampled.Generate(glGenFramebuffers, glDeleteFramebuffers);
    glBindFramebuffer(GL_FRAMEBUFFER, _multisampled);
    const auto attach = [&](GlName& buffer, GLenum attachment, GLenum storage) {
        buffer.Generate(glGenRenderbuffers, glDeleteRenderbuffers);
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, storage, description.width, description.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    };
    // Resolving a multisampled buffer requires the same format on both sides, so the storage comes
    // from the same table as the texture's.
    attach(_colorSamples, GL_COLOR_ATTACHMENT0, LayoutOf(description.format).storage);
    if (depth)
        attach(_depthSamples, GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8);
    _complete = IsFramebufferComplete();
}

// Copies the samples down into the textures, which hold nothing of a multisampled draw until then.
// Both rectangles are equal, as a multisampled blit demands, and depth allows no filter but
// GL_NEAREST. Stencil is not copied. The read and draw framebuffers stay bound to different
// objects.
void GlFramebuffer::Resolve(const TextureDescription& description) const {
    if (!_multisampled)
        return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _multisampled);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolved);
    glBlitFramebuffer(0, 0, description.width, description.height, 0, 0, description.width, description.height,
                      GL_COLOR_BUFFER_BIT | (_depthSamples ? GL_DEPTH_BUFFER_BIT : 0), GL_NEAREST);
}

GlProgram::GlProgram(const Shader& shader, int pass, std::uint32_t keywords, bool skinned)
    : _program(glCreateProgram()) {
    std::string complaints;
    for (const ShaderStage stage : {ShaderStage::Vertex, ShaderStage::Fragment}) {
        const std::string source = shader.Source(pass, stage, keywords, skinned);
        const char* text = source.c_str();
        const GLuint object = glCreateShader(stage == ShaderStage::Vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
        glShaderSource(object, 1, &text, nullptr);
        glCompileShader(object);
        // Compile status is not checked here: a stage that failed to compile makes the link fail,
        // and the logs gathered so far are reported then. Warnings from a program that links are
        // dropped.
        complaints += InfoLog(object, glGetShaderInfoLog);
        glAttachShader(_program, object);
        // Only marks the shader for deletion; it lives on while attached and goes with the
        // program.
        glDeleteShader(object);
    }
    // Locations take effect at the next link, so this cannot move below it. Names that the shader
    // does not use are ignored.
    for (GLuint attribute = 0; attribute < std::size(AttributeNames); ++attribute)
        glBindAttribLocation(_program, attribute, AttributeNames[attribute]);
    glLinkProgram(_program);

    GLint linked = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &linked);
    _linked = linked == GL_TRUE;
    if (_linked)
        FindUniforms();
    else
        Log::Error("{}: pass {}: {}{}", shader.Key(), pass, complaints, InfoLog(_program, glGetProgramInfoLog));
}

GlProgram::~GlProgram() {
    glDeleteProgram(_program);
}

void GlProgram::FindUniforms() {
    // glUniform1i writes to the program in use, so it must be this one before the samplers get
    // their units.
    glUseProgram(_program);
    _objectToWorld = glGetUniformLocation(_program, "_ObjectToWorld");
    _bones = glGetUniformLocation(_program, "_Bones");

    GLint count = 0;
    glGetProgramiv(_program, GL_ACTIVE_UNIFORMS, &count);
    int units = 0;
    for (GLint index = 0; index < count; ++index) {
        char name[128];
        GLint length = 0;
        GLenum type = 0;
        glGetActiveUniform(_program, index, sizeof name, nullptr, &length, &type, name);
        const GLint location = glGetUniformLocation(_program, name);
        // Compared by location because GL lists an array as "_Bones[0]", which has the same
        // location as "_Bones" but not the same name.
        if (location == _objectToWorld || location == _bones)
            continue;
        // Each sampler takes the next free unit, fixed for the program's life: a sampler, a vector
        // and a sampler give units 0 and 1 to the two samplers. The textureUnit of other types has
        // no meaning.
        _uniforms.push_back({name, location, type, units});
        if (type == GL_SAMPLER_2D)
            glUniform1i(location, units++);
    }
}

// Returning true also records the values, so the caller must then send them to GL or the record no
// longer matches the program. Takes at most 16 floats, and the same number each time for one
// uniform, since only that many are compared.
bool GlProgram::Uniform::Changes(std::span<const float> values) const {
    // Bit by bit, so that a zero's sign counts.
    if (isHeld && std::memcmp(values.data(), held.data(), values.size_bytes()) == 0)
        return false;
    std::copy(values.begin(), values.end(), held.begin());
    isHeld = true;
    return true;
}

// Uniform values stay with their program, so an unchanged matrix can be skipped even if other
// programs ran in between. Bones are sent each time, and an empty span leaves the earlier ones in
// place.
void GlProgram::Use(const Mat4& objectToWorld, std::span<const Mat4> bones) const {
    glUseProgram(_program);
    if (_heldObjectToWorld.Changes({&objectToWorld[0][0], 16}))
        glUniformMatrix4fv(_objectToWorld, 1, GL_FALSE, &objectToWorld[0][0]);
    if (!bones.empty())
        glUniformMatrix4fv(_bones, static_cast<GLsizei>(bones.size()), GL_FALSE, &bones[0][0][0]);
}

} // namespace ember::inline engine
