#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace ember::inline base {

class Object;

// Tells whether an object still lives, without keeping it. For the main thread only.
class Life {
public:
    Life() = default;
    Life(const Life& other) : _record(other._record) {
        if (_record)
            ++_record->references;
    }
    Life(Life&& other) noexcept : _record(std::exchange(other._record, nullptr)) {}
    Life& operator=(Life other) noexcept {
        std::swap(_record, other._record);
        return *this;
    }
    ~Life() {
        if (_record && --_record->references == 0)
            delete _record;
    }

    // An empty `Life` watches nothing: it is neither alive nor ended.
    bool IsAlive() const { return _record && _record->alive; }
    bool HasEnded() const { return _record && !_record->alive; }

    bool operator==(const Life&) const = default;

private:
    friend class Object;

    struct Record {
        uint32_t references = 1;
        bool alive = true;
    };

    Record* _record = nullptr;
};

// The base of whatever a handle points to, a callback targets or a coroutine is a member of.
// Its life can end before its memory goes: a destroyed component stays valid memory while one of its tasks runs.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    // A copy is another object, with a life of its own.
    Object(const Object&) : enable_shared_from_this() {} // NOLINT(bugprone-copy-constructor-init): not shared
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    const Life& GetLife() const;
    bool IsDestroyed() const { return _life.HasEnded(); }

protected:
    // From now on handles to this object are false and callbacks into it are skipped.
    void EndLife();

private:
    mutable Life _life;
};

// Shares the ownership of an object that was made with `std::make_shared`.
template <class T>
std::shared_ptr<T> SharedFrom(T* object) {
    return std::shared_ptr<T>(object->shared_from_this(), object);
}

} // namespace ember::inline base
