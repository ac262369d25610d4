/*
 * Spreads a panel's own state over other controls. A step compares the enabled and visible
 * properties with the values last seen and, on a change, goes through the user handlers to zero
 * that property in the children or put it back from a list kept for it. Modal state works apart:
 * it takes the pointer from controls outside and remembers which ones.
 */
#include "ui/ui_panel.h"

#include "ui/ui_draw.h"

namespace zv {

ui_panel::ui_panel(Engine& engine) : ui_defaults(engine) {
    add_kind("ui_panel");
    uiBackColor = c_navy;
    canfocus = 0;
    sprite = toolkit().images.panel;
    set_nominal_size(128, 128);
}

// The climb starts at the control's anchor, not at the control, which is why block() tests for the
// panel itself apart. A button anchored to a list anchored to this panel is found on the second
// hop.
bool ui_panel::holds(const ui_defaults& c) const {
    // A chain of anchors is short; the bound only guards against a loop set up by mistake.
    const ui_defaults* k = &c;
    for (int depth = 0; depth < 64 && k; ++depth) {
        const ui_defaults* up = k->uiAnchor.get();
        if (up == this) return true;
        k = up;
    }
    return false;
}

std::vector<ui_defaults*> ui_panel::children() const {
    std::vector<ui_defaults*> out;
    for (Instance* i : runtime().instances_of("ui_defaults", true)) {
        auto* c = static_cast<ui_defaults*>(i);
        // Direct anchors only, unlike holds(): a nested panel passes the change on in its own
        // step.
        if (c->uiAnchor.refers_to(this)) out.push_back(c);
    }
    return out;
}

void ui_panel::on_step() {
    // The first step only records the starting values, so a panel that begins disabled imposes
    // nothing.
    if (!seen_enabled_) seen_enabled_ = uiEnabled;
    if (!seen_visible_) seen_visible_ = uiVisible;
    if ((uiEnabled != 0) != (*seen_enabled_ != 0)) {
        // Handlers 1 and 2 serve both properties, so the property must be set before the call.
        pending_ = Change::enabled;
        on_user(uiEnabled == 0 ? 1 : 2, this);
    }
    if ((uiVisible != 0) != (*seen_visible_ != 0)) {
        pending_ = Change::visible;
        on_user(uiVisible == 0 ? 1 : 2, this);
    }
    seen_enabled_ = uiEnabled;
    seen_visible_ = uiVisible;
    if (uiSetModal == 1 && !modal_) on_user(3, this);
    if (uiSetModal != 1 && modal_) on_user(4, this);
}

void ui_panel::on_user(int n, Instance* caller) {
    switch (n) {
    case 1: impose(pending_); return;
    case 2: restore(pending_); return;
    case 3: block(); return;
    case 4: lift(); return;
    default: ui_defaults::on_user(n, caller);
    }
}

void ui_panel::impose(Change what) {
    auto& kept = what == Change::enabled ? kept_enabled_ : kept_visible_;
    kept.clear();
    for (ui_defaults* c : children()) {
        int& v = what == Change::enabled ? c->uiEnabled : c->uiVisible;
        // Kept before it is zeroed, so a child that was already disabled comes back disabled.
        kept.emplace_back(Ui_Ref(c), v);
        v = 0;
    }
}

void ui_panel::restore(Change what) {
    auto& kept = what == Change::enabled ? kept_enabled_ : kept_visible_;
    for (auto& [ref, v] : kept)
        if (ui_defaults* c = ref.get()) (what == Change::enabled ? c->uiEnabled : c->uiVisible) = v;
    kept.clear();
}

void ui_panel::block() {
    modal_ = true;
    blocked_.clear();
    for (Instance* i : runtime().instances_of("ui_defaults", true)) {
        auto* c = static_cast<ui_defaults*>(i);
        if (c == this || holds(*c) || c->uiMouseHandle == 0) continue;
        c->uiMouseHandle = 0;
        blocked_.emplace_back(c);
    }
}

void ui_panel::lift() {
    modal_ = false;
    // Only what this panel blocked: a control blocked by a list or a keyboard stays blocked.
    for (Ui_Ref& r : blocked_)
        if (ui_defaults* c = r.get()) c->uiMouseHandle = 1;
    blocked_.clear();
}

void ui_panel::on_destroy() {
    // The list of blocked controls goes with the panel, so the pointer must be given back first.
    if (modal_) lift();
    ui_defaults::on_destroy();
}

void ui_panel::draw_control(Canvas& c) {
    const double w = width(), h = height();
    const double rx = uiDrawRectangle == 1 ? 0 : uiRadiusX, ry = uiDrawRectangle == 1 ? 0 : uiRadiusY;
    if (uiDrawBackColor == 1) {
        const Color edge = uiBackColor2 == 0 ? uiBackColor : uiBackColor2;
        shaded_round_rect(c, x, y, x + w, y + h, rx, ry, uiBackColor, edge, uiDrawOutline == 1);
    }
    if (!uiPanelSprite.valid()) return;
    const Image& im = uiPanelSprite;
    double sx = uiSpriteScale, sy = uiSpriteScale, left = x + 2, top = y + 2;
    // Leaves a 2 pixel margin: a 64 pixel wide picture on a 128 wide panel is scaled by 124 / 64 =
    // 1.9375.
    if (uiSpriteScale == 0) {
        sx = (w - 4) / im.width();
        sy = (h - 4) / im.height();
    }
    const double a = uiEnabled == 0 || uiMouseHandle == 0 ? c.alpha() : uiAlpha;
    image_at_alpha(c, im, uiSpriteIndex, left + im.origin_x() * sx, top + im.origin_y() * sy, sx, sy, 0, uiImageBlend, a);
}

}  // namespace zv
