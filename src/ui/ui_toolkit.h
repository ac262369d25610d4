#pragma once
#include <memory>

#include "ui/ui_images.h"
#include "ui/ui_routines.h"

namespace zv {

class Engine;

// What the controls of one engine share: the routines they call by name and their pictures.
class Ui_Toolkit {
  public:
    explicit Ui_Toolkit(Canvas& canvas) : images(make_ui_images(canvas)) {}
    Ui_Routines routines;
    const Ui_Images images;
};

// The engine's toolkit, made on first use; it stays across screens and program restarts.
std::shared_ptr<Ui_Toolkit> ui_toolkit(Engine& engine);

// Makes `toolkit` the engine's toolkit from now on (controls made earlier keep the one they had).
void install_ui_toolkit(Engine& engine, std::shared_ptr<Ui_Toolkit> toolkit);

}  // namespace zv
