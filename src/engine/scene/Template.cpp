/*
 * Builds a tree of scene objects from one authored JSON file, in two phases. The first walks the
 * JSON from the root down: an object starts empty or as a copy of an included template's tree,
 * then takes its plain fields, components, overrides and children. While a component's fields are
 * read, the content reader passes named handles to a sink, which queues the address to fill, the
 * wanted name and the object that holds it. The second phase looks these names up, starting from
 * the holder, and fills the handles.
 */
#include "engine/scene/Template.h"

#include "base/TypeOf.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/ContentReader.h"

#include <algorithm>
#include <charconv>

namespace ember::inline engine {
namespace {

// "Name#2" is the second component of its kind on an object.
struct Numbered {
    // Without a '#', `name` is the whole text and the number stays 1. "Light#2" gives "Light" and
    // 2, while "Light#0" and "Light#2x" throw.
    explicit Numbered(std::string_view text) : name(text.substr(0, text.find('#'))) {
        const char* end = text.data() + text.size();
        if (name != text && (std::from_chars(text.data() + name.size() + 1, end, number).ptr != end || number < 1))
            throw InvalidDataError("\"{}\" must end in a number from 1", text);
    }

    // A view into the text given to the constructor, which must outlive this.
    std::string_view name;
    int number = 1;
};

bool IsComponentKey(std::string_view key) {
    return !key.empty() && key[0] >= 'A' && key[0] <= 'Z';
}

// The nearest object that `path` fits: below `from`, or else below or at each of its ancestors in turn.
Handle<SceneObject> FindNearest(SceneObject& from, std::string_view path) {
    // A path with a leading dot is tried from `from` alone and never climbs.
    if (path.starts_with('.'))
        return from.Find(path);
    for (Handle<SceneObject> scope = &from; scope; scope = scope->Parent()) {
        // A leading slash means the top of the tree, so the loop climbs until there is no parent
        // and searches from there.
        if (path.starts_with('/')) {
            if (!scope->Parent())
                return scope->Find(path.substr(1));
        } else if (Handle<SceneObject> found = scope->FindBelow(path)) {
            return found;
        } else if (scope->Name() == path) {
            return scope;
        }
    }
    return nullptr;
}

} // namespace

// Builds one file's tree. Handles are filled last, when every object that they can name exists.
class TemplateReader {
public:
    // The holder and the place are stored now because both have moved on by the time the handles
    // are resolved.
    explicit TemplateReader(ContentReader& reader) : _reader(reader) {
        _reader.SetHandleSink([this](const ReferenceType& type, void* handle, const std::string& name) {
            _handles.push_back({&type, handle, name, _current, _reader.Place()});
        });
    }
    // The sink captures `this`, and the content reader lives longer than this object.
    ~TemplateReader() { _reader.SetHandleSink({}); }

    std::shared_ptr<SceneObject> Read(const JsonValue& json, const std::string& name) {
        const std::shared_ptr<SceneObject> root = MakeObject(json);
        // Replaces the name that an included root brought along. A "name" field in the JSON still
        // wins, as it is read afterwards.
        root->_name = name;
        ReadObject(*root, json);
        // Going back to the saved place makes a failure point at the field that named the object.
        for (const PendingHandle& handle : _handles)
            _reader.Within(handle.place, [&] { Resolve(handle); });
        return root;
    }

private:
    struct PendingHandle {
        const ReferenceType* type;
        // Points into a component, so it is good only while that component stays in memory.
        void* address;
        std::string name;
        Handle<SceneObject> holder;
        std::string place;
    };

    std::shared_ptr<SceneObject> MakeObject(const JsonValue& json) {
        auto object = std::make_shared<SceneObject>("Object");
        if (const JsonValue* key = json.Find("include")) {
            _reader.Within("include", [&] {
                object = Assets().Load<Template>(Assets().FullKey(key->AsString())).Root().CopyTree();
            });
        }
        return object;
    }

    // Components come before overrides, which may name what they make, and those before the file's own children.
    void ReadObject(SceneObject& object, const JsonValue& json) {
        // Two override paths can lead to the same object, for instance one direct and one nested
        // in another override. Objects are compared by address, which works because `_kept` stops
        // a removed object's address from being used again.
        if (std::ranges::count(_read, &object) > 0)
            _reader.Fail("the object is overridden twice");
        _read.push_back(&object);

        // Plain fields go first wherever they stand in the file, so OnAuthored finds the object's
        // name, layer and placement already set.
        for (const JsonMember& member : json.AsObject()) {
            if (!IsComponentKey(member.name))
                _reader.Within(member.name, [&] { ReadProperty(object, member.name, member.value); });
        }
        for (const JsonMember& member : json.AsObject()) {
            if (IsComponentKey(member.name))
                _reader.Within(member.name, [&] { ReadComponent(object, Numbered(member.name), member.value); });
        }
        if (const JsonValue* overrides = json.Find("override")) {
            for (const JsonMember& member : overrides->AsObject())
                _reader.Within(member.name, [&] { ReadOverride(object, member.name, member.value); });
        }
        if (const JsonValue* children = json.Find("children")) {
            for (const JsonValue& child : children->AsArray())
                ReadChild(object, child);
        }
    }

