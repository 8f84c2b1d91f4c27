#pragma once
// A field whose writes its component must hear of, because it keeps something worked out from it (a
// collider's fixtures, a renderer's place among the level's cells). It reads as its value; every write
// (assignment, a level file, a template's copy) calls the owner's fieldWritten(), so nothing compares the
// field frame after frame. In-place changes go through edit().

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "frame/fields.h"

namespace hl {

template <class T, class Owner>
class WatchedField;

namespace detail {
template <class U>
inline constexpr bool kIsWatchedField = false;
template <class T, class Owner>
inline constexpr bool kIsWatchedField<WatchedField<T, Owner>> = true;
}  // namespace detail

template <class T, class Owner>
class WatchedField {
  public:
    WatchedField(Owner* owner, T value) : owner_(owner), value_(std::move(value)) {}
    WatchedField(const WatchedField&) = delete;
    WatchedField& operator=(const WatchedField& other) { return *this = other.value_; }
    WatchedField& operator=(T value) {
        value_ = std::move(value);
        owner_->fieldWritten();
        return *this;
    }
    operator const T&() const { return value_; }
    operator std::string_view() const
        requires std::is_same_v<T, std::string>
    {
        return value_;
    }
    const T& get() const { return value_; }
    const T* operator->() const { return &value_; }
    /// The value to change in place (a list's points, one part of a material); counts as a write.
    T& edit() {
        owner_->fieldWritten();
        return value_;
    }

    template <class U>
        requires(!detail::kIsWatchedField<U>) && requires(const T& t, const U& u) { t == u; }
    friend bool operator==(const WatchedField& a, const U& b) {
        return a.value_ == b;
    }
    friend bool operator==(const WatchedField& a, const WatchedField& b) { return a.value_ == b.value_; }

    // Printed as its value (test failures, logs).
    template <class Os>
        requires requires(Os& os, const T& t) { os << t; }
    friend Os& operator<<(Os& os, const WatchedField& f) {
        os << f.value_;
        return os;
    }

  private:
    Owner* owner_;
    T value_;
};

template <class Owner>
std::string operator+(const std::string& a, const WatchedField<std::string, Owner>& b) {
    return a + b.get();
}
template <class Owner>
std::string operator+(const char* a, const WatchedField<std::string, Owner>& b) {
    return a + b.get();
}
template <class Owner>
std::string operator+(const WatchedField<std::string, Owner>& a, std::string_view b) {
    std::string out = a.get();
    out += b;
    return out;
}

template <class T, class Owner>
struct FieldCodec<WatchedField<T, Owner>> {
    static bool parse(std::string_view s, WatchedField<T, Owner>& v, const FieldContext& c, std::string& err) {
        return FieldCodec<T>::parse(s, v.edit(), c, err);
    }
    static std::string format(const WatchedField<T, Owner>& v) { return FieldCodec<T>::format(v.get()); }
    static void copy(WatchedField<T, Owner>& d, const WatchedField<T, Owner>& s, const CloneMap& map) {
        FieldCodec<T>::copy(d.edit(), s.get(), map);
    }
};

}  // namespace hl
