/*
 * Puts message, question and entry boxes before the player and brings back their answers. A modal
 * box runs its own loop of events and drawing until it is answered. Asynchronous boxes stand in a
 * queue whose front one takes events in filter and is drawn by draw_async, its answer waiting in
 * results_ until take_results. Without a backend, answer_from_script answers both sorts; the box
 * object itself then stays unanswered, so the answer is read from the reply and not from the box.
 */
#include "engine/dialogs/dialogs.h"

#include "engine/backend/backend.h"
#include "engine/gfx/frame_recorder.h"
#include "engine/runtime/number_text.h"

namespace zv {

namespace {

const char* kind_word(Dialog_Kind k) {
    switch (k) {
    case Dialog_Kind::message: return "message";
    case Dialog_Kind::question: return "question";
    case Dialog_Kind::text: return "text";
    case Dialog_Kind::number: return "number";
    }
    return "box";
}

}  // namespace

// A message box is confirmed without using up a queued answer. For the other kinds the answerer is
// asked only when the queue is empty. The answer is popped before it is checked, so one that does
// not fit the box is used up even though this throws. out must come in holding the box's default,
// since keep leaves it as it is.
Dialogs::Scripted_Reply Dialogs::answer_from_script(Dialog_Box& box, std::string& out) {
    const Dialog_Kind kind = box.kind();
    if (kind == Dialog_Kind::message) return {true, false};
    if (answers_.empty() && answerer) answers_.push_back(answerer(kind, box.text()));
    if (answers_.empty())
        throw Unanswered_Dialog(std::string("unanswered ") + kind_word(kind) + " box: \"" + box.text() + "\"");
    Scripted_Answer a = answers_.front();
    answers_.pop_front();
    if (kind == Dialog_Kind::question) {
        // The text is compared exactly: "yes" confirms, while "Yes" falls through to the last
        // throw, as keep does.
        if (a.kind == Scripted_Answer::yes || (a.kind == Scripted_Answer::text && a.value == "yes")) return {true, false};
        if (a.kind == Scripted_Answer::no || (a.kind == Scripted_Answer::text && a.value == "no")) return {false, false};
        if (a.kind == Scripted_Answer::cancel) {
            // As Escape on the screen: Cancel, or No where No is harmless; otherwise no answer at all.
            if (!box.escape_answers())
                throw Unanswered_Dialog("question box \"" + box.text() +
                                        "\" cannot be cancelled (Escape does nothing there); answer yes or no");
            return {false, box.has_cancel()};
        }
        throw Unanswered_Dialog("question box \"" + box.text() + "\" was given the answer \"" + a.value +
                                "\"; answer yes or no");
    }
    // An entry box takes no as Cancel, but yes as the typed word "yes".
    if (a.kind == Scripted_Answer::cancel || a.kind == Scripted_Answer::no) return {false, true};
    if (a.kind != Scripted_Answer::keep) out = a.kind == Scripted_Answer::yes ? "yes" : a.value;
    return {true, false};
}

const Dialog_Box* Dialogs::showing() const {
    if (modal_) return modal_;
    return async_.empty() ? nullptr : async_.front().box.get();
}

bool Dialogs::offers_keys() const { return backend_ && (finger_ || backend_->coarse_pointer()); }

void Dialogs::ready(Dialog_Box& box) const {
    if (offers_keys()) box.show_keys();
    if (micros) box.set_time(micros());
}

// A press or release also carries a position, so a tap with no move before it is remembered too.
void Dialogs::note_pointer(const Event& e) {
    if (const auto* m = std::get_if<Ev_Pointer_Move>(&e)) pointer_seen_ = *m;
    if (const auto* d = std::get_if<Ev_Pointer_Down>(&e)) pointer_seen_ = Ev_Pointer_Move{d->x, d->y};
    if (const auto* u = std::get_if<Ev_Pointer_Up>(&e)) pointer_seen_ = Ev_Pointer_Move{u->x, u->y};
}

void Dialogs::run(Dialog_Box& box) {
    log_.push_back(std::string(kind_word(box.kind())) + ": " + box.text());
    if (box.kind() == Dialog_Kind::message) messages_.push_back(box.text());
    if (!backend_) {
        std::string out = box.field();
        scripted_ = answer_from_script(box, out);
        scripted_field_ = out;
        return;
    }
    if (before_showing) before_showing();
    ready(box);
    // Clears modal_ on every way out, the early return and an exception included. The box belongs
    // to the caller, so showing() could otherwise hand out a pointer to a box that is gone.
    struct Shown {
        const Dialog_Box*& at;
        ~Shown() { at = nullptr; }
    } shown{modal_};
    modal_ = &box;
    Canvas& c = backend_->canvas();
    Surface overlay = c.make_surface(screen_width, screen_height);
    // A box waiting for an answer looks the same frame after frame; it is shown again only when it changes.
    Frame_Recorder look(c);
    bool first = true;
    while (!box.answered()) {
        for (const Event& e : backend_->poll_events()) {
            if (const auto* q = std::get_if<Ev_Quit>(&e)) {
                // The box stays neither confirmed nor cancelled, so question gives false, text
                // nullopt and number 0.
                if (q->at_once) {
                    quit_requested_ = true;
                    return;
                }
                // The box is put away only by a harmless way out; the close itself is asked about after.
                close_pending_ = true;
                if (box.escape_answers()) box.take(Ev_Key_Down{Key::escape}, c);
            }
            note_pointer(e);
            if (const auto* d = std::get_if<Ev_Pointer_Down>(&e)) finger_ = d->touch;
            if (micros) box.set_time(micros());
            if (box.take(e, c)) break;
        }
        look.push_target(overlay);
        look.clear_transparent();
        box.draw(look);
        look.pop_target();
        // end_frame stands first so that it runs on every pass; the other two tests force a
        // present even when the look has not changed.
        if (look.end_frame() || first || backend_->picture_lost()) backend_->present(overlay.image());
        first = false;
        backend_->wait_frame();
    }
}

void Dialogs::message(const std::string& text) {
    Dialog_Box box(Dialog_Kind::message, text);
    run(box);
}

bool Dialogs::question(const std::string& text, Escape_Means escape) {
    Dialog_Box box = Dialog_Box::question(text, escape);
    run(box);
    return backend_ ? box.confirmed() : scripted_.confirmed;
}

std::optional<bool> Dialogs::question_or_cancel(const std::string& text) {
    Dialog_Box box = Dialog_Box::question(text, Escape_Means::nothing, true);
    run(box);
    // A box given up by a quit at once is unanswered; without that test it would read as No.
    const bool cancelled = backend_ ? box.cancelled() || !box.answered() : scripted_.cancelled;
    if (cancelled) return std::nullopt;
    return backend_ ? box.confirmed() : scripted_.confirmed;
}

std::optional<std::string> Dialogs::text(const std::string& prompt, const std::string& def, Entry entry) {
    Dialog_Box box(Dialog_Kind::text, prompt, def, entry);
    run(box);
    bool ok = backend_ ? box.confirmed() : scripted_.confirmed;
    if (!ok) return std::nullopt;
    return backend_ ? box.field() : scripted_field_;
}

// A cancelled box, an entered 0 and a text that does not parse all give 0, so a caller who must
// tell them apart has to ask with text().
double Dialogs::number(const std::string& prompt, double def) {
    Dialog_Box box(Dialog_Kind::number, prompt, num_text(def));
    run(box);
    bool ok = backend_ ? box.confirmed() : scripted_.confirmed;
    if (!ok) return 0;
    double v = 0;
    return parse_number(backend_ ? box.field() : scripted_field_, v) ? v : 0;
}

// Handles count up from 1, clear of the -1 that Dialog_Result starts with. The box is logged and
// its keys are chosen here, even when it still waits behind others.
int Dialogs::open_async(Dialog_Kind kind, const std::string& prompt, const std::string& def, Entry entry) {
    int h = next_handle_++;
    log_.push_back(std::string(kind_word(kind)) + ": " + prompt);
    if (kind == Dialog_Kind::message) messages_.push_back(prompt);
    async_.push_back({h, std::make_unique<Dialog_Box>(kind, prompt, def, entry)});
    ready(*async_.back().box);
    return h;
}

Dialog_Result Dialogs::result_of(int handle, const Dialog_Box& box) const {
    Dialog_Result r;
    r.handle = handle;
    r.kind = box.kind();
    r.confirmed = box.confirmed();
    r.cancelled = box.cancelled();
    if (r.confirmed) {
        r.text = box.field();
        if (box.kind() == Dialog_Kind::number && !parse_number(r.text, r.number)) r.number = 0;
    }
    return r;
}

std::vector<Event> Dialogs::filter(std::vector<Event> events, Canvas& canvas) {
    // Runs whether or not a box is open, so that the next box opened knows if the last press was a
    // finger's.
    for (const Event& e : events)
        if (const auto* d = std::get_if<Ev_Pointer_Down>(&e)) finger_ = d->touch;
    if (async_.empty()) {
        // The pointer moved under a box that is gone now: the game hears where it went first.
        if (pointer_seen_) {
            events.insert(events.begin(), Event{*pointer_seen_});
            pointer_seen_.reset();
        }
        return events;
    }
    if (!backend_) {
        // Scripted: every open box is answered now, in the order opened.
        while (!async_.empty()) {
            // Taken off the queue before it is answered, so a box whose answer throws is not met
            // again at the next call.
            Async_Box a = std::move(async_.front());
            async_.pop_front();
            std::string out = a.box->field();
            const Scripted_Reply reply = answer_from_script(*a.box, out);
            Dialog_Result r;
            r.handle = a.handle;
            r.kind = a.box->kind();
            r.confirmed = reply.confirmed;
            r.cancelled = reply.cancelled;
            if (reply.confirmed) {
                r.text = out;
                if (r.kind == Dialog_Kind::number && !parse_number(r.text, r.number)) r.number = 0;
            }
            results_.push_back(r);
        }
        return events;
    }
    std::vector<Event> rest;
    // Once the last box is answered, the rest of the batch goes to the game. With one box open and
    // a press, a release on OK and a key, the box takes the first two and the key lands in rest; a
    // second box waiting would take the key instead.
    for (const Event& e : events) {
        if (std::holds_alternative<Ev_Quit>(e) || std::holds_alternative<Ev_Toggle_Fullscreen>(e)) {
            rest.push_back(e);
            continue;
        }
        if (async_.empty()) {
            rest.push_back(e);
            continue;
        }
        note_pointer(e);
        if (micros) async_.front().box->set_time(micros());
        if (async_.front().box->take(e, canvas)) {
            // The result is copied out first, because pop_front destroys the box.
            results_.push_back(result_of(async_.front().handle, *async_.front().box));
            async_.pop_front();
        }
    }
    return rest;
}

std::vector<Dialog_Result> Dialogs::take_results() {
    std::vector<Dialog_Result> out;
    // Swapping empties results_, so each answer is handed out once.
    out.swap(results_);
    return out;
}

void Dialogs::draw_async(Canvas& canvas) {
    if (!async_.empty()) async_.front().box->draw(canvas);
}

}  // namespace zv
