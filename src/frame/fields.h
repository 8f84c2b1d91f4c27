#pragma once
// Tunable fields. Each script class lists its fields once (name as written in the game's data, member pointer);
// from that one table the frame sets fields by name from templates and level files, copies them when a template
// is cloned (remapping references that point inside the copied hierarchy), and prints them for tools.
//
// A field's type needs a FieldCodec: parse from text, format to text, copy with remapping. Codecs for the plain
// types and for Refs live here; other layers add codecs for their own types (sprites, clips) next to them.

#include <charconv>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "frame/math.h"
#include "frame/ref.h"

namespace hl {

class GameObject;
class Behaviour;

/// Old object → its copy, for one clone of a hierarchy (game objects and components alike).
using CloneMap = std::unordered_map<const Object*, Object*>;

/// What a parse needs beyond the text: how to resolve an object named in a data file.
struct FieldContext {
    /// Finds the object a data file names (by name or path); nullptr when there is none.
    std::function<GameObject*(std::string_view)> findObject;
};

template <class T>
struct FieldCodec;  // specialised per type: parse, format, copy

namespace detail {
bool parseFloat(std::string_view s, float& out);
bool parseInt(std::string_view s, int& out);
std::string formatFloat(float f);
std::vector<std::string_view> splitList(std::string_view s, char sep);
std::string_view trim(std::string_view s);
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static bool parse(std::string_view s, bool& v, const FieldContext&, std::string& err) {
        if (s == "true" || s == "1") return v = true, true;
        if (s == "false" || s == "0") return v = false, true;
        err = "expected true or false, found '" + std::string(s) + "'";
        return false;
    }
    static std::string format(const bool& v) { return v ? "true" : "false"; }
    static void copy(bool& d, const bool& s, const CloneMap&) { d = s; }
};

template <>
struct FieldCodec<int> {
    static bool parse(std::string_view s, int& v, const FieldContext&, std::string& err) {
        if (detail::parseInt(s, v)) return true;
        err = "expected a whole number, found '" + std::string(s) + "'";
        return false;
    }
    static std::string format(const int& v) { return std::to_string(v); }
    static void copy(int& d, const int& s, const CloneMap&) { d = s; }
};

template <>
struct FieldCodec<float> {
    static bool parse(std::string_view s, float& v, const FieldContext&, std::string& err) {
        if (detail::parseFloat(s, v)) return true;
        err = "expected a number, found '" + std::string(s) + "'";
        return false;
    }
    static std::string format(const float& v) { return detail::formatFloat(v); }
    static void copy(float& d, const float& s, const CloneMap&) { d = s; }
};

template <>
struct FieldCodec<std::string> {
    static bool parse(std::string_view s, std::string& v, const FieldContext&, std::string&) {
        if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
        v = std::string(s);
        return true;
    }
    static std::string format(const std::string& v) { return '"' + v + '"'; }
    static void copy(std::string& d, const std::string& s, const CloneMap&) { d = s; }
};

template <>
struct FieldCodec<Vec2> {
    static bool parse(std::string_view s, Vec2& v, const FieldContext&, std::string& err) {
        auto parts = detail::splitList(s, ',');
        if (parts.size() == 2 && detail::parseFloat(parts[0], v.x) && detail::parseFloat(parts[1], v.y))
            return true;
        err = "expected two numbers 'x,y', found '" + std::string(s) + "'";
        return false;
    }
    static std::string format(const Vec2& v) {
        return detail::formatFloat(v.x) + "," + detail::formatFloat(v.y);
    }
    static void copy(Vec2& d, const Vec2& s, const CloneMap&) { d = s; }
};

template <>
struct FieldCodec<Vec3> {
    static bool parse(std::string_view s, Vec3& v, const FieldContext&, std::string& err) {
        auto parts = detail::splitList(s, ',');
        if ((parts.size() == 2 || parts.size() == 3) && detail::parseFloat(parts[0], v.x) &&
            detail::parseFloat(parts[1], v.y) && (parts.size() == 2 || detail::parseFloat(parts[2], v.z)))
            return true;
        err = "expected numbers 'x,y' or 'x,y,z', found '" + std::string(s) + "'";
        return false;
    }
    static std::string format(const Vec3& v) {
        return detail::formatFloat(v.x) + "," + detail::formatFloat(v.y) + "," + detail::formatFloat(v.z);
    }
    static void copy(Vec3& d, const Vec3& s, const CloneMap&) { d = s; }
};

template <>
struct FieldCodec<Color> {
    static bool parse(std::string_view s, Color& v, const FieldContext&, std::string& err) {
        auto parts = detail::splitList(s, ',');
        if ((parts.size() == 3 || parts.size() == 4) && detail::parseFloat(parts[0], v.r) &&
            detail::parseFloat(parts[1], v.g) && detail::parseFloat(parts[2], v.b) &&
            (parts.size() == 3 || detail::parseFloat(parts[3], v.a)))
            return true;
        err = "expected a colour 'r,g,b' or 'r,g,b,a' (0 to 1), found '" + std::string(s) + "'";
        return false;
    }
    static std::string format(const Color& v) {
        return detail::formatFloat(v.r) + "," + detail::formatFloat(v.g) + "," + detail::formatFloat(v.b) + "," +
               detail::formatFloat(v.a);
    }
    static void copy(Color& d, const Color& s, const CloneMap&) { d = s; }
};

template <class E>
    requires std::is_enum_v<E>
struct FieldCodec<E> {
    static bool parse(std::string_view s, E& v, const FieldContext& c, std::string& err) {
        int i = 0;
        if (!FieldCodec<int>::parse(s, i, c, err)) return false;
        v = E(i);
        return true;
    }
    static std::string format(const E& v) { return std::to_string(int(v)); }
    static void copy(E& d, const E& s, const CloneMap&) { d = s; }
};

/// A reference to an object or component. Copies made with a template point at the copy of their target when
/// the target lies inside the copied hierarchy, else at the same target.
template <class T>
struct FieldCodec<Ref<T>> {
    static bool parse(std::string_view s, Ref<T>& v, const FieldContext& c, std::string& err);
    static std::string format(const Ref<T>& v);
    static void copy(Ref<T>& d, const Ref<T>& s, const CloneMap& map) {
        T* target = s.get();
        if (!target) return d.reset();
        auto it = map.find(static_cast<const Object*>(target));
        d = it != map.end() ? static_cast<T*>(it->second) : target;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool parse(std::string_view s, std::vector<T>& v, const FieldContext& c, std::string& err) {
        v.clear();
        if (detail::trim(s).empty()) return true;
        for (auto part : detail::splitList(s, ';')) {
            T item{};
            if (!FieldCodec<T>::parse(detail::trim(part), item, c, err)) return false;
            v.push_back(std::move(item));
        }
        return true;
    }
    static std::string format(const std::vector<T>& v) {
        std::string out;
        for (size_t i = 0; i < v.size(); ++i) {
            if (i) out += ';';
            out += FieldCodec<T>::format(v[i]);
        }
        return out;
    }
    static void copy(std::vector<T>& d, const std::vector<T>& s, const CloneMap& map) {
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldCodec<T>::copy(d[i], s[i], map);
    }
};

/// One entry of a class's field table, type-erased.
struct FieldInfo {
    std::string name;
    std::string typeName;
    std::function<bool(Behaviour&, std::string_view, const FieldContext&, std::string&)> parse;
    std::function<std::string(const Behaviour&)> format;
    std::function<void(Behaviour&, const Behaviour&, const CloneMap&)> copy;
};

}  // namespace hl
