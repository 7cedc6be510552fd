/*
 * Builds materials from a shader in code or from JSON in content. Read hands each JSON member to
 * ReadMember, which sets the shader, the queue or keywords, or turns the value into a uniform's
 * through ReadValue. A material that ends up without a shader is refused, since Queue falls back
 * on it.
 */
#include "engine/render/Material.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/ContentReader.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"

namespace ember::inline engine {
namespace {

// A number, a list of numbers, a colour, or the key of a picture.
ShaderValue ReadValue(const JsonValue& json) {
    if (json.IsNumber())
        return json.AsFloat();
    if (json.IsString()) {
        // The colour is tried first, so a picture whose key reads as a hex colour cannot be named
        // here.
        if (const std::optional<Color> color = Color::FromHex(json.AsString()))
            return color->ToVec4();
        return Assets().Load<Sprite>(json.AsString()).GetTexture();
    }
    const JsonValue::Elements& numbers = json.AsArray();
    if (numbers.size() > 4)
        throw InvalidDataError("a vector has at most four numbers");
    // Components that are not given stay zero: [2, 3] becomes (2, 3, 0, 0).
    Vec4 vector(0);
    for (int i = 0; i < std::ssize(numbers); ++i)
        vector[i] = numbers[i].AsFloat();
    return vector;
}

} // namespace

Material::Material(std::shared_ptr<const Shader> shader) : _shader(std::move(shader)) {
    SetName(Required(_shader.get()).Name());
}

std::shared_ptr<Material> Material::Load(std::string_view key) {
    return SharedFrom(&Assets().Load<Material>(Assets().FullKey(key)));
}

int Material::Queue() const {
    return _queue ? *_queue : Required(_shader.get()).Queue();
}

void Material::Read(ContentReader& reader, const JsonValue& json) {
    for (const JsonMember& member : json.AsObject())
        reader.Within(member.name, [&] { ReadMember(member.name, member.value); });
    // Checked after the loop, so that the shader may stand anywhere among the members.
    if (!_shader)
        reader.Fail("a material needs a shader");
}

void Material::ReadMember(std::string_view name, const JsonValue& json) {
    if (name == "shader") {
        _shader = SharedFrom(&Assets().Load<Shader>(json.AsString()));
    } else if (name == "queue") {
        _queue = SaturatingCast(json.AsDouble());
    } else if (name == "keywords") {
        for (const JsonValue& keyword : json.AsArray())
            SetKeyword(ShaderId(keyword.AsString()), true);
    } else if (name.starts_with('_')) {
        Set(ShaderId(name), ReadValue(json));
    } else if (!name.starts_with('$')) {
        // Names that begin with "$" do not get here: they are passed over in silence.
        throw InvalidDataError("a material has a shader, a queue, keywords, and properties that begin with \"_\"");
    }
}

} // namespace ember::inline engine
