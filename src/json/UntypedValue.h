#pragma once

#include "base/TypeOf.h"

#include <variant>

namespace ember::inline json {

// A saved place with no declared type. It holds null, a bool, an `int64_t`, a `double`, a text or a registered record.
// Copies share the record, which cannot be changed.
class UntypedValue {
public:
    struct Record {
        const RecordType* type;
        std::shared_ptr<const void> address;

        bool operator==(const Record&) const = default;
    };
    using Variant = std::variant<std::monostate, bool, int64_t, double, std::string, Record>;

    UntypedValue() = default;

    // Narrower numbers are widened, as they would be by a save and a load.
    template <class T>
    explicit UntypedValue(T value) {
        if constexpr (DescribeAccess::IsDescribed<T>)
            _value = Record{&RecordTypeOf<T>(), std::make_shared<T>(std::move(value))};
        else
            _value = std::move(value);
    }

    bool IsNull() const { return _value.index() == 0; }
    const Variant& Value() const { return _value; }

    // Null unless exactly a `T` is held.
    template <class T>
    const T* TryGet() const {
        if constexpr (DescribeAccess::IsDescribed<T>) {
            const Record* record = std::get_if<Record>(&_value);
            return record && record->type == &TypeOf<T>() ? static_cast<const T*>(record->address.get()) : nullptr;
        } else {
            return std::get_if<T>(&_value);
        }
    }

    // Takes anything but a list or an object.
    bool ReadContent(const JsonValue& json);

    bool operator==(const UntypedValue&) const = default;

private:
    Variant _value;
};

} // namespace ember::inline json
