/*
 * Runs the program one frame at a time over a list of owned instances, and builds and tears down
 * the screens they live on. Each phase of a frame takes a fresh list of the instances that take
 * part, then checks each one again just before its handler, because any handler may destroy or
 * deactivate others. Destroyed instances stay allocated until the frame's end, which keeps those
 * raw pointers usable. Screen requests are likewise only recorded while handlers run and carried
 * out last. A first screen has to be registered and started before frames have anything to show.
 */
#include "engine/runtime/runtime.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/backend/backend.h"

namespace zv {

Runtime::~Runtime() {
    // Destruction handlers are not run when the whole runtime goes away.
    instances_.clear();
}

// The first name added becomes the first screen unless one was set before. Adding a name again
// replaces its builder.
void Runtime::add_screen(std::string_view name, Screen_Builder build) {
    screens_[std::string(name)] = std::move(build);
    if (first_screen_.empty()) first_screen_ = name;
}

void Runtime::start() {
    if (first_screen_.empty() || !has_screen(first_screen_)) throw std::logic_error("no first screen");
    enter(first_screen_);
}

// Names come out sorted, because screens_ is an ordered map, and not in the order they were added.
std::vector<std::string> Runtime::screen_names() const {
    std::vector<std::string> names;
    for (const auto& [name, build] : screens_) names.push_back(name);
    return names;
}

void Runtime::goto_screen(std::string_view name) {
    if (!has_screen(name)) {
        if (!on_unknown_screen) throw std::logic_error("there is no screen named \"" + std::string(name) + "\"");
        on_unknown_screen(name);
        return;
    }
    last_requested_ = name;
    if (request_ == Request::restart_program) return;  // nothing outranks starting over
    request_ = Request::go;
    request_name_ = name;
}

void Runtime::restart_screen() {
    if (request_ == Request::restart_program) return;
    request_ = Request::restart_screen;
    request_name_ = current_;
}

void Runtime::restart_program() {
    request_ = Request::restart_program;
    request_name_ = first_screen_;
}

std::string Runtime::requested_screen() const { return request_ == Request::none ? "" : request_name_; }

// Runs before on_create, so that handler already sees its runtime, serial and position. The serial
// later breaks ties in drawing order.
void Runtime::adopt(std::unique_ptr<Instance> inst, double px, double py) {
    inst->runtime_ = this;
    inst->serial_ = next_serial_++;
    inst->born_frame_ = frame_;
    inst->x = inst->xstart = px;
    inst->y = inst->ystart = py;
    instances_.push_back(std::move(inst));
}

// An instance born in frame 7 is left out while frame 7 runs and joins in frame 8, as 7 < 8.
// Between frames the birth test is waived.
bool Runtime::takes_part(const Instance& i) const {
    return i.alive_ && i.active_ && (i.born_frame_ < frame_ || !in_frame_);
}

// A snapshot: handlers may create instances and so reallocate instances_ while a caller loops.
// Entries can go stale, hence the repeated takes_part checks in the loops.
std::vector<Instance*> Runtime::participants() const {
    std::vector<Instance*> out;
    out.reserve(instances_.size());
    for (const auto& p : instances_)
        if (takes_part(*p)) out.push_back(p.get());
    return out;
}

std::vector<Instance*> Runtime::all_instances() const {
    std::vector<Instance*> out;
    for (const auto& p : instances_)
        if (p->alive_) out.push_back(p.get());
    return out;
}

std::vector<Instance*> Runtime::instances_of(std::string_view kind, bool include_inactive) const {
    std::vector<Instance*> out;
    for (const auto& p : instances_)
        if (p->alive_ && (include_inactive || p->active_) && p->is_kind(kind)) out.push_back(p.get());
    return out;
}

Instance* Runtime::first_of(std::string_view kind, bool include_inactive) const {
    for (const auto& p : instances_)
        if (p->alive_ && (include_inactive || p->active_) && p->is_kind(kind)) return p.get();
    return nullptr;
}

// Unlike the frame phases this does not test the birth frame, so an instance created earlier in
// the same frame is notified too. A negative n is ignored.
void Runtime::notify(std::string_view kind, int n, Instance* caller) {
    if (n < 0) return;
    for (Instance* i : instances_of(kind))
        if (i->alive_ && i->active_) i->on_user(n, caller);
}

void Runtime::notify(Instance& target, int n, Instance* caller) {
    if (n >= 0 && target.alive_ && target.active_) target.on_user(n, caller);
}

void Runtime::frame(const std::vector<Event>& events, const std::vector<Dialog_Result>& dialog_results) {
    if (ended_) return;
    // Counted up before anything runs, so instances made between frames are already older than
    // this one and take part.
    ++frame_;
    in_frame_ = true;
    arm_sequences();

    // 1. Input and dialog results
    input_.pressed = input_.released = false;
    input_.wheel = 0;
    for (const Event& e : events) handle_pointer_event(e);
    // Instances may have moved or appeared since the last pointer event, so hover is worked out
    // again even when there was none.
    update_hover();
    // Pointer events are all handled by now: a press gets its first hold call in its own frame,
    // and a press released within the same frame gets none.
    if (input_.down)
        for (Instance* i : participants()) {
            if (!takes_part(*i)) continue;
            if (i->under(input_.x, input_.y)) i->on_hold();
            // Checked again because on_hold may just have destroyed or deactivated this instance.
            if (takes_part(*i)) i->on_hold_anywhere();
        }
    // Characters no handler took by the end of their frame are dropped; on a screen without an edit box
    // they would pile up for the whole game.
    input_.typed.clear();
    for (const Event& e : events) {
        if (auto* t = std::get_if<Ev_Text>(&e)) {
            input_.typed += t->text;
            input_.last_char = t->text;
            for (Instance* i : participants())
                if (takes_part(*i)) i->on_text(t->text);
        }
    }
    // Keys get their own pass after the text, so a frame's typed characters reach handlers before
    // any of its key presses, whatever order the events came in.
    for (const Event& e : events) {
        if (auto* k = std::get_if<Ev_Key_Down>(&e)) {
            input_.held.insert(k->key);
            input_.last_key = k->key;
            input_.last_repeat = k->repeat;
            input_.shift = k->shift;
            for (Instance* i : participants())
                if (takes_part(*i)) i->on_key_press(k->key);
        } else if (auto* u = std::get_if<Ev_Key_Up>(&e)) {
            input_.held.erase(u->key);
            if (u->key == Key::shift) input_.shift = false;
            for (Instance* i : participants())
                if (takes_part(*i)) i->on_key_release(u->key);
        } else if (const auto* q = std::get_if<Ev_Quit>(&e)) {
            if (q->at_once || !on_close) end_program();
            else on_close();
        }
    }
    for (const Dialog_Result& r : dialog_results)
        for (Instance* i : participants())
            if (takes_part(*i)) i->on_dialog_result(r);

    // 2. Frame timers
    run_timers();
    // 3. Per-frame handlers
    for (Instance* i : participants())
        if (takes_part(*i)) i->on_step();
    // 4. Sequences
    run_sequences();
    particles_.step();
    // 5. Drawing
    draw();
    // 6. Screen change
    finish_frame();
}

void Runtime::handle_pointer_event(const Event& e) {
    auto press_phase = [&](bool press) {
        for (Instance* i : participants()) {
            if (!takes_part(*i)) continue;
            if (i->under(input_.x, input_.y)) press ? i->on_press() : i->on_release();
        }
        // A second pass over a new list: every instance under the pointer has been served before
        // the first "anywhere" handler runs.
        for (Instance* i : participants())
            if (takes_part(*i)) press ? i->on_press_anywhere() : i->on_release_anywhere();
    };
    if (auto* m = std::get_if<Ev_Pointer_Move>(&e)) {
        // The offset found at the press applies to the whole touch. A press at (100, 50) aimed to
        // (108, 46) stores (8, -4), so a move to (120, 60) reads as (128, 56).
        input_.x = m->x + touch_dx_;
        input_.y = m->y + touch_dy_;
        update_hover();
    } else if (auto* d = std::get_if<Ev_Pointer_Down>(&e)) {
        // A second press while one is held only moves the pointer. It starts no new press and
        // leaves the offset alone.
        if (input_.down) {
            input_.x = d->x + touch_dx_;
            input_.y = d->y + touch_dy_;
            update_hover();
            return;
        }
        double ax = d->x, ay = d->y;
        touch_dx_ = touch_dy_ = 0;
        if (d->touch && d->reach > 0 && aim_touch && aim_touch(ax, ay, d->reach)) {
            touch_dx_ = ax - d->x;
            touch_dy_ = ay - d->y;
        }
        input_.x = ax;
        input_.y = ay;
        // Hover is settled before the press, so an instance gets on_enter ahead of on_press even
        // when a finger lands straight on it.
        update_hover();
        input_.down = true;
        input_.pressed = true;
        input_.touch = d->touch;
        press_phase(true);
    } else if (auto* u = std::get_if<Ev_Pointer_Up>(&e)) {
        // The lift still uses the offset, which is cleared only afterwards, so the release lands
        // where the moved touch was.
        input_.x = u->x + touch_dx_;
        input_.y = u->y + touch_dy_;
        update_hover();
        if (!input_.down) return;
        touch_dx_ = touch_dy_ = 0;
        input_.down = false;
        input_.released = true;
        press_phase(false);
    } else if (auto* w = std::get_if<Ev_Wheel>(&e)) {
        input_.wheel += w->dy;
        for (Instance* i : participants())
            if (takes_part(*i) && i->under(input_.x, input_.y)) i->on_wheel(w->dy);
        for (Instance* i : participants())
            if (takes_part(*i)) i->on_wheel_anywhere(w->dy);
    }
}

void Runtime::update_hover() {
    for (Instance* i : participants()) {
        if (!takes_part(*i)) continue;
        bool inside = i->under(input_.x, input_.y);
        // The flag changes before the handler is called, and a call is made only when it changes,
        // so enter and leave alternate for each instance.
        if (inside && !i->pointer_inside_) {
            i->pointer_inside_ = true;
            i->on_enter();
        } else if (!inside && i->pointer_inside_) {
            i->pointer_inside_ = false;
            i->on_leave();
        }
    }
}

void Runtime::run_timers() {
    for (Instance* i : participants()) {
        for (int n = 0; n < Instance::timer_count; ++n) {
            if (!takes_part(*i)) break;
            int& t = i->timers_[static_cast<std::size_t>(n)];
            // A timer marked as set in this frame is not counted yet. One set to 3 in frame 10
            // goes to 2 in frame 11, 1 in frame 12, and fires in frame 13.
            if (i->timer_set_in_[static_cast<std::size_t>(n)] == frame_) continue;
            if (t > 0 && --t == 0) {
                // Marked idle before the handler runs, so a handler that sets the same timer again
                // is not overwritten.
                t = -1;
                i->on_timer(n);
            }
        }
    }
}

void Runtime::arm_sequences() {
    for (const auto& p : instances_) p->seq_armed_ = p->alive_ && p->active_ && p->seq.running;
}

void Runtime::run_sequences() {
    for (Instance* i : participants()) {
        if (!takes_part(*i) || !i->seq_armed_) continue;
        Sequence_Runner& r = i->seq;
        if (!r.sequence || !r.running) continue;
        const Sequence* s = r.sequence;
        int c = r.counter;
        // The counter moves on before the step fires, so a step that jumps, stops or attaches
        // another sequence has the last word. With a last step of 5 and loop set, counter 5 fires
        // step 5 and leaves 0 for the next frame.
        r.counter = c + 1;
        if (r.loop && r.counter > s->last_step()) r.counter = 0;
        auto it = s->steps.find(c);
        if (it != s->steps.end()) it->second(*i);
    }
}

void Runtime::draw() {
    bool moved = view_x != 0 || view_y != 0;
    if (moved) {
        if (!world_.valid() || world_.width() != canvas_.width() || world_.height() != canvas_.height())
            world_ = canvas_.make_surface(canvas_.width(), canvas_.height());
        canvas_.push_target(world_);
    }
    // Layers scroll on each call of draw, hidden ones included, and before first_layer_covers
    // tests their positions.
    for (Background_Layer& b : backgrounds_) {
        b.x += b.hspeed;
        b.y += b.vspeed;
    }
    if (draw_back_color && !first_layer_covers()) canvas_.clear(back_color);
    for (Background_Layer& b : backgrounds_) {
        if (!b.visible) continue;
        if (b.use_color) {
            // A wash at part strength lets the layer below show through.
            const double was = canvas_.alpha();
            canvas_.set_alpha(was * std::clamp(b.alpha, 0.0, 1.0));
            canvas_.rect(0, 0, canvas_.width(), canvas_.height(), b.color);
            canvas_.set_alpha(was);
            continue;
        }
        if (!b.image.valid()) continue;
        double w = b.image.width() * b.xscale, h = b.image.height() * b.yscale;
        // A size of zero or less would keep the tiling loops below from ever advancing.
        if (w <= 0 || h <= 0) continue;
        // Brings the start into (-w, 0], so tiling begins at or left of the edge. With w = 64, x =
        // 10 gives -54, x = -10 stays -10 and x = 64 gives 0.
        double x0 = b.tile_x ? std::fmod(b.x, w) - (std::fmod(b.x, w) > 0 ? w : 0) : b.x;
        double y0 = b.tile_y ? std::fmod(b.y, h) - (std::fmod(b.y, h) > 0 ? h : 0) : b.y;
        for (double yy = y0; yy < canvas_.height(); yy += h) {
            for (double xx = x0; xx < canvas_.width(); xx += w) {
                canvas_.image(b.image, 0, xx, yy, b.xscale, b.yscale, 0, c_white, b.alpha);
                if (!b.tile_x) break;
            }
            if (!b.tile_y) break;
        }
    }
    std::vector<Instance*> order;
    for (const auto& p : instances_)
        if (takes_part(*p) && p->visible) order.push_back(p.get());
    // Greater depth is drawn first and so ends up behind; at equal depth the later created
    // instance lies on top.
    std::stable_sort(order.begin(), order.end(), [](const Instance* a, const Instance* b) {
        if (a->depth_ != b->depth_) return a->depth_ > b->depth_;
        return a->serial_ < b->serial_;
    });
    for (Instance* i : order) {
        if (!i->alive_ || !i->active_) continue;
        canvas_.set_blend(Blend::normal);
        i->on_draw(canvas_);
        if (i->alive_) i->on_draw_end(canvas_);
    }
    // Undoes whatever blend, alpha or clip the draw handlers left set, before the particles are
    // drawn.
    canvas_.set_blend(Blend::normal);
    canvas_.set_alpha(1);
    canvas_.clear_clip();
    particles_.draw(canvas_);
    canvas_.set_blend(Blend::normal);
    if (moved) {
        canvas_.pop_target();
        // What the moved picture uncovers shows the screen's ground colour.
        canvas_.clear(draw_back_color ? back_color : c_black);
        // With view_x = 6 the picture shifts six pixels left and the strip on the right keeps the
        // ground colour.
        canvas_.image(world_.image(), 0, -view_x, -view_y);
    }
}

// The first layer drawn hides the whole target: an opaque colour or picture, square, unfaded, covering it.
bool Runtime::first_layer_covers() const {
    auto b = std::find_if(backgrounds_.begin(), backgrounds_.end(), [](const Background_Layer& l) { return l.visible; });
    if (b == backgrounds_.end() || canvas_.alpha() != 1 || canvas_.blend() != Blend::normal) return false;
    if (b->use_color) return b->alpha >= 1;
    if (b->tile_x || b->tile_y || b->alpha != 1 || !b->image.valid() || !canvas_.opaque(b->image)) return false;
    double w = b->image.width() * b->xscale, h = b->image.height() * b->yscale;
    double left = b->x - b->image.origin_x() * b->xscale, top = b->y - b->image.origin_y() * b->yscale;
    // On whole pixels, so no edge is left to rounding.
    auto whole = [](double v) { return v == std::floor(v); };
    // A picture 810 wide at left = -10 just covers a canvas 800 wide, since -10 + 810 = 800.
    return b->xscale > 0 && b->yscale > 0 && whole(left) && whole(top) && whole(w) && whole(h) && left <= 0 &&
           top <= 0 && left + w >= canvas_.width() && top + h >= canvas_.height();
}

void Runtime::finish_frame() {
    // Cleared first, so instances born in this frame count as participants and also get
    // on_program_end.
    in_frame_ = false;
    std::erase_if(instances_, [](const std::unique_ptr<Instance>& p) { return !p->alive_; });
    if (end_requested_) {
        for (Instance* i : participants()) i->on_program_end();
        ended_ = true;
        return;
    }
    // The request is copied and cleared before the new screen is entered, so one made by a builder
    // or hook survives and is carried out at the end of the next frame.
    Request req = request_;
    std::string name = request_name_;
    request_ = Request::none;
    request_name_.clear();
    switch (req) {
    case Request::none:
        return;
    case Request::go:
    case Request::restart_screen:
        discard(true);
        // Set before enter, so the builder and the hooks can already ask restarted().
        restarted_ = req == Request::restart_screen;
        enter(name);
        return;
    case Request::restart_program:
        discard(false);
        restarted_ = false;
        if (on_program_restart) on_program_restart();
        enter(first_screen_);
        return;
    }
}

void Runtime::discard(bool keep_persistent) {
    // Leaving a screen discards its objects without running their destruction handlers.
    std::erase_if(instances_, [&](const std::unique_ptr<Instance>& p) { return !(keep_persistent && p->persistent); });
}

// The old screen's look is reset before the builder runs, so that what the builder sets is kept.
// Persistent instances are still in the list at this point.
void Runtime::enter(const std::string& name) {
    current_ = name;
    if (on_enter) on_enter(name);
    backgrounds_.clear();
    back_color = c_black;
    draw_back_color = true;
    view_x = view_y = 0;
    world_ = Surface{};  // a screen's shake is its own; a whole screen's picture is not kept for the next
    particles_.clear();
    auto it = screens_.find(name);
    if (it != screens_.end()) it->second(*this);
    if (on_screen_built) on_screen_built(*this);
}

}  // namespace zv
