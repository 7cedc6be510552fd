#include "engine/render/Shader.h"

#include "base/Error.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/render/Mesh.h"

#include <algorithm>
#include <charconv>

namespace ember::inline engine {
namespace {

using Words = std::vector<std::string_view>;

std::string KeyOf(std::string_view name) {
    return "Shaders/" + std::string(name);
}

// A run of separators counts as one, so no word is empty: "a  b" split at spaces gives "a" and
// "b". The words are views into `text`, which must outlive them.
Words Split(std::string_view text, std::string_view separators) {
    Words words;
    for (size_t at = text.find_first_not_of(separators); at != text.npos; at = text.find_first_not_of(separators, at)) {
        words.push_back(text.substr(at, text.find_first_of(separators, at) - at));
        at += words.back().size();
    }
    return words;
}

// The whole word has to make sense: "12" is a number, but "12px" throws though it begins with one.
// A bool is written On or Off, nothing else.
template <class T>
T ParseWord(std::string_view word) {
    T value{};
    bool parsed = false;
    if constexpr (std::is_enum_v<T>) {
        parsed = TryParseEnum(word, value);
    } else if constexpr (std::is_same_v<T, bool>) {
        value = word == "On";
        parsed = value || word == "Off";
    } else {
        const auto [end, error] = std::from_chars(word.begin(), word.end(), value);
        parsed = error == std::errc() && end == word.end();
    }
    if (!parsed)
        throw InvalidDataError("\"{}\" makes no sense here", word);
    return value;
}

template <class T>
void Parse(std::string_view word, T& value) {
    value = ParseWord<T>(word);
}

void ParseStencilSetting(std::string_view setting, ShaderPass& pass) {
    const Words sides = Split(setting, "=");
    if (sides.size() != 2)
        throw InvalidDataError("expected name=value, found \"{}\"", setting);
    const std::string_view name = sides[0];
    const std::string_view value = sides[1];
    StencilState& stencil = pass.state.stencil;

    using Binding = ShaderPass::StencilBinding;
    // A value that begins with an underscore names a property: "reference=_Ref" adds a binding and
    // leaves the number in the state alone, while "reference=2" is parsed into the state now.
    const auto number = [&](Binding::Field field, auto& place) {
        if (value.starts_with('_'))
            pass.stencilBindings.push_back({field, ShaderId(value)});
        else
            Parse(value, place);
    };
    // With a single operation, front() and back() are the same word, so both faces get it; "a/b"
    // gives a to the front and b to the back.
    const auto operation = [&](StencilOperation StencilState::Face::* when) {
        const Words faces = Split(value, "/");
        if (faces.empty() || faces.size() > 2)
            throw InvalidDataError("expected one operation, or front/back");
        Parse(faces.front(), stencil.front.*when);
        Parse(faces.back(), stencil.back.*when);
    };

    // Naming any stencil setting turns the stencil on; there is no separate switch.
    stencil.enabled = true;
    if (name == "compare")
        number(Binding::Compare, stencil.compare);
    else if (name == "reference")
        number(Binding::Reference, stencil.reference);
    else if (name == "readMask")
        number(Binding::ReadMask, stencil.readMask);
    else if (name == "writeMask")
        number(Binding::WriteMask, stencil.writeMask);
    else if (name == "pass")
        operation(&StencilState::Face::pass);
    else if (name == "fail")
        operation(&StencilState::Face::fail);
    else if (name == "depthFail")
        operation(&StencilState::Face::depthFail);
    else
        throw InvalidDataError("the stencil has no \"{}\"", name);
}

} // namespace

class Shader::Parser {
public:
    explicit Parser(Shader& shader) : _shader(shader) {}

    // The compiler's messages give a line as "depth of inclusion:line".
    void AddFile(std::string_view text, int depth) {
        // The shader's own file has depth 0 and each inclusion adds one, so a file that includes
        // itself ends here rather than recursing forever.
        constexpr int MaxDepth = 8;
        if (depth > MaxDepth)
            throw InvalidDataError("a file includes itself");
        for (int number = 1; !text.empty(); ++number) {
            const std::string_view line = text.substr(0, text.find('\n'));
            // The last line may have no newline, and removing more characters than are left is
            // undefined.
            text.remove_prefix(std::min(line.size() + 1, text.size()));
            if (std::exchange(_linesSkipped, false) || number == 1)
                Current().code += fmt::format("#line {} {}\n", number, depth);
            try {
                AddLine(line, depth);
            } catch (const Error& error) {
                // An error inside an included file gathers one prefix for each level, the
                // includer's line first.
                throw InvalidDataError("line {}: {}", number, error.what());
            }
        }
    }

private:
    ShaderPass& Current() { return _shader._passes.empty() ? _shader._shared : _shader._passes.back(); }