    void ReadProperty(SceneObject& object, std::string_view name, const JsonValue& json) {
        if (name == "name") {
            object._name = json.AsString();
        } else if (name == "active") {
            object._activeSelf = json.AsBool();
        } else if (name == "layer") {
            // Reaches the children that came with an include. The file's own children do not exist
            // yet and take the layer in ReadChild.
            object.SetLayerRecursively(ReadValue<Layer>(json));
        } else if (name == "position") {
            object.SetLocalPosition(ReadValue<Vec3>(json));
        } else if (name == "rotation") {
            object.SetLocalRotation(ReadValue<Quat>(json));
        } else if (name == "scale") {
            object.SetLocalScale(ReadValue<Vec3>(json));
        } else if (name == "children") {
            // The result is dropped here; ReadObject reads the children later, once the components
            // and overrides are done.
            json.AsArray();
        } else if (name == "override") {
            json.AsObject();
        } else if (name != "include" && !name.starts_with('$')) {
            // "include" was used up by MakeObject and names with a leading '$' are skipped. Any
            // other name fails, so a misspelt field cannot go unnoticed.
            _reader.Fail("an object has no such field; it has name, include, active, layer, position, rotation, "
                         "scale, override, children and its components");
        }
    }

    template <class T>
    T ReadValue(const JsonValue& json) {
        T value{};
        _reader.Read(TypeOf<T>(), &value, json);
        return value;
    }

    void ReadComponent(SceneObject& object, Numbered key, const JsonValue& json) {
        const RecordType* type = TypeRegistry::Find(key.name);
        if (!type || !type->makeShared || !type->IsA(RecordTypeOf<Component>()))
            _reader.Fail("there is no such component");

        std::shared_ptr<Component> component;
        // Counts down on the by-value key, and only for components of exactly this type. For
        // "Light#2" the first Light brings the number to 1 and the second to 0, which selects it;
        // later ones go below 0 and cannot match. With too few, `component` stays empty and a new
        // one is attached below.
        for (const std::shared_ptr<Component>& candidate : object._components) {
            if (const Component& held = *candidate; typeid(held) == *type->cppType && --key.number == 0)
                component = candidate;
        }
        if (component && std::ranges::count(_read, component.get()) > 0)
            _reader.Fail("the component is given twice; a second one is written Name#2");
        if (json.IsNull()) {
            if (!component)
                _reader.Fail("there is no such component to remove");
            std::erase(object._components, component);
            SceneObject::HierarchyChanged();
            return;
        }
        if (!component) {
            const std::shared_ptr<void> made = type->makeShared();
            // Shares ownership with `made` but points at the Component part, whose address may
            // differ from that of the whole object.
            component = {made, static_cast<Component*>(type->toObject(made.get()))};
            object.Attach(component);
        }
        _read.push_back(component.get());
        _kept.push_back(component);
        // The sink records `_current` as the holder, so it must be set before the fields are read.
        _current = &object;
        _reader.Read(*type, RealTypeOf(*component).address, json);
        // Runs with the fields filled in, but handles named in this JSON are still unset until
        // Resolve.
        component->OnAuthored();
    }

    void ReadOverride(SceneObject& object, std::string_view path, const JsonValue& json) {
        // An empty path or one with a leading dot is refused, so an override can only reach
        // strictly below its object.
        const Handle<SceneObject> target = path.empty() || path.find('.') == 0 ? nullptr : object.FindBelow(path);
        if (!target || target == &object || !target->IsChildOf(object))
            _reader.Fail("there is no such object to override");
        if (json.Find("include"))
            _reader.Fail("an override cannot include; remove the object with null and add another");
        // An override is read like any object, so it can add components and children or hold
        // overrides of its own.
        if (!json.IsNull())
            return ReadObject(*target, json);
        // Taken before Detach, since the tree may hold the last reference to the target.
        _kept.push_back(SharedFrom(target.Get()));
        target->Detach();
        target->EndLives();
    }

    void ReadChild(SceneObject& parent, const JsonValue& json) {
        const JsonValue* name = json.Find("name");
        const std::string place =
            name && name->IsString() ? name->AsString() : fmt::format("[{}]", parent.ChildCount());
        _reader.Within(place, [&] {
            const std::shared_ptr<SceneObject> child = MakeObject(json);
            // A child left on the default layer takes its parent's. This precedes ReadObject, so
            // that a "layer" field of the child's own has the last word.
            if (child->_layer == Layer::Default && parent._layer != Layer::Default)
                child->SetLayerRecursively(parent._layer);
            parent.Adopt(child);
            ReadObject(*child, json);
        });
    }

    void Resolve(const PendingHandle& handle) const {
        // The holder is gone, so nobody needs the handle any more.
        if (!handle.holder)
            return;
        const Numbered wanted(handle.name);
        const Handle<SceneObject> object = wanted.name.empty() ? nullptr : FindNearest(*handle.holder, wanted.name);
        if (!object)
            _reader.Fail(fmt::format("there is no object \"{}\"", wanted.name));
        if (handle.type->set(handle.address, object.Get()))
            return;
        // `set` tells whether the handle's type accepts the component. For "Door#2" the first
        // fitting component is written and then overwritten by the second, where the search ends.
        for (int matches = 0; const std::shared_ptr<Component>& component : object->_components) {
            if (handle.type->set(handle.address, component.get()) && ++matches == wanted.number)
                return;
        }
        _reader.Fail(fmt::format("\"{}\" has no {}", object->Path(), DiagnosticName(*handle.type->target)));
    }

    ContentReader& _reader;
    SceneObject* _current = nullptr;
    std::vector<PendingHandle> _handles;
    std::vector<const Object*> _read;
    // Whatever may hold a pending handle stays in memory, even when an override removes it.
    std::vector<std::shared_ptr<Object>> _kept;
};

const SceneObject& Template::Root() const {
    if (!_root)
        throw InvalidDataError("the template \"{}\" includes itself", Key());
    return *_root;
}

void Template::Read(ContentReader& reader, const JsonValue& json) {
    // `_root` stays empty until the whole tree is read and its handles are resolved. Root relies
    // on this to detect a template that is reached again while it is being read.
    _root = TemplateReader(reader).Read(json, Name());
}

} // namespace ember::inline engine
