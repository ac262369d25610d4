#pragma once
#include <cstdint>
#include <memory>

namespace zv {

class Instance;
class Runtime;
class ui_defaults;

// A control held by another control (an anchor, the focus, a combo box, an animator's control). It reads as
// empty once the control is destroyed, even before the runtime frees it, so nothing is left dangling.
class Ui_Ref {
  public:
    Ui_Ref() = default;
    Ui_Ref(ui_defaults* c);  // NOLINT: a control converts to its reference
    Ui_Ref(ui_defaults& c) : Ui_Ref(&c) {}
    Ui_Ref(std::nullptr_t) {}

    ui_defaults* get() const;
    ui_defaults* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool refers_to(const ui_defaults* c) const { return c != nullptr && get() == c; }
    void reset() { *this = Ui_Ref{}; }

  private:
    ui_defaults* ptr_ = nullptr;
    std::weak_ptr<const int> life_;
};

// Any instance, such as a screen's own object that owns a button. Checked against the runtime's live
// instances on every use.
class Owner_Ref {
  public:
    Owner_Ref() = default;
    Owner_Ref(Instance* i);  // NOLINT
    Owner_Ref(Instance& i) : Owner_Ref(&i) {}
    Owner_Ref(std::nullptr_t) {}

    Instance* get(const Runtime& rt) const;
    bool empty() const { return ptr_ == nullptr; }
    void reset() { *this = Owner_Ref{}; }

  private:
    Instance* ptr_ = nullptr;
    std::uint64_t serial_ = 0;
};

}  // namespace zv
