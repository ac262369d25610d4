#pragma once
#include <string>

namespace zv {

enum class Dialog_Kind { message, question, text, number };

// What Escape does on a question. Where both answers change the game it does nothing; where No leaves things
// as they were, it means No. A question that also offers Cancel takes Escape as Cancel.
enum class Escape_Means { nothing, no };

// What an entry box asks for, and so which of the game's keys it offers: the letters, or the digits of an amount.
enum class Entry { text, amount };

// The answer of an asynchronous box, delivered to every instance.
struct Dialog_Result {
    int handle = -1;
    Dialog_Kind kind = Dialog_Kind::text;
    bool confirmed = false;  // false: cancelled
    bool cancelled = false;  // an entry box's Cancel, a three-way question's Cancel
    std::string text;        // the entered text (text boxes)
    double number = 0;       // the entered number (number boxes); 0 when not a number or cancelled
};

}  // namespace zv
