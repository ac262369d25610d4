#include "ui/ui_refs.h"

#include "engine/runtime/runtime.h"
#include "ui/ui_defaults.h"

namespace zv {

Ui_Ref::Ui_Ref(ui_defaults* c) : ptr_(c) {
    if (c) life_ = c->life_token();
}

ui_defaults* Ui_Ref::get() const {
    if (!ptr_ || life_.expired() || !ptr_->alive()) return nullptr;
    return ptr_;
}

Owner_Ref::Owner_Ref(Instance* i) : ptr_(i), serial_(i ? i->serial() : 0) {}

Instance* Owner_Ref::get(const Runtime& rt) const {
    if (!ptr_) return nullptr;
    // The address alone could belong to a newer instance; the serial tells them apart.
    for (Instance* i : rt.all_instances())
        if (i == ptr_ && i->serial() == serial_) return i;
    return nullptr;
}

}  // namespace zv