    void AddLine(std::string_view line, int depth) {
        // These words serve only to recognise the line; code is appended whole, comment included.
        // With brackets and operators as separators, "#if defined(A) && !defined(B)" splits into
        // #if, defined, A, defined and B, so both names are found.
        const Words words = Split(line.substr(0, line.find("//")), " \t\r\"()!&|");
        if (words.size() == 2 && words[0] == "#include") {
            AddFile(Assets().ReadBytes(KeyOf(words[1])), depth + 1);
            _linesSkipped = true;
        } else if (!words.empty() && words[0] == "#pragma") {
            AddPragma(words);
            _linesSkipped = true;
        } else {
            for (size_t i = 1; i < words.size(); ++i) {
                if (words[i - 1] == "#ifdef" || words[i - 1] == "#ifndef" || words[i - 1] == "defined")
                    AddKeyword(words[i]);
            }
            Current().code.append(line).append("\n");
        }
    }

    void AddKeyword(std::string_view name) {
        std::vector<std::string>& names = _shader._keywordNames;
        // Source defines VERTEX and SKINNED from its other arguments, so they take up no bit.
        if (name == "VERTEX" || name == "SKINNED" || std::find(names.begin(), names.end(), name) != names.end())
            return;
        // A variant's keywords are the bits of one uint32_t. The two lists below grow together, so
        // that index N is bit N in both.
        if (names.size() == 32)
            throw InvalidDataError("a shader can test 32 keywords");
        names.emplace_back(name);
        _shader._keywords.emplace_back(name);
    }

    void AddPragma(const Words& words) {
        if (words.size() < 3)
            throw InvalidDataError("expected a name and a value");
        const std::string_view name = words[1];
        const std::string_view value = words[2];
        RenderState& state = Current().state;
        // Only state and bindings are copied, not the shared code, which Source adds itself.
        // `state` must not be used after this push, which may move the passes that it refers into.
        if (name == "pass")
            _shader._passes.push_back({ShaderId(value), _shader._shared.state, _shader._shared.stencilBindings});
        else if (name == "queue")
            Parse(value, _shader._queue);
        else if (name == "default")
            AddDefault(words);
        else if (name == "blend")
            Parse(value, state.blend);
        else if (name == "cull")
            Parse(value, state.cull);
        else if (name == "depthTest")
            Parse(value, state.depthTest);
        else if (name == "depthWrite")
            Parse(value, state.depthWrite);
        else if (name == "depthOffset")
            Parse(value, state.depthOffset);
        else if (name == "colorWrite")
            Parse(value, state.colorWrite);
        else if (name == "stencil")
            std::for_each(words.begin() + 2, words.end(), [&](auto word) { ParseStencilSetting(word, Current()); });
        else
            throw InvalidDataError("there is no pragma \"{}\"", name);
    }

    void AddDefault(const Words& words) {
        const int count = static_cast<int>(words.size()) - 3;
        if (count < 1 || count > 4)
            throw InvalidDataError("a default is one to four numbers");
        Vec4 value(0);
        for (int i = 0; i < count; ++i)
            Parse(words[i + 3], value[i]);
        // One number is kept as a scalar, and two to four as a vector with zeros for the rest: "1
        // 0.5" becomes (1, 0.5, 0, 0).
        _shader._defaults.Set(ShaderId(words[2]), count == 1 ? ShaderValue(value.x) : ShaderValue(value));
    }

    Shader& _shader;
    bool _linesSkipped = false;
};

void Shader::Import(std::string_view bytes, std::string_view) {
    Parser(*this).AddFile(bytes, 0);
}

std::shared_ptr<const Shader> Shader::Find(std::string_view name) {
    const std::string key = KeyOf(name);
    // Asked first so that an unknown name gives null rather than going to Load.
    return Assets().Contains(key) ? SharedFrom(&Assets().Load<Shader>(key)) : nullptr;
}

const ShaderPass& Shader::Pass(int index) const {
    if (index < 0 || index >= PassCount())
        throw OutOfRangeError("{} has no pass {}.", Key(), index);
    return _passes[index];
}

std::string Shader::Source(int pass, ShaderStage stage, uint32_t keywords, bool skinned) const {
    // GLSL wants the version before anything else, and the defines must come before the code that
    // tests them.
    std::string source = fmt::format("#version 300 es\nprecision highp float;\nprecision highp sampler2D;\n"
                                     "#define MAX_BONES {}\n",
                                     MeshData::MaxBones);
    if (stage == ShaderStage::Vertex)
        source += "#define VERTEX\n";
    if (skinned)
        source += "#define SKINNED\n";
    for (size_t i = 0; i < _keywordNames.size(); ++i) {
        // With `keywords` 5, binary 101, the names at 0 and 2 are defined and the one at 1 is not.
        if (keywords >> i & 1)
            source += "#define " + _keywordNames[i] + "\n";
    }
    return source + _shared.code + Pass(pass).code;
}

} // namespace ember::inline engine
