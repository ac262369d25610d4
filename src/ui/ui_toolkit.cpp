/*
 * Keeps one Ui_Toolkit among the engine's services: a lookup makes and registers one if none is
 * found, and installing null changes nothing.
 */
#include "ui/ui_toolkit.h"

#include "engine/engine.h"

namespace zv {

std::shared_ptr<Ui_Toolkit> ui_toolkit(Engine& engine) {
    if (auto tk = engine.find_service<Ui_Toolkit>()) return tk;
    auto tk = std::make_shared<Ui_Toolkit>(engine.canvas);
    engine.set_service(tk);
    return tk;
}

void install_ui_toolkit(Engine& engine, std::shared_ptr<Ui_Toolkit> toolkit) {
    if (toolkit) engine.set_service(std::move(toolkit));
}

}  // namespace zv
