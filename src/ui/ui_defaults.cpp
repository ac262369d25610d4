/*
 * Gives controls their shared behaviour: size, fades, zoom, anchoring, hover, focus, click sound
 * and animation. Most requests are plain fields that a caller sets and base_update() acts on at
 * the next drawing, clearing the one-shot ones. Drawing runs on_draw(), with base_update() and
 * then draw_control(), and on_draw_end() afterwards gives back the canvas opacity. Animations run
 * in separate ui_ani_control instances, which start_animation() creates through user handler 12
 * and which are found again by the control they refer to. Focus is shared state: taking or
 * dropping it writes to the other controls as well.
 */
#include "ui/ui_defaults.h"

#include <algorithm>
#include <cmath>

#include "ui/ui_ani_control.h"
#include "ui/ui_text.h"

namespace zv {

ui_defaults::ui_defaults(Engine& engine) : Instance("ui_defaults"), engine_(engine), toolkit_(ui_toolkit(engine)) {
    sprite = toolkit_->images.label;
    set_nominal_size(128, 32);
}

ui_defaults::~ui_defaults() = default;

double ui_defaults::image_width() const { return sprite.valid() ? sprite.width() : nominal_w_; }
double ui_defaults::image_height() const { return sprite.valid() ? sprite.height() : nominal_h_; }
// A negative scale still gives a positive size: a 64-pixel image at scale -2 is 128 wide.
double ui_defaults::width() const { return image_width() * std::fabs(xscale); }
double ui_defaults::height() const { return image_height() * std::fabs(yscale); }
Rect ui_defaults::bounds() const { return {x, y, width(), height()}; }

// The scales recorded here are the base that zooming multiplies, so they must hold the unzoomed
// size; apply_size_requests() keeps them up to date later.
void ui_defaults::on_create() {
    uiOrigXscale = xscale;
    uiOrigYscale = yscale;
    uiOrigWidth = uiCurWidth = width();
    uiOrigHeight = uiCurHeight = height();
    uiGUIWidth = screen_width;
    uiGUIHeight = screen_height;
}

void ui_defaults::set_size(double w, double h) {
    uiSetWidth = w;
    uiSetHeight = h;
    apply_size_requests();
}

void ui_defaults::apply_size_requests() {
    // Anything but a sane size is dropped, so a bad request leaves the control as it was.
    auto apply = [](double& request, double image_size, double& orig_scale, double& orig, double& cur,
                    double& scale) {
        if (request == -1) return;
        // A width of 256 on a 128-pixel image gives scale 2. NaN and infinity fail isfinite, and a
        // zero image size would divide by zero.
        if (std::isfinite(request) && request >= 0 && request <= 1e6 && image_size > 0) {
            orig_scale = request / image_size;
            orig = cur = request;
            scale = orig_scale;
        }
        // Reset whether applied or dropped, so that each request is handled once.
        request = -1;
    };
    apply(uiSetWidth, image_width(), uiOrigXscale, uiOrigWidth, uiCurWidth, xscale);
    apply(uiSetHeight, image_height(), uiOrigYscale, uiOrigHeight, uiCurHeight, yscale);
}

void ui_defaults::on_draw(Canvas& c) {
    base_update(c);
    // The base update can destroy the control at the end of a fade-out, or hide it, so both are
    // tested after it and not before.
    if (alive() && !ui_hidden()) draw_control(c);
}

void ui_defaults::base_update(Canvas& c) {
    // Stays false if the update returns early on destruction, which tells on_draw_end() that there
    // is no opacity to give back.
    alpha_saved_ = false;
    // 1. A move
    if (uiAniMove) {
        start_animation(ease_kind::move, uiEaseMoveType, uiEaseMoveDur);
        uiAniMove = 0;
    }
    // 2, 3. Looping effects on and off
    if (uiAnimated == 1 && !effects_running_) {
        if (uiWobble != 0) start_animation(ease_kind::wobble, uiEaseWobbleType, uiEaseWobbleDur);
        if (uiPulse != 0) start_animation(ease_kind::pulse, uiEasePulseType, uiEasePulseDur);
        if (uiFading != 0) start_animation(ease_kind::fading, uiEaseFadeType, uiEaseFadeDur);
        if (uiGlowing != 0) start_animation(ease_kind::glow, uiEaseFadeType, uiEaseFadeDur);
        if (uiSparkle != 0) start_animation(ease_kind::sparkle, uiEaseType, uiEaseDur);
        // Set even if no effect was on, so an effect switched on later starts only after
        // uiAnimated has gone to 0 for a drawing and back to 1.
        effects_running_ = true;
    }
    if (uiAnimated == 0 && effects_running_) {
        // This ends each animator of the control, a move or pop still under way included.
        destroy_animators();
        effects_running_ = false;
    }
    // 4, 5. Fades. A self-destruction is called off with its fade-out: by a fade-in, or by the fade-out
    // being stopped before it ended. A later fade-out only hides the control.
    if (uiFadeIn || !uiFadeOut) destroy_after_fade_ = false;
    if (uiFadeIn && uiAlpha <= 1) {
        // At the default speed of 0.8 a step is 0.08: from 0, twelve drawings reach 0.96 and the
        // thirteenth passes 0.98 and settles on 1. A fade-in wins over a fade-out set at the same
        // time.
        uiAlpha += 0.1 * uiFadeSpeed;
        uiVisible = 1;
        if (uiAlpha > 0.98) {
            uiAlpha = 1;
            uiFadeIn = 0;
        }
    } else if (!uiFadeIn && uiFadeOut && uiAlpha >= 0) {
        uiAlpha -= 0.1 * uiFadeSpeed;
        if (uiAlpha < 0.02) {
            uiAlpha = 0;
            uiFadeOut = 0;
            uiVisible = 0;
            if (destroy_after_fade_) {
                destroy();
                return;
            }
        }
    }
    // 6. Opacity
    saved_alpha_ = c.alpha();
    alpha_saved_ = true;
    // A disabled or pointer-blocked control is drawn at half opacity whatever uiAlpha says.
    c.set_alpha(uiEnabled == 0 || uiMouseHandle == 0 ? 0.5 : uiAlpha);
    // 7. Size requests
    apply_size_requests();
    // 8 - 11. Zoom out, pop up, pop down, zoom in
    if (uiZoomOut && uiZoomFactor != 0.1) {
        uiZoomFactor *= uiZoomSpeed;
        if (!(uiZoomFactor > 0.1)) {
            // Exactly 0.1 is needed, because ui_hidden() compares for equality. At speed 0.5 the
            // factor goes 1, 0.5, 0.25, 0.125, then 0.0625, which becomes 0.1.
            uiZoomFactor = 0.1;
            uiZoomOut = 0;
        }
    }
    if (uiPopUp) {
        uiVisible = 1;
        start_animation(ease_kind::pop_up, 30, 30);
        uiPopUp = 0;
    }
    if (uiPopDown) {
        start_animation(ease_kind::pop_down, 29, 30);
        uiPopDown = 0;
    }
    if (uiZoomIn && uiZoomFactor <= 1) {
        uiZoomFactor /= uiZoomSpeed;
        if (!(uiZoomFactor < 1)) {
            uiZoomFactor = 1;
            uiZoomIn = 0;
            // The scales are restored here because step 13 skips a factor of 1 and would leave the
            // last zoomed size.
            xscale = uiOrigXscale;
            yscale = uiOrigYscale;
        }
    }
    // 12. Following the anchor
    if (ui_defaults* a = uiAnchor.get()) {
        if (uiAnchorPos == 1) {
            // The control keeps its starting offset: if the anchor has moved from 100 to 130, a
            // control that started at 140 goes to 170.
            x = xstart + (a->x - a->xstart);
            y = ystart + (a->y - a->ystart);
        }
        // The anchor's values replace the control's own on each drawing. The canvas opacity was
        // set in step 6, so a new uiAlpha shows from the next drawing.
        uiAlpha = a->uiAlpha;
        uiZoomFactor = a->uiZoomFactor;
        uiAniPulse = a->uiAniPulse;
        uiAniFading = a->uiAniFading;
        if (uiAnchorProps == 1) {
            // To disable or hide an anchored control by itself, use the Child fields; uiEnabled
            // and uiVisible are overwritten here.
            uiEnabled = a->uiEnabled != 0 && uiEnabledChild != 0;
            uiVisible = a->uiVisible != 0 && uiVisibleChild != 0;
        }
        if (depth() >= a->depth()) set_depth(a->depth() - 1);
    }
    // 13. Zoom
    if (uiZoomFactor != 1) {
        // Worked out from the original scales, not the current ones, so the factor does not
        // compound from frame to frame.
        xscale = uiOrigXscale * uiZoomFactor;
        yscale = uiOrigYscale * uiZoomFactor;
    }
    // 14. Hover
    update_hover();
    // 15. Self-destruction
    if (uiDestroy >= 0) {
        set_timer(11, std::max(1, uiDestroy));
        // Back to -1 so the timer is started once and not pushed back on each drawing.
        uiDestroy = -1;
    }
    // 16. The control's own picture
    if (uiDrawSelf == 1 && !ui_hidden()) draw_self(c);
}

void ui_defaults::update_hover() {
    if (uiHoverMode <= 0 || uiEnabled == 0 || uiCanHover != 1) return;
    const Input& in = runtime().input();
    bool over = hover_bounds().contains(in.x, in.y);
    // Acts only when the pointer enters or leaves, so hover animations start once per visit.
    if (over && !isHovering) {
        isHovering = 1;
        if (uiHoverMode == 1) {
            uiAniFading = 1 - uiHoverInfo;
            uiImageBlend = uiHoverColor;
        } else if (uiHoverMode == 2) {
            start_animation(ease_kind::hover_in, 37, 10);
        } else if (uiHoverMode == 3) {
            uiAniDrawGlow = 1;
        }
    } else if (!over && isHovering) {
        isHovering = 0;
        uiAniFading = 0;
        uiImageBlend = c_white;
        uiAniDrawGlow = 0;
        if (uiHoverMode == 2) start_animation(ease_kind::hover_out, 34, 10);
    }
}

void ui_defaults::on_draw_end(Canvas& c) {
    if (uiAniDrawGlow == 1 && !ui_hidden()) {
        CurFading += uiFadingSpeed;
        double top = std::max(0.6, uiGlowing);
        if (CurFading > top) {
            // The glow swings between 0.1 and the top, which is at least 0.6: 0.59 plus 0.03 is
            // cut to 0.6 and the speed turns to -0.03. Using the absolute value sets the right
            // direction whatever the sign was.
            CurFading = top;
            uiFadingSpeed = -std::fabs(uiFadingSpeed);
        } else if (CurFading < 0.1) {
            CurFading = 0.1;
            uiFadingSpeed = std::fabs(uiFadingSpeed);
        }
        Rect r = bounds();
        c.set_alpha(CurFading);
        c.set_blend(Blend::add);
        c.ellipse(r.x, r.y, r.x + r.w, r.y + r.h, c_white, c_black);
        c.set_blend(Blend::normal);
    }
    if (alpha_saved_) c.set_alpha(saved_alpha_);
}

void ui_defaults::on_press() {
    if (!passes_guard()) return;
    if (inForm == 1 && canfocus == 1) take_focus();
}

void ui_defaults::take_focus() {
    for (Instance* i : runtime().instances_of("ui_defaults", true)) {
        auto* c = static_cast<ui_defaults*>(i);
        c->uiFocusID = this;
        c->isFocused = 0;
        c->uiRefresh = 1;
    }
    // Must follow the loop, which clears isFocused on this control too.
    isFocused = 1;
}

void ui_defaults::on_press_anywhere() {
    if (inForm != 1 || canfocus != 1) return;
    const Input& in = runtime().input();
    auto controls = runtime().instances_of("ui_defaults", true);
    for (Instance* i : controls) {
        auto* c = static_cast<ui_defaults*>(i);
        // passes_guard() is not asked, so a press on a shown but disabled control also keeps the
        // focus.
        if (c->active() && !c->ui_hidden() && c->under(in.x, in.y)) return;
    }
    drop_focus();
}

void ui_defaults::drop_focus() {
    for (Instance* i : runtime().instances_of("ui_defaults", true)) {
        auto* c = static_cast<ui_defaults*>(i);
        c->isFocused = 0;
        c->uiFocusID.reset();
        c->uiRefresh = 1;
    }
}

void ui_defaults::on_key_press(Key) {
    if (!passes_guard()) return;
    Input& in = runtime().input();
    if (in.last_char.empty() || !same_char_ignoring_case(in.last_char, uiClickOnChar)) return;
    // The character is used up before the press runs, so another control with the same
    // uiClickOnChar does not answer the same key.
    in.last_char.clear();
    on_press();
    on_release();
}

void ui_defaults::on_timer(int n) {
    if (n != 11) return;
    destroy_after_fade_ = true;
    // A fade-in still running would win over the fade-out and call off the destruction.
    uiFadeIn = 0;
    uiFadeOut = 1;
}

void ui_defaults::on_destroy() { destroy_animators(); }

std::vector<ui_ani_control*> ui_defaults::animators() const {
    std::vector<ui_ani_control*> out;
    for (Instance* i : runtime().instances_of("ui_ani_control", true)) {
        auto* a = static_cast<ui_ani_control*>(i);
        if (a->EaseControl.refers_to(this)) out.push_back(a);
    }
    return out;
}

void ui_defaults::destroy_animators() {
    // animators() returns a vector of its own, so destroying them does not disturb this loop.
    for (ui_ani_control* a : animators()) a->destroy();
}

void ui_defaults::notify_owner(int n) {
    // A negative uiEventNum therefore keeps a control from telling its owner.
    if (uiEventObject.empty() || n < 0) return;
    runtime().notify(uiEventObject, n, this);
}

void ui_defaults::raise_click() {
    soundindex = 1;
    on_user(10, this);
}

void ui_defaults::start_animation(int kind, int type, int length) {
    // Handler 12 receives only a number, so the settings travel in these fields and replace what
    // uiEaseType and uiEaseDur held.
    EaseKind = kind;
    uiEaseType = type;
    uiEaseDur = length;
    on_user(12, this);
}

void ui_defaults::on_user(int n, Instance*) {
    switch (n) {
    case 10:
        if (uiClickSound.none()) return;
        if (uiCallBackSound == 0) {
            if (soundindex == 1 && uiClickSound.sound >= 0) engine_.audio.play(uiClickSound.sound, false, 1);
        } else if (uiCallBackSound == 1) {
            // The routine is looked up by name at each click and gets soundindex; a name with no
            // routine plays nothing.
            if (const Sound_Routine* r = toolkit_->routines.sound(uiClickSound.routine)) (*r)(soundindex);
        }
        return;
    case 11: apply_size_requests(); return;
    case 12: {
        auto& a = runtime().create<ui_ani_control>(x, y, engine_);
        a.EaseKind = EaseKind;
        a.EaseControl = this;
        a.EaseType = uiEaseType;
        a.EaseCurTime = 0;
        a.EaseDur = uiEaseDur;
        a.EaseCurValue = uiEaseCurValue;
        a.set_depth(depth() - 1);
        a.persistent = persistent;
        // Raised last, when the animator has its target, type, length and starting value.
        a.StartEase = 1;
        return;
    }
    default: return;
    }
}

}  // namespace zv
