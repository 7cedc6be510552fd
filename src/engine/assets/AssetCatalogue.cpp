/*
 * Finds content files by key and turns them into assets that stay alive in one shared state. The
 * constructor lists the files, so extensions must be registered before it runs. Load answers from
 * the loaded assets, then tries the key as a guid, and otherwise has LoadNew make the object,
 * enter it in the tables and fill it. Filling may call Load again for links, so the stack of keys
 * being read decides what "#name" refers to and how long parsed files are kept. Each JSON file
 * passes through the theme before it is used, except the theme itself.
 */
#include "engine/assets/AssetCatalogue.h"

#include "base/Files.h"
#include "base/ScopeExit.h"
#include "engine/Engine.h"
#include "engine/Waits.h"
#include "engine/assets/ContentReader.h"
#include "engine/assets/Theme.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace ember::inline engine {
namespace {

template <class Value>
using ByName = std::map<std::string, Value, std::less<>>;

constexpr std::string_view ThemeKey = "Theme";
constexpr std::string_view JsonExtension = ".json";

struct ContentFile {
    std::string path;
    std::string extension;
};

// A local static is made at the first call, so static initialisers elsewhere can register types in
// any order.
ByName<const RecordType*>& ImportedTypes() {
    static ByName<const RecordType*> types;
    return types;
}

// "ui/Menu#Title" gives "ui/Menu". Without a '#', find returns npos and the whole key comes back.
std::string_view FileKey(std::string_view key) {
    return key.substr(0, key.find('#'));
}

bool LooksLikeGuid(std::string_view key) {
    return key.size() == 32 && key.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Keys are relative paths without the extension, so "Icon.json" and "Icon.svg" in the same folder
// clash and throw. Files of unregistered extensions are passed over.
ByName<ContentFile> ListFiles(const std::string& folder) {
    ByName<ContentFile> files;
    std::error_code failure;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, failure)) {
        const std::string extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != JsonExtension && !ImportedTypes().contains(extension)))
            continue;
        const std::string key = entry.path().lexically_relative(folder).replace_extension();
        if (!files.emplace(key, ContentFile{entry.path(), extension}).second)
            throw ContentError("{}{}: another file has the same key", key, extension);
    }
    // A folder that cannot be opened gives an end iterator, so the loop runs zero times and the
    // error surfaces here.
    if (failure)
        throw FileError("Cannot read the content folder {}: {}", folder, failure.message());
    return files;
}

const RecordType& TypeOfJsonAsset(const JsonValue& json) {
    const JsonValue* tag = json.Find("$type");
    const std::string name = tag ? tag->AsString() : "Template";
    const RecordType* type = TypeRegistry::Find(name);
    if (!type || !type->makeShared || !type->toObject)
        throw InvalidDataError("$type: there is no kind of asset called \"{}\"", name);
    return *type;
}

std::shared_ptr<Asset> MakeAsset(const RecordType& type) {
    const std::shared_ptr<void> made = type.makeShared();
    // The pointer shares ownership with `made` but points at its Asset part, whose address may
    // differ from that of the whole object.
    return {made, &CheckedCast<Asset>(*type.toObject(made.get()))};
}

} // namespace

struct AssetCatalogue::State {
    const ContentFile& File(std::string_view key) const {
        const auto file = files.find(FileKey(key));
        if (file == files.end())
            throw InvalidKeyError("there is no asset \"{}\"", key);
        return file->second;
    }

    ByName<ContentFile> files;
    ByName<Asset*> loaded;
    // In the order of loading. Those that failed stay too, because others may have linked to them.
    std::vector<std::shared_ptr<Asset>> assets;
    std::optional<Theme> theme;
    std::optional<ByName<std::string>> keysByGuid;
    // The keys being read, outermost first, and the files parsed since the outermost began.
    std::vector<std::string> reading;
    ByName<JsonValue> parsed;
};

AssetCatalogue& Assets() {
    return Engine::Service<AssetCatalogue>();
}

void AssetCatalogue::RegisterExtension(std::string_view extension, const RecordType& type) {
    ImportedTypes()[std::string(extension)] = &type;
}

AssetCatalogue::AssetCatalogue(const std::vector<std::string>& folders) : _state(std::make_unique<State>()) {
    // merge leaves keys that are already present alone, so an earlier folder wins over a later
    // one.
    for (const std::string& folder : folders)
        _state->files.merge(ListFiles(folder));
}

AssetCatalogue::~AssetCatalogue() = default;

