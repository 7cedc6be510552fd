/*
 * Blends clip samples into the properties of an object and those below it, in two phases. Add
 * resolves a clip's tracks through BindClip on first use, then accumulates weighted values in
 * Property records. Apply empties those sums and writes the results to the objects and components.
 * Clips that drive the same property share one record, which is what lets them blend. Whatever its
 * type, a value travels as a Vec4.
 */
#include "engine/animation/AnimationRig.h"

#include "base/Log.h"

#include <algorithm>

namespace ember::inline engine {
namespace {

Vec4 Pack(Quat rotation) {
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

std::string_view TakeWord(std::string_view& path) {
    // "a.b.c" gives "a" and leaves "b.c"; the last word leaves an empty path, which ends the loop
    // in BindField.
    const std::string_view word = path.substr(0, path.find('.'));
    path.remove_prefix(std::min(word.size() + 1, path.size()));
    return word;
}

// How many floats a value consists of; 0 for anything else.
size_t FloatCount(const TypeInfo& type) {
    if (type.kind != TypeKind::Record)
        return type.kind == TypeKind::Float ? 1 : 0;
    const std::vector<FieldInfo>& fields = type.As<RecordType>().fields;
    const bool allFloats =
        std::ranges::all_of(fields, [](const FieldInfo& f) { return f.type().kind == TypeKind::Float; });
    // A sample has four floats, so a larger record cannot be driven.
    return allFloats && fields.size() <= 4 ? fields.size() : 0;
}

float& FloatAt(const TypedValue& value, size_t index) {
    const bool single = value.type->kind == TypeKind::Float;
    return *static_cast<float*>(single ? value.address : value.type->As<RecordType>().fields[index].In(value.address));
}

// False when the field had that value already.
bool WriteField(const TypedValue& field, Vec4 value) {
    if (field.type->kind == TypeKind::Bool)
        return std::exchange(*static_cast<bool*>(field.address), value.x > 0.5f) != (value.x > 0.5f);
    bool changed = false;
    // `|=` evaluates its right side each time, so the remaining floats are still written after one
    // has changed; `||` would skip them.
    for (size_t i = 0, count = FloatCount(*field.type); i < count; ++i)
        changed |= std::exchange(FloatAt(field, i), value[static_cast<int>(i)]) != value[static_cast<int>(i)];
    return changed;
}

} // namespace

const std::vector<int>& AnimationRig::BindClip(const AnimationClip& clip) {
    // Results are kept by the clip's address, and a track that failed is not looked up again, even
    // if its object appears later. The returned reference holds until another new clip is bound,
    // as `_bindings` may then move its elements.
    if (const auto bound = std::ranges::find(_bindings, &clip, &Binding::clip); bound != _bindings.end())
        return bound->properties;

    std::vector<int> properties;
    for (const AnimationClip::Track& track : clip.Tracks()) {
        try {
            properties.push_back(FindOrAdd(track));
        } catch (const InvalidDataError& error) {
            Log::Error("{}: {}:{}: on {}, {}", clip.Key(), track.objectPath, track.property, _root.Path(),
                       error.what());
            // Keeps the list parallel to the clip's tracks, which Add reads with the same index.
            properties.push_back(-1);
        }
    }
    _bindings.push_back({&clip, std::move(properties)});
    return _bindings.back().properties;
}

int AnimationRig::FindOrAdd(const AnimationClip::Track& track) {
    Property property{Kind::Field, _root.FindBelow(track.objectPath)};
    if (!property.object)
        throw InvalidDataError("there is no such object");
    // Both names drive one property, so clips using either blend together; Add turns an offset
    // into a position.
    if (track.property == "position" || track.property == "offset")
        property.kind = Kind::Position;
    else if (track.property == "rotation")
        property.kind = Kind::Rotation;
    else if (track.property == "scale")
        property.kind = Kind::Scale;
    else if (track.property == "active")
        property.kind = Kind::Active;
    else
        BindField(property, track.property);

    // The type counts besides the address, because a record and its first field can share an
    // address.
    const auto known = std::ranges::find_if(_properties, [&](const Property& other) {
        return other.kind == property.kind && other.object == property.object &&
               other.field.address == property.field.address && other.field.type == property.field.type;
    });
    const int index = static_cast<int>(known - _properties.begin());
    if (known == _properties.end()) {
        // Read at binding, before this rig has written to the property, so it is the undriven
        // value that Apply can go back to.
        property.rest = ReadValue(property);
        _properties.push_back(std::move(property));
    }
    return index;
}

void AnimationRig::BindField(Property& property, std::string_view path) {
    const std::string_view componentName = TakeWord(path);
    for (const std::shared_ptr<Component>& component : property.object->Components()) {
        const Component& candidate = *component;
        // Walks up the base types, so a track may name a base class; the first component that fits
        // is taken.
        for (auto* type = TypeRegistry::Find(typeid(candidate)); type && !property.component; type = type->base) {
            if (type->name == componentName)
                property.component = component.get();
        }
    }
    if (!property.component)
        throw InvalidDataError("there is no such component");

    TypedValue value = RealTypeOf(*property.component);
    // Each word steps from a record into one of its fields, with type and address moving together.
    // The outcome is a raw address inside the component, valid only as long as that component
    // lives.
    while (!path.empty()) {
        const bool isRecord = value.type->kind == TypeKind::Record;
        const FieldInfo* field = isRecord ? value.type->As<RecordType>().FindByContentName(TakeWord(path)) : nullptr;
        if (!field)
            throw InvalidDataError("there is no such field");
        value = {&field->type(), field->In(value.address)};
    }
    if (value.type->kind != TypeKind::Bool && FloatCount(*value.type) == 0)
        throw InvalidDataError("only flags, floats, vectors and colours can be animated");
    property.field = value;
}

void AnimationRig::Add(const AnimationClip& clip, float time, float weight) {
    if (!(weight > 0))
        return;
    const std::vector<int>& properties = BindClip(clip);
    for (size_t i = 0; i < properties.size(); ++i) {
        if (properties[i] < 0)
            continue;
        const AnimationClip::Track& track = clip.Tracks()[i];
        Property& property = _properties[properties[i]];
        Vec4 value = track.Sample(time);
        if (property.kind == Kind::Rotation) {
            value = Pack(FromEuler(value));
            // q and -q are the same rotation, yet summed they would cancel out. The sign is chosen
            // to agree with the sum so far or, for the first sample, with the rest value that
            // Apply may mix in.
            value *= glm::dot(value, property.weight > 0 ? property.sum : property.rest) < 0 ? -1 : 1;
        } else if (property.kind == Kind::Position && track.property == "offset") {
            value += property.rest;
        }
        property.sum += value * weight;
        property.weight += weight;
    }
}

void AnimationRig::Apply() {
    // By index, because activating an object runs hooks, which may play another clip.
    for (size_t i = 0; i < _properties.size(); ++i) {
        Property& property = _properties[i];
        // Sum and weight are taken out before the write, so samples that a hook adds meanwhile are
        // not wiped.
        const float weight = std::exchange(property.weight, 0);
        const Vec4 sum = std::exchange(property.sum, Vec4());
        // The exchange stands first so that it runs every time. A property that has just lost its
        // clips is written once more: at weight 0 the formula yields its rest value. At weight
        // 0.25, three quarters of the rest value are added to the sum; at 1.5 the sum is divided
        // by 1.5.
        if ((std::exchange(property.wasDriven, weight > 0) || weight > 0) && property.object)
            WriteValue(property, weight >= 1 ? sum / weight : sum + property.rest * (1 - weight));
    }
}

Vec4 AnimationRig::ReadValue(const Property& property) {
    switch (property.kind) {
    case Kind::Position: return {property.object->LocalPosition(), 0};
    case Kind::Rotation: return Pack(property.object->LocalRotation());
    case Kind::Scale: return {property.object->LocalScale(), 0};
    case Kind::Active: return Vec4(property.object->IsActiveSelf() ? 1 : 0);
    case Kind::Field: break;
    }
    if (property.field.type->kind == TypeKind::Bool)
        return Vec4(*static_cast<bool*>(property.field.address) ? 1 : 0);
    Vec4 value;
    for (size_t i = 0; i < FloatCount(*property.field.type); ++i)
        value[static_cast<int>(i)] = FloatAt(property.field, i);
    return value;
}

void AnimationRig::WriteValue(const Property& property, Vec4 value) {
    switch (property.kind) {
    case Kind::Position: return property.object->SetLocalPosition(value);
    case Kind::Rotation:
        // A weighted sum of unit quaternions is in general not of unit length. The constructor
        // takes w first, whereas Pack puts it last.
        return property.object->SetLocalRotation(glm::normalize(Quat(value.w, value.x, value.y, value.z)));
    case Kind::Scale: return property.object->SetLocalScale(value);
    case Kind::Active: return property.object->SetActive(value.x > 0.5f);
    case Kind::Field: break;
    }
    // The handle is asked before the field is touched, as the address is void once the component
    // is gone. An unchanged value causes no notification.
    if (Component* component = property.component.Get(); component && WriteField(property.field, value)) {
        // The field may have been the enabled flag itself.
        component->SetEnabled(component->IsEnabled());
        component->OnFieldsChanged();
    }
}

} // namespace ember::inline engine
