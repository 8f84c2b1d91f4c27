#pragma once
// What the frame knows about a script class: its name, how to make one, its field table, and the methods that
// named messages, named sequences and repeating calls reach. Built once per class from the class's static
// describe() function; see Script<T> in frame/script.h.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "frame/fields.h"
#include "frame/sequence.h"

namespace hl {

class Behaviour;

/// The optional argument of a named message: none, a bool or an int.
struct MessageArg {
    enum class Kind { None, Bool, Int } kind = Kind::None;
    int value = 0;
    MessageArg() = default;
    MessageArg(bool b) : kind(Kind::Bool), value(b ? 1 : 0) {}
    MessageArg(int i) : kind(Kind::Int), value(i) {}
    bool asBool() const { return value != 0; }
    int asInt() const { return value; }
};

/// A method reachable by name. It either runs at once (void) or returns a sequence that the caller starts
/// as a sequence of the receiving script.
struct MethodInfo {
    std::string name;
    std::function<void(Behaviour&, const MessageArg&)> call;     // set for plain methods
    std::function<Sequence(Behaviour&, const MessageArg&)> sequence;  // set for sequence methods
};

/// What a class's check found wrong with a script's fields: the field and why, for the level checker to
/// point at the value (or at the object, when the level left that field to the template).
struct FieldProblems {
    struct Problem {
        std::string field;
        std::string message;
    };
    std::vector<Problem> list;
    void add(std::string field, std::string message) { list.push_back({std::move(field), std::move(message)}); }
};

struct ClassInfo {
    std::string name;
    std::function<std::unique_ptr<Behaviour>()> make;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    unsigned hooks = 0;
    const ClassInfo* base = nullptr;
    /// Values that would break the script (a count out of range, a missing linked object); may be empty.
    std::function<void(const Behaviour&, FieldProblems&)> check;

    const FieldInfo* field(std::string_view n) const;
    const MethodInfo* method(std::string_view n) const;
    bool isA(const ClassInfo& other) const;

    /// Every class registered so far, by name (level files add components by class name).
    static const ClassInfo* find(std::string_view name);
    static std::vector<const ClassInfo*> all();
    static void registerClass(const ClassInfo* info);
};

namespace detail {
template <class T, class R, class... A>
std::function<R(Behaviour&, const MessageArg&)> bindMethod(R (T::*m)(A...)) {
    static_assert(sizeof...(A) <= 1, "a message method takes no argument or one bool or int");
    return [m](Behaviour& b, const MessageArg& arg) -> R {
        auto& self = static_cast<T&>(b);
        if constexpr (sizeof...(A) == 0) {
            return (self.*m)();
        } else {
            using Arg = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
            if constexpr (std::is_same_v<Arg, bool>)
                return (self.*m)(arg.asBool());
            else
                return (self.*m)(Arg(arg.asInt()));
        }
    };
}
}  // namespace detail

/// Handed to T::describe() to fill T's ClassInfo.
template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    void name(std::string_view n) { info_.name = std::string(n); }

    /// A tunable field, by the name the game's data uses.
    template <class F>
    void field(std::string_view name, F T::*member) {
        FieldInfo f;
        f.name = std::string(name);
        f.typeName = typeid(F).name();
        f.parse = [member](Behaviour& b, std::string_view text, const FieldContext& ctx, std::string& err) {
            return FieldCodec<F>::parse(text, static_cast<T&>(b).*member, ctx, err);
        };
        f.format = [member](const Behaviour& b) { return FieldCodec<F>::format(static_cast<const T&>(b).*member); };
        f.copy = [member](Behaviour& d, const Behaviour& s, const CloneMap& map) {
            FieldCodec<F>::copy(static_cast<T&>(d).*member, static_cast<const T&>(s).*member, map);
        };
        info_.fields.push_back(std::move(f));
    }

    /// The check of values that parse but would break the script; level files are rejected on its findings.
    void check(void (*fn)(const T&, FieldProblems&)) {
        info_.check = [fn](const Behaviour& b, FieldProblems& p) { fn(static_cast<const T&>(b), p); };
    }

    /// A method reached by named message, by a repeating call or (when it returns Sequence) started by name.
    template <class R, class... A>
    void method(std::string_view name, R (T::*m)(A...)) {
        MethodInfo mi;
        mi.name = std::string(name);
        if constexpr (std::is_same_v<R, Sequence>)
            mi.sequence = detail::bindMethod(m);
        else
            mi.call = detail::bindMethod(m);
        info_.methods.push_back(std::move(mi));
    }

private:
    ClassInfo& info_;
};

}  // namespace hl
