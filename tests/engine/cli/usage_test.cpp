// One description of a command line, two readers: the terminal's --help and the manual page.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/cli/usage.h"

namespace zv {
namespace {

// Its fields are picked to set off the special cases: dashes to escape, a paragraph to wrap, an
// option too long for its column, a leading dot, a backslash, and a section kept out of the help.
Usage sample() {
    return Usage{
        .name = "toy-tool",
        .section = 1,
        .summary = "a tool with a dash-y name",
        .synopsis = "[--seed S] FILE",
        .description = {"First paragraph, printed by help too. It is long enough that it must be wrapped onto a "
                        "second line of the terminal, and even a third one if the wrapping is right.",
                        "Second paragraph, for the manual page only."},
        .options = {{"--seed S", "The seed."},
                    {"--a-very-long-option-name VALUE", "Its text starts on a line of its own."}},
        .sections = {{.title = "SCRIPT COMMANDS", .entries = {{"click NAME [K]", "Click it."}}},
                     {.title = "EXIT STATUS", .paragraphs = {".5 starts with a dot; back\\slash."},
                      .in_help = false}},
        .see_also = {"zorvane(6)", "other(1)"},
    };
}

// A newline at the end of the text gives no extra empty line.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

TEST(Usage, HelpFitsATerminalAndKeepsTheManualsOwnPartsOut) {
    const std::string h = help_text(sample());
    // rfind with position 0 looks only at the start, so this asks whether the help begins with the
    // usage line.
    EXPECT_EQ(h.rfind("usage: toy-tool [--seed S] FILE\n", 0), 0u) << h;
    for (const std::string& l : lines_of(h)) EXPECT_LE(l.size(), 79u) << l;
    EXPECT_NE(h.find("First paragraph"), std::string::npos);
    EXPECT_EQ(h.find("Second paragraph"), std::string::npos) << "the help gives the first paragraph only";
    // Texts start at column 24: two spaces, then 22 for the name. "--seed S" is padded to fit,
    // while the long option takes 31 and sends its text to the next line, indented by 24.
    EXPECT_NE(h.find("\nOptions:\n  --seed S              The seed.\n"), std::string::npos) << h;
    EXPECT_NE(h.find("  --a-very-long-option-name VALUE\n                        Its text"), std::string::npos) << h;
    EXPECT_NE(h.find("\nScript commands:\n  click NAME [K]        Click it.\n"), std::string::npos) << h;
    // Both spellings are looked for because the help changes the case of titles, as with "Script
    // commands" above.
    EXPECT_EQ(h.find("EXIT STATUS"), std::string::npos);
    EXPECT_EQ(h.find("Exit status"), std::string::npos);
}

TEST(Usage, VersionIsNameAndNumber) { EXPECT_EQ(version_text(sample(), "1.2"), "toy-tool 1.2\n"); }

TEST(Usage, ManPageHasTheUsualSectionsInRoff) {
    // The date is passed in, so the page does not depend on the day the test runs.
    const std::string m = man_page(sample(), "1.2", "2027-01-04");
    const auto lines = lines_of(m);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], ".TH TOY\\-TOOL 1 \"2027-01-04\" \"toy\\-tool 1.2\" \"User Commands\"");
    EXPECT_NE(m.find(".SH NAME\ntoy\\-tool \\- a tool with a dash\\-y name\n"), std::string::npos) << m;
    // What is typed as it stands is bold, what the user fills in is italic, and the brackets stay
    // in the plain font.
    EXPECT_NE(m.find(".SH SYNOPSIS\n.B toy\\-tool\n[\\fB\\-\\-seed\\fR \\fIS\\fR] \\fIFILE\\fR\n"), std::string::npos) << m;
    EXPECT_NE(m.find("Second paragraph"), std::string::npos);
    EXPECT_NE(m.find(".SH OPTIONS\n.TP\n\\fB\\-\\-seed\\fR \\fIS\\fR\nThe seed.\n"), std::string::npos) << m;
    EXPECT_NE(m.find(".SH SCRIPT COMMANDS\n.TP\n\\fBclick\\fR \\fINAME\\fR [\\fIK\\fR]\n"), std::string::npos) << m;
    // Roff reads \& as a character of no width, which keeps the dot from being first on its line,
    // and \e as a printed backslash.
    EXPECT_NE(m.find(".SH EXIT STATUS\n\\&.5 starts with a dot; back\\eslash.\n"), std::string::npos)
        << "a line starting with a dot is not taken for a request; a backslash is printed";
    // .BR switches between bold and roman, so the name is bold and its section is not; the comma
    // is left off after the last.
    EXPECT_NE(m.find(".SH SEE ALSO\n.BR zorvane (6),\n.BR other (1)\n"), std::string::npos) << m;
    // Roff would take a text line that begins with a dot as a request and not print it, so each
    // such line must be a known one.
    for (const std::string& l : lines) {
        if (l.empty() || l[0] != '.') continue;
        EXPECT_TRUE(l.rfind(".TH ", 0) == 0 || l.rfind(".SH ", 0) == 0 || l == ".TP" || l == ".PP" ||
                    l.rfind(".B ", 0) == 0 || l.rfind(".BR ", 0) == 0)
            << "only the requests it means to give: " << l;
    }
}

// Capitals alone do not make a placeholder: F11 and Alt+Enter stay bold, while DIR is italic.
TEST(Usage, AKeyNameIsTypedAsItStandsNotAPlaceholder) {
    Usage u = sample();
    u.options = {{"F11, Alt+Enter", "Fullscreen."}, {"--out DIR", "Where."}};
    const std::string m = man_page(u, "1", "2027-01-04");
    EXPECT_NE(m.find(".TP\n\\fBF11\\fR, \\fBAlt+Enter\\fR\n"), std::string::npos) << m;
    EXPECT_NE(m.find(".TP\n\\fB\\-\\-out\\fR \\fIDIR\\fR\n"), std::string::npos) << m;
}

TEST(Usage, TheGamesSectionIsTheGamesManual) {
    Usage u = sample();
    // Section 6 changes the heading from the "User Commands" that section 1 gives.
    u.section = 6;
    EXPECT_NE(man_page(u, "1", "2027-01-04").find("\"Games Manual\"\n"), std::string::npos);
}

}  // namespace
}  // namespace zv
