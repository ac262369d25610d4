#pragma once
#include <string>

namespace zv {

enum class Dialog_Kind { message, question, text, number };

// The answer of an asynchronous box, delivered to every instance.
struct Dialog_Result {
    int handle = -1;
    Dialog_Kind kind = Dialog_Kind::text;
    bool confirmed = false;  // false: cancelled
    std::string text;        // the entered text (text boxes)
    double number = 0;       // the entered number (number boxes); 0 when not a number or cancelled
};

}  // namespace zv
