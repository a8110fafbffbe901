// Shared ownership for the interpreter's own objects: an intrusive, non-atomic reference count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

namespace lw {

// Base of every object the interpreter shares by pointer (values, argument contexts, variables).
// The count is a plain integer: an interpreter and everything it holds live on one thread.
class RefCounted {
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) {}  // a copy is a new object with its own holders
    RefCounted& operator=(const RefCounted&) { return *this; }
    int32_t RefCount() const { return m_refs; }

protected:
    ~RefCounted() = default;

private:
    template <class T>
    friend class Ref;
    mutable int32_t m_refs = 0;
};

// A shared pointer to a RefCounted object; the last holder deletes it.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(T* p) : m_p(p) { Acquire(); }
    Ref(const Ref& other) : m_p(other.m_p) { Acquire(); }
    Ref(Ref&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    ~Ref() { Release(); }

    Ref& operator=(const Ref& other)
    {
        if (other.m_p) other.m_p->m_refs++;
        Release();
        m_p = other.m_p;
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept
    {
        if (this != &other) {
            Release();
            m_p = std::exchange(other.m_p, nullptr);
        }
        return *this;
    }
    Ref& operator=(std::nullptr_t)
    {
        Release();
        m_p = nullptr;
        return *this;
    }

    T* get() const { return m_p; }
    T& operator*() const { return *m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.m_p == b.m_p; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.m_p == nullptr; }

private:
    void Acquire()
    {
        if (m_p) m_p->m_refs++;
    }
    void Release()
    {
        if (m_p && --m_p->m_refs == 0) Destroy(m_p);
    }
    // Out of line, so that the compiler does not reason about the object after a possible delete.
    [[gnu::noinline]] static void Destroy(T* p) { delete p; }

    T* m_p = nullptr;
};

template <class T, class... Args>
Ref<T> MakeRef(Args&&... args)
{
    return Ref<T>(new T(std::forward<Args>(args)...));
}

}  // namespace lw