// Loads can nest through links. The outermost one drops the parsed files when it ends, whether it
// succeeds or throws.
Asset& AssetCatalogue::Load(std::string_view key) {
    if (const auto asset = _state->loaded.find(key); asset != _state->loaded.end())
        return *asset->second;
    if (const std::string* byGuid = KeyOfGuid(key))
        return Load(*byGuid);

    // Assets from this position on were added by this load, including those it reached through
    // links.
    const size_t earlier = _state->assets.size();
    const ContentFile& file = _state->File(key);
    _state->reading.emplace_back(key);
    const ScopeExit done([this] {
        _state->reading.pop_back();
        if (_state->reading.empty())
            _state->parsed.clear();
    });
    try {
        return LoadNew(std::string(key));
    } catch (const std::exception& error) {
        // Even linked assets that were read in full are forgotten, because they may point at the
        // one that failed. The objects stay in `assets`, so such pointers remain valid, and a
        // later Load of the same key starts afresh.
        for (size_t i = earlier; i < _state->assets.size(); ++i)
            _state->loaded.erase(_state->assets[i]->Key());
        // These errors already name the file or the key, so they pass unchanged. Others get the
        // file's name put in front.
        if (dynamic_cast<const ContentError*>(&error) || dynamic_cast<const InvalidKeyError*>(&error))
            throw;
        throw ContentError("{}{}: {}", FileKey(key), file.extension, error.what());
    }
}

// If A links to B and B links back to A, the inner Load finds A in `loaded` and returns its
// address, though A's fields are still being filled.
Asset& AssetCatalogue::LoadNew(const std::string& key) {
    const ContentFile& file = _state->File(key);
    // The pointer holds while linked files are parsed, because a std::map does not move its values
    // and `parsed` is not cleared until the outermost load ends.
    const JsonValue* json = FindJson(key);
    // A null here means either an imported file, which has no inner assets, or a JSON file without
    // that inner name.
    if (!json && key != FileKey(key))
        throw InvalidKeyError("there is no asset \"{}\"", key);

    // It is on the list before it is read, so that assets can link to each other.
    const auto asset = MakeAsset(json ? TypeOfJsonAsset(*json) : *ImportedTypes().at(file.extension));
    const JsonValue* name = json ? json->Find("$name") : nullptr;
    asset->_key = key;
    // "ui/Menu#Title" is named "Title". For a key with neither separator, npos + 1 wraps to 0 and
    // the whole key is the name.
    asset->_name = name ? name->AsString() : key.substr(key.find_last_of("/#") + 1);
    _state->assets.push_back(asset);
    _state->loaded.emplace(key, asset.get());

    if (json) {
        ContentReader reader(fmt::format("{}.json{}", FileKey(key), key.substr(FileKey(key).size())));
        asset->Read(reader, *json);
    } else {
        asset->Import(ReadFile(file.path), file.extension);
    }
    return *asset;
}

// The key is taken by value so that it lives in the coroutine while it waits. The load itself then
// runs in one go, within a single frame.
Task<Asset*> AssetCatalogue::LoadAsync(std::string key, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    if (!IsLoaded(key))
        co_await NextFrame(token);
    co_return &Load(key);
}

// Throws InvalidKeyError when the file is not listed. It returns null for a file that is not JSON,
// or when "$assets" lacks the inner name.
const JsonValue* AssetCatalogue::FindJson(std::string_view key) {
    const std::string_view fileKey = FileKey(key);
    if (_state->File(key).extension != JsonExtension)
        return nullptr;
    auto file = _state->parsed.find(fileKey);
    if (file == _state->parsed.end())
        file = _state->parsed.emplace(fileKey, ReadJson(fileKey)).first;
    if (key == fileKey)
        return &file->second;
    const JsonValue* inner = file->second.Find("$assets");
    // For "Menu#Title" the file key has 4 characters, so the inner name starts at 5, past the '#'.
    return inner ? inner->Find(key.substr(fileKey.size() + 1)) : nullptr;
}

// The first key that looks like a guid makes this parse every JSON file to build the index, so a
// mistake in any of them can surface here. Later calls just look it up.
const std::string* AssetCatalogue::KeyOfGuid(std::string_view guid) {
    if (!LooksLikeGuid(guid))
        return nullptr;
    if (!_state->keysByGuid) {
        // Built apart and moved in at the end, so an error part way leaves no half-filled index
        // behind.
        ByName<std::string> keys;
        for (const std::string& file : Keys()) {
            std::vector<std::string> candidates = InnerKeys(file);
            candidates.push_back(file);
            for (const std::string& key : candidates) {
                const JsonValue* json = FindJson(key);
                if (const JsonValue* own = json ? json->Find("guid") : nullptr; own && own->IsString())
                    keys.emplace(own->AsString(), key);
            }
        }
        _state->keysByGuid = std::move(keys);
    }
    const auto key = _state->keysByGuid->find(guid);
    return key == _state->keysByGuid->end() ? nullptr : &key->second;
}

