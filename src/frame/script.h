#pragma once
// Script<T>: the base every concrete script derives from.
//
//   class Coin : public Script<Coin> {
//   public:
//       int value = 1;
//       static void describe(ClassBuilder<Coin>& c) {
//           c.name("Coin");
//           c.field("value", &Coin::value);
//           c.method("Collect", &Coin::Collect);
//       }
//       void onTriggerEnter(Collider2D& other) override;
//       void Collect();
//   };
//
// A script that extends another script names it as the second argument: class Enemy3 : public Script<Enemy3,
// Enemy>. Its table then starts with the base's fields and methods.

#include "frame/behaviour.h"
#include "frame/class_info.h"

namespace hl {

template <class T, class Base = Behaviour>
class Script : public Base {
public:
    /// The class this table describes: a final class that names itself here is found by its table alone.
    using ScriptClass = T;
    static const ClassInfo& staticClassInfo() {
        static const ClassInfo info = build();
        static const bool registered = (ClassInfo::registerClass(&info), true);
        (void)registered;
        return info;
    }

private:
    static ClassInfo build() {
        ClassInfo ci;
        if constexpr (!std::is_same_v<Base, Behaviour>) {
            const ClassInfo& b = Base::staticClassInfo();
            ci.base = &b;
            ci.fields = b.fields;
            ci.methods = b.methods;
            ci.hooks = b.hooks;
            ci.check = b.check;
        } else {
            // Every script can be switched off from data; copies already take the flag with the object.
            FieldInfo enabled;
            enabled.name = "enabled";
            enabled.typeName = "bool";
            enabled.parse = [](Behaviour& b, std::string_view text, const FieldContext& ctx, std::string& err) {
                bool on = true;
                if (!FieldCodec<bool>::parse(text, on, ctx, err)) return false;
                b.setEnabled(on);
                return true;
            };
            enabled.format = [](const Behaviour& b) { return FieldCodec<bool>::format(b.enabled()); };
            enabled.copy = [](Behaviour&, const Behaviour&, const CloneMap&) {};
            ci.fields.push_back(std::move(enabled));
        }
        ci.make = [] { return std::unique_ptr<Behaviour>(new T()); };
        if constexpr (!std::is_same_v<decltype(&T::onFrame), decltype(&Behaviour::onFrame)>) ci.hooks |= kHookFrame;
        if constexpr (!std::is_same_v<decltype(&T::afterFrame), decltype(&Behaviour::afterFrame)>)
            ci.hooks |= kHookAfterFrame;
        if constexpr (!std::is_same_v<decltype(&T::onPhysicsStep), decltype(&Behaviour::onPhysicsStep)>)
            ci.hooks |= kHookPhysicsStep;
        if constexpr (!std::is_same_v<decltype(&T::onContactStay), decltype(&Behaviour::onContactStay)>)
            ci.hooks |= kHookContactStay;
        if constexpr (!std::is_same_v<decltype(&T::onTriggerStay), decltype(&Behaviour::onTriggerStay)>)
            ci.hooks |= kHookTriggerStay;
        ClassBuilder<T> builder(ci);
        T::describe(builder);
        return ci;
    }

protected:
    Script() { this->info_ = &staticClassInfo(); }
};

}  // namespace hl
