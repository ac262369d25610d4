/*
 * Turns one Usage record into three texts: terminal help, a version line and a roff manual page.
 * The help path breaks text into words and refills them to a fixed width, terms in a left column
 * and explanations in a right one. The manual path leaves line filling to roff; it escapes the
 * text and picks a font for the words of a term. Both append to one growing string, so wrap() must
 * be told the column its caller has already reached.
 */
#include "engine/cli/usage.h"

#include <cctype>
#include <sstream>

namespace zv {

namespace {

constexpr std::size_t help_width = 79;
constexpr std::size_t term_column = 24;

// Splits on any run of white space, so line breaks and double spaces in the source text vanish
// when it is refilled.
std::vector<std::string> words_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// TEXT wrapped to help_width, every line after INDENT spaces; the first line starts at column FIRST (the
// caller has written that much already).
void wrap(std::string& out, const std::string& text, std::size_t indent, std::size_t first) {
    std::size_t col = first;
    bool line_empty = true;
    for (const std::string& w : words_of(text)) {
        // The 1 is the joining space: at column 70 a word of 8 ends at 79 and stays, one of 9
        // moves down. A word longer than a whole line is written unbroken, since an empty line
        // takes a word without this test.
        if (!line_empty && col + 1 + w.size() > help_width) {
            out += "\n" + std::string(indent, ' ');
            col = indent;
            line_empty = true;
        }
        if (!line_empty) {
            out += ' ';
            ++col;
        }
        out += w;
        col += w.size();
        line_empty = false;
    }
    out += "\n";
}

void help_entries(std::string& out, const std::vector<Usage_Entry>& entries) {
    for (const Usage_Entry& e : entries) {
        out += "  " + e.term;
        std::size_t col = 2 + e.term.size();
        // At least two spaces part the term from its text: a term of 20 characters ends at column
        // 22 and stays on the line, one of 21 sends its text to the next. The test also keeps the
        // unsigned subtraction below from wrapping around.
        if (col + 2 > term_column) {
            out += "\n" + std::string(term_column, ' ');
        } else {
            out += std::string(term_column - col, ' ');
        }
        wrap(out, e.text, term_column, term_column);
    }
}

// Text as roff reads it literally: backslashes and minus signs escaped, no line taken for a request.
std::string roff(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    // \& prints nothing but hides a leading dot or quote, which roff would otherwise read as the
    // start of a request.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

// A placeholder is written in capitals (S, DIR, TEXT): italic. Bars and brackets stay plain; the rest is typed
// as it stands: bold.
bool is_placeholder(const std::string& core) {
    // At least one capital is required, so a core of dots or underscores alone is not a
    // placeholder.
    bool letter = false;
    for (char c : core) {
        if (std::isupper(static_cast<unsigned char>(c)))
            letter = true;
        else if (c != '_' && c != '.')
            return false;  // F11 is a key, not a placeholder
    }
    return letter;
}

// Peels brackets and closing punctuation off a word and sets the font on the core alone: "[--seed
// S]," gives a plain "[", a bold "--seed", an italic "S" and a plain "],".
std::string roff_term(const std::string& term) {
    std::string out;
    for (const std::string& w : words_of(term)) {
        if (!out.empty()) out += ' ';
        std::size_t b = 0, e = w.size();
        while (b < e && (w[b] == '[' || w[b] == '(')) ++b;
        while (e > b && (w[e - 1] == ']' || w[e - 1] == ')' || w[e - 1] == ',' || w[e - 1] == '.')) --e;
        const std::string core = w.substr(b, e - b);
        out += roff(w.substr(0, b));
        // An empty core (a word made of punctuation alone) and the separators get no font change.
        if (core.empty() || core == "|" || core == "/")
            out += roff(core);
        else
            out += (is_placeholder(core) ? "\\fI" : "\\fB") + roff(core) + "\\fR";
        out += roff(w.substr(e));
    }
    return out;
}

void man_entries(std::string& out, const std::vector<Usage_Entry>& entries) {
    // .TP takes the next line as the tag and what follows as the indented body, so the term has to
    // stay on one line; roff_term() joins its words with single spaces.
    for (const Usage_Entry& e : entries) out += ".TP\n" + roff_term(e.term) + "\n" + roff(e.text) + "\n";
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// "SCRIPT COMMANDS" as a help heading: "Script commands".
std::string capitalized(const std::string& title) {
    std::string s = title;
    for (std::size_t i = 1; i < s.size(); ++i) s[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
    return s;
}

}  // namespace

std::string help_text(const Usage& u) {
    std::string out = "usage: " + u.name + " ";
    // The 8 counts "usage: " and the space after the name, so continuation lines start under the
    // synopsis.
    wrap(out, u.synopsis, 8 + u.name.size(), 8 + u.name.size());
    if (!u.description.empty()) {
        out += "\n";
        wrap(out, u.description.front(), 0, 0);
    }
    if (!u.options.empty()) {
        out += "\nOptions:\n";
        help_entries(out, u.options);
    }
    for (const Usage_Section& s : u.sections) {
        if (!s.in_help) continue;
        out += "\n" + capitalized(s.title) + ":\n";
        for (const std::string& p : s.paragraphs) {
            out += "  ";
            wrap(out, p, 2, 2);
        }
        help_entries(out, s.entries);
    }
    return out;
}

std::string version_text(const Usage& u, const std::string& version) { return u.name + " " + version + "\n"; }

std::string man_page(const Usage& u, const std::string& version, const std::string& date) {
    std::string out = ".TH " + roff(upper(u.name)) + " " + std::to_string(u.section) + " \"" + date + "\" \"" +
                      roff(u.name) + " " + version + "\" \"" + (u.section == 6 ? "Games Manual" : "User Commands") +
                      "\"\n";
    out += ".SH NAME\n" + roff(u.name) + " \\- " + roff(u.summary) + "\n";
    // .B sets its own line in bold; the synopsis on the next line brings its own fonts.
    out += ".SH SYNOPSIS\n.B " + roff(u.name) + "\n" + roff_term(u.synopsis) + "\n";
    if (!u.description.empty()) {
        out += ".SH DESCRIPTION\n";
        // .PP goes between paragraphs; the first one follows the heading directly.
        for (std::size_t i = 0; i < u.description.size(); ++i)
            out += (i ? ".PP\n" : "") + roff(u.description[i]) + "\n";
    }
    if (!u.options.empty()) {
        out += ".SH OPTIONS\n";
        man_entries(out, u.options);
    }
    // in_help is not looked at here: the manual page gets the sections that --help leaves out too.
    for (const Usage_Section& s : u.sections) {
        out += ".SH " + roff(upper(s.title)) + "\n";
        for (std::size_t i = 0; i < s.paragraphs.size(); ++i)
            out += (i ? ".PP\n" : "") + roff(s.paragraphs[i]) + "\n";
        man_entries(out, s.entries);
    }
    if (!u.see_also.empty()) {
        out += ".SH SEE ALSO\n";
        for (std::size_t i = 0; i < u.see_also.size(); ++i) {
            const std::string& ref = u.see_also[i];
            const std::size_t paren = ref.find('(');
            // .BR alternates bold and roman: "zorvane(6)" becomes "zorvane" in bold and "(6)," in
            // roman, without the comma on the last one. A reference must contain "(", as substr()
            // throws when find() gave npos.
            out += ".BR " + roff(ref.substr(0, paren)) + " " + ref.substr(paren) +
                   (i + 1 < u.see_also.size() ? "," : "") + "\n";
        }
    }
    return out;
}

}  // namespace zv
