#pragma once
#include <iosfwd>
#include <string>

namespace zv {

// Plays the real game without a window from a script, one command a line ("#" starts a comment):
//   data DIR | seed N | frames N | restart                (the program starts again on the same data)
//   click NAME [K] | press NAME [K] | release NAME [K] | hover NAME [K] | leave NAME [K] | point X Y | down | up
//   key NAME | type TEXT
//   answer TEXT | answer yes | answer no | cancel        (for the next boxes, in order; cancel is Escape)
//   close                                               (the window's close button)
//   force N...                                          (the next whole-number random draws)
//   set FILE SECTION KEY VALUE | enter SCREEN            (a key written through the file guard; a screen asked for)
//   field NAME VALUE | deposit AMOUNT                    (a game field set; money paid in at the bank's counter)
//   expect screen NAME | expect message TEXT | expect field NAME VALUE | expect ini FILE SECTION KEY VALUE
//   print field NAME | print ini FILE SECTION KEY | print file NAME | print screen | print messages |
//   print text NAME [K] (a control's text) | print rows NAME [K] (a list's rows, a memo's lines) | shot FILE
// Prints are NAME=VALUE lines on `out`. The first failed expect, or a box nobody answered, is reported on `err`
// with its line, and the result is 1; a good run gives 0.
// A data folder the run made for itself is removed at the end, unless `keep`.
int run_script(std::istream& script, const std::string& script_name, std::ostream& out, std::ostream& err,
               bool keep = false);

}  // namespace zv
