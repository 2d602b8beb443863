// SPDX-License-Identifier: MIT
#pragma once
// Base of everything that lives in a scene, and the generation-checked handle that
// reads as empty once its target is gone.
#include <cstdint>
#include <type_traits>

namespace ka {

struct ObjectId {
    std::uint32_t index = 0;  // 0 is never used
    std::uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return m_id; }
    /// The live object with this id, or null once it was destroyed.
    static Object* Resolve(ObjectId id);

private:
    ObjectId m_id;
};

/// Handle to an object or component that may outlive it (across scene loads, pools,
/// singletons). Reads as null once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }

    void reset(T* target = nullptr) {
        m_ptr = target;
        m_id = target ? static_cast<const Object*>(target)->id() : ObjectId{};
    }
    T* get() const { return (m_ptr && Object::Resolve(m_id)) ? m_ptr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* other) const { return get() == other; }
    Ref& operator=(T* target) {
        reset(target);
        return *this;
    }

private:
    T* m_ptr = nullptr;
    ObjectId m_id;
};

}  // namespace ka