// A plain file key is answered from the listing without opening the file. An inner key needs the
// file parsed, and so may throw if its content is malformed.
bool AssetCatalogue::Contains(std::string_view key) {
    if (!_state->files.contains(FileKey(key)))
        return KeyOfGuid(key) != nullptr;
    return key == FileKey(key) || FindJson(key);
}

// Does not build the guid index, so until something else has done so, a guid counts as not loaded
// even if its asset is.
bool AssetCatalogue::IsLoaded(std::string_view key) const {
    if (_state->keysByGuid && _state->keysByGuid->contains(key))
        key = _state->keysByGuid->find(key)->second;
    return _state->loaded.contains(key);
}

std::vector<std::string> AssetCatalogue::Keys(std::string_view prefix) const {
    std::vector<std::string> keys;
    // The map is sorted, so the keys sharing a prefix lie together, starting at lower_bound.
    for (auto file = _state->files.lower_bound(prefix); file != _state->files.end() && file->first.starts_with(prefix);
         ++file)
        keys.push_back(file->first);
    return keys;
}

std::vector<std::string> AssetCatalogue::InnerKeys(std::string_view key) {
    std::vector<std::string> keys;
    const JsonValue* json = FindJson(key);
    if (const JsonValue* inner = json ? json->Find("$assets") : nullptr) {
        if (!inner->IsObject())
            throw ContentError("{}.json: $assets: expected an object, found {}", FileKey(key), inner->KindName());
        for (const JsonMember& asset : inner->AsObject())
            keys.push_back(fmt::format("{}#{}", key, asset.name));
    }
    return keys;
}

JsonValue AssetCatalogue::ReadJson(std::string_view key) {
    const std::string text = ReadBytes(key);
    LoadTheme();
    try {
        return _state->theme->Apply(JsonValue::Parse(text));
    } catch (const InvalidDataError& error) {
        throw ContentError("{}.json: {}", key, error.what());
    }
}

std::string AssetCatalogue::ReadBytes(std::string_view key) const {
    return ReadFile(_state->File(key).path);
}

// The theme file is parsed as it stands, since there is no theme yet to apply to it. If parsing
// throws, `theme` stays unset and the next use tries again.
void AssetCatalogue::LoadTheme() {
    if (!_state->theme) {
        try {
            _state->theme.emplace(_state->files.contains(ThemeKey) ? JsonValue::Parse(ReadBytes(ThemeKey))
                                                                   : JsonValue());
        } catch (const InvalidDataError& error) {
            throw ContentError("{}.json: {}", ThemeKey, error.what());
        }
    }
}

const JsonValue* AssetCatalogue::ThemeValue(std::string_view name) {
    LoadTheme();
    return _state->theme->Find(name);
}

std::string AssetCatalogue::FullKey(std::string_view key) const {
    if (!key.starts_with('#') || _state->reading.empty())
        return std::string(key);
    // The innermost file being read counts: while "ui/Menu#Panel" is read, "#Title" becomes
    // "ui/Menu#Title".
    return fmt::format("{}{}", FileKey(_state->reading.back()), key);
}

void AssetCatalogue::Clear() {
    _state->loaded.clear();
    // Files read outside a load, for their inner keys, are read again too.
    _state->parsed.clear();
    // The list is emptied before the old assets are destroyed, so a destructor that reaches the
    // catalogue finds no half-destroyed list.
    std::exchange(_state->assets, {});
}

void AssetCatalogue::ThrowWrongType(const Asset& asset, const std::type_info& wanted) {
    throw InvalidDataError("\"{}\" is a {}, not a {}", asset.Key(), DiagnosticName(typeid(asset)),
                           DiagnosticName(wanted));
}

// A file without "$type" is a template, which is seldom what its author meant.
void AssetCatalogue::ThrowWrongFileType(const Asset& asset, const std::type_info& wanted) {
    // Asked for while another file is read, it is that file's link that is wrong, and its reader says where.
    if (!_state->reading.empty())
        ThrowWrongType(asset, wanted);
    const std::string& key = asset.Key();
    const std::string_view fileKey = FileKey(key);
    const std::string file = fmt::format("{}{}{}", fileKey, _state->File(key).extension, key.substr(fileKey.size()));
    // The message tells a wrong "$type" from a missing one; an imported file has neither, so it
    // gets no field.
    const JsonValue* json = FindJson(key);
    const char* field = !json ? "" : json->Find("$type") ? "$type: " : "$type: missing, so ";
    throw ContentError("{}: {}it is a {}, not a {}", file, field, DiagnosticName(typeid(asset)),
                       DiagnosticName(wanted));
}

} // namespace ember::inline engine
