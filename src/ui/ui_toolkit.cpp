#include "ui/ui_toolkit.h"

#include "engine/engine.h"

namespace zv {

namespace {

constexpr const char* home_kind = "ui_toolkit_home";

// Holds the toolkit; takes no part in drawing or the pointer.
class Ui_Toolkit_Home : public Instance {
  public:
    explicit Ui_Toolkit_Home(std::shared_ptr<Ui_Toolkit> tk) : Instance(home_kind), toolkit(std::move(tk)) {
        persistent = true;
        visible = false;
    }
    std::shared_ptr<Ui_Toolkit> toolkit;
};

Ui_Toolkit_Home* find_home(Engine& e) {
    return dynamic_cast<Ui_Toolkit_Home*>(e.runtime.first_of(home_kind, true));
}

}  // namespace

std::shared_ptr<Ui_Toolkit> ui_toolkit(Engine& engine) {
    if (Ui_Toolkit_Home* home = find_home(engine)) return home->toolkit;
    auto tk = std::make_shared<Ui_Toolkit>(engine.canvas);
    engine.runtime.create<Ui_Toolkit_Home>(0, 0, tk);
    return tk;
}

void install_ui_toolkit(Engine& engine, std::shared_ptr<Ui_Toolkit> toolkit) {
    if (!toolkit) return;
    if (Ui_Toolkit_Home* home = find_home(engine)) {
        home->toolkit = std::move(toolkit);
        return;
    }
    engine.runtime.create<Ui_Toolkit_Home>(0, 0, std::move(toolkit));
}

}  // namespace zv
