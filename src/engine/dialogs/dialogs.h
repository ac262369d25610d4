#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/dialogs/dialog_box.h"
#include "engine/dialogs/dialog_types.h"
#include "engine/input/events.h"

namespace zv {

class Backend;

// A box that nobody was there to answer: in a scripted run this fails the run and shows the box's text.
struct Unanswered_Dialog : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Scripted_Answer {
    // keep: confirm a text box with the default it offered, as Enter on an untouched box does.
    // cancel: what Escape does; a question that Escape does not answer fails the run.
    enum Kind { text, yes, no, cancel, keep } kind = text;
    std::string value;
};

// Message, question, text and number boxes. Modal boxes block the caller until answered; asynchronous ones
// return a handle and their answer is delivered later to every instance. With a backend the player answers on
// screen; without one the answers come from a queue (message boxes acknowledge themselves and are recorded).
class Dialogs {
  public:
    void use_backend(Backend* b) { backend_ = b; }
    // Called before a box is first shown on screen, so that a box opened while a frame is being drawn shows
    // what has been drawn of it (the engine puts its held-back drawing on the canvas).
    std::function<void()> before_showing;
    // The clock, in microseconds, for the keys' double tap.
    std::function<std::uint64_t()> micros;
    // An entry box shows the game's keys when the last press was a finger's, or when the backend's pointer
    // is one (a phone's page); with a mouse and a keyboard it shows none.
    bool offers_keys() const;

    void message(const std::string& text);
    // Yes or No. Escape answers No only where the asker says No leaves things as they were.
    bool question(const std::string& text, Escape_Means escape = Escape_Means::nothing);
    // Yes, No or Cancel: true, false, or nullopt for Cancel (and Escape).
    std::optional<bool> question_or_cancel(const std::string& text);
    // nullopt when cancelled. An amount asked as text (to read it the game's way) says so, for its keys.
    std::optional<std::string> text(const std::string& prompt, const std::string& def = "", Entry entry = Entry::text);
    // 0 when cancelled or not a number
    double number(const std::string& prompt, double def = 0);

    // The box on screen now, modal or asynchronous; null for none.
    const Dialog_Box* showing() const;

    int open_async(Dialog_Kind kind, const std::string& prompt, const std::string& def = "",
                   Entry entry = Entry::text);
    bool async_open() const { return !async_.empty(); }

    // Once per frame, before the game sees the events: an open asynchronous box takes them.
    std::vector<Event> filter(std::vector<Event> events, Canvas& canvas);
    std::vector<Dialog_Result> take_results();
    // Draws the open asynchronous box, if any, onto the current target.
    void draw_async(Canvas& canvas);

    // Scripted answers
    void queue(Scripted_Answer a) { answers_.push_back(std::move(a)); }
    // Answers a box when the queue is empty (a random player, say), given the box's kind and text; without
    // one such a box is unanswered.
    std::function<Scripted_Answer(Dialog_Kind, const std::string&)> answerer;
    std::size_t queued() const { return answers_.size(); }
    void clear_queue() { answers_.clear(); }
    // Forgets the boxes shown so far, for a long scripted run that would otherwise remember every one.
    void clear_record() {
        messages_.clear();
        log_.clear();
    }
    const std::vector<std::string>& messages() const { return messages_; }
    std::string last_message() const { return messages_.empty() ? "" : messages_.back(); }
    // Every box shown, in order, as "message: ...", "question: ...", "text: ...", "number: ...".
    const std::vector<std::string>& log() const { return log_; }

    // The system ended the program while a modal box was open: the box was given up unanswered.
    bool quit_requested() const { return quit_requested_; }
    // True once after the window was closed while a modal box was open. A box with a harmless way out took
    // it; the close is the game's to answer once the box is gone.
    bool take_close() { return std::exchange(close_pending_, false); }

  private:
    struct Async_Box {
        int handle;
        std::unique_ptr<Dialog_Box> box;
    };
    // Runs a box to its answer: on screen, or from the queue.
    void run(Dialog_Box& box);
    struct Scripted_Reply {
        bool confirmed = false;
        bool cancelled = false;
    };
    Scripted_Reply answer_from_script(Dialog_Box& box, std::string& out);
    Dialog_Result result_of(int handle, const Dialog_Box& box) const;

    Backend* backend_ = nullptr;
    std::deque<Scripted_Answer> answers_;
    std::vector<std::string> messages_;
    std::vector<std::string> log_;
    std::deque<Async_Box> async_;
    std::vector<Dialog_Result> results_;
    std::string scripted_field_;  // the last scripted modal answer
    Scripted_Reply scripted_;
    // Where a box last saw the pointer: the game is told once the box is gone, so that nothing under the
    // box's place believes the pointer is still where the box found it.
    std::optional<Ev_Pointer_Move> pointer_seen_;
    void note_pointer(const Event& e);
    // Shows the game's keys in an entry box that offers_keys(); sets its clock.
    void ready(Dialog_Box& box) const;
    bool finger_ = false;  // the last press was a finger's
    const Dialog_Box* modal_ = nullptr;  // the modal box on screen
    int next_handle_ = 1;
    bool quit_requested_ = false;
    bool close_pending_ = false;
};

}  // namespace zv
