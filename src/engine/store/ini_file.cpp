/*
 * Keeps INI text as a list of tagged lines and runs one such document against a Data_Store.
 * Ini_Doc::parse cuts the text into headers, entries and text chunks, each with a section number,
 * and serialize joins them again. Lookups and edits scan that list by section number, so a section
 * split over several headers acts as one. Ini_Store holds the document between open and close:
 * writes and deletes change it in memory and raise changed_, and close goes by that flag when it
 * decides whether to write to the store.
 */
#include "engine/store/ini_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_set>

#include "engine/store/data_store.h"

namespace zv {

namespace {

// parse has already cut the lines at "\n", so it is not listed. "\r" is, so a stray one at the end
// of a name or value does not become part of it.
constexpr std::string_view blanks = " \t\r\v\f";

// Gives a view into the caller's text, not a copy, so the result lives as long as that text. Empty
// or blank input gives an empty view.
std::string_view trim(std::string_view s) {
    const std::size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const std::size_t last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

bool is_trimmed(std::string_view s) { return trim(s).size() == s.size(); }

bool holds_line_break(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

std::string ini_number_text(double value) {
    if (!std::isfinite(value) || value == 0) return "0";
    // The shortest round-trip digits, then laid out without an exponent where that stays readable.
    char buf[64];
    // Scientific form has one fixed shape to take apart: a digit, perhaps "." and more digits,
    // then "e" and a signed exponent. 26875.5 comes out as "2.68755e+04".
    const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<std::size_t>(result.ptr - buf));
    std::string out;
    if (sci.front() == '-') {
        out.push_back('-');
        sci.remove_prefix(1);
    }
    const std::size_t e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e)) {
        if (c != '.') digits.push_back(c);
    }
    std::string_view exp_text = sci.substr(e + 1);
    const bool exp_negative = exp_text.front() == '-';
    // The sign is taken off by hand because from_chars refuses a leading "+": "+04" becomes "04"
    // and reads as 4.
    exp_text.remove_prefix(1);
    int exponent = 0;
    std::from_chars(exp_text.data(), exp_text.data() + exp_text.size(), exponent);
    if (exp_negative) exponent = -exponent;

    const int k = static_cast<int>(digits.size());
    // For 2.5 the digits are "25", the exponent is 0 and n is 1, so the point follows the "2". For
    // 0.05 the digits are "5", the exponent is -2 and n is -1: one zero stands between the point
    // and the first digit.
    const int n = exponent + 1;  // where the decimal point falls, counted from the first digit
    // The digits all lie before the point and zeros fill the rest: 20000 has digits "2" and n = 5,
    // so four zeros follow. 1e21 has n = 22 and falls through to the exponent form.
    if (k <= n && n <= 21) {
        out += digits;
        out.append(static_cast<std::size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
        // k is greater than n here, since the branch above took the other cases, so at least one
        // digit is left to follow the point.
        out += digits.substr(0, static_cast<std::size_t>(n));
        out.push_back('.');
        out += digits.substr(static_cast<std::size_t>(n));
    } else if (-6 < n && n <= 0) {
        out += "0.";
        // 0.000001 has n = -5 and gets five zeros before its "1". 1e-7 has n = -6, fails the test
        // above and is written with an exponent.
        out.append(static_cast<std::size_t>(-n), '0');
        out += digits;
    } else {
        out.push_back(digits.front());
        if (k > 1) {
            out.push_back('.');
            out += digits.substr(1);
        }
        out.push_back('e');
        // n - 1 is the exponent again. Its sign is written either way but the padding zero is not,
        // so "1e-07" from to_chars ends up as "1e-7".
        out.push_back(n - 1 >= 0 ? '+' : '-');
        out += std::to_string(std::abs(n - 1));
    }
    return out;
}

std::optional<double> ini_parse_number(std::string_view text) {
    text = trim(text);
    // from_chars takes a "-" itself but no "+", so one "+" is dropped first. Without the look at
    // the next character, "+-5" would read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end pointer shows whether the whole text was used: "12abc" stops after "12" and is
    // refused. A number beyond the range of a double, such as "1e999", comes back with an error
    // code.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    // from_chars also accepts words such as "inf" and "nan"; they are turned down here.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// ---- Ini_Doc ----

Ini_Doc Ini_Doc::parse(std::string_view text) {
    Ini_Doc doc;
    const std::size_t first_end = text.find('\n');
    if (first_end != std::string_view::npos && first_end > 0 && text[first_end - 1] == '\r') {
        doc.default_eol_ = Eol::crlf;
    }
    // Section 0 is "" from construction on, so lines above the first header have a valid number
    // before add_section_id has run.
    std::uint32_t current = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t nl = text.find('\n', pos);
        const bool has_end = nl != std::string_view::npos;
        // A last line without "\n" runs to the end of the text and keeps Eol::none, so serialize
        // adds no line end to it.
        const std::size_t next = has_end ? nl + 1 : text.size();
        const std::string_view whole = text.substr(pos, next - pos);
        std::string_view content = text.substr(pos, (has_end ? nl : text.size()) - pos);
        pos = next;
        Eol eol = Eol::none;
        if (has_end) {
            eol = Eol::lf;
            if (!content.empty() && content.back() == '\r') {
                content.remove_suffix(1);
                eol = Eol::crlf;
            }
        }

        const std::string_view t = trim(content);
        if (!t.empty() && t.front() == '[') {
            const std::size_t close = t.find(']');
            // A "[" line without "]" drops through to the text chunks even if it holds "=", so
            // "[a=b" is not an entry.
            if (close != std::string_view::npos) {
                // A name seen before gives its old number, so the lines under a second "[A]" join
                // the first. "[]" gives section 0. Text after the "]" stays in raw but is not part
                // of the name.
                current = doc.add_section_id(trim(t.substr(1, close - 1)));
                doc.lines_.push_back(Line{Kind::header, eol, current, std::string(content), {}});
                continue;
            }
        } else if (!t.empty() && t.front() != ';' && t.front() != '#') {
            const std::size_t eq = content.find('=');
            if (eq != std::string_view::npos) {
                const std::string_view key = trim(content.substr(0, eq));
                if (!key.empty()) {
                    doc.lines_.push_back(Line{Kind::entry, eol, current, std::string(content), std::string(key)});
                    continue;
                }
            }
        }
        // Comments, blank lines and junk are never looked at one by one: runs of them share one chunk.
        if (!doc.lines_.empty() && doc.lines_.back().kind == Kind::text && doc.lines_.back().section == current) {
            // The line goes in with its line end, which is why chunks carry Eol::none.
            doc.lines_.back().raw += whole;
        } else {
            doc.lines_.push_back(Line{Kind::text, Eol::none, current, std::string(whole), {}});
        }
    }
    return doc;
}

std::string_view Ini_Doc::eol_text(Eol eol) const {
    switch (eol) {
        case Eol::lf: return "\n";
        case Eol::crlf: return "\r\n";
        case Eol::none: break;
    }
    return "";
}

std::string Ini_Doc::serialize() const {
    std::size_t size = 0;
    // Two bytes per line cover the longest line end, "\r\n", so the appends below fit in the
    // reserved space.
    for (const Line& line : lines_) size += line.raw.size() + 2;
    std::string out;
    out.reserve(size);
    for (const Line& line : lines_) {
        out += line.raw;
        if (line.kind != Kind::text) out += eol_text(line.eol);
    }
    return out;
}

// Accepts names that parse would read back unchanged. With "]" allowed, "a]b" would be written as
// "[a]b]" and come back as "a".
bool Ini_Doc::is_valid_section_name(std::string_view section) {
    return is_trimmed(section) && section.find(']') == std::string_view::npos && !holds_line_break(section);
}

bool Ini_Doc::is_valid_key_name(std::string_view key) {
    if (key.empty() || !is_trimmed(key) || holds_line_break(key)) return false;
    if (key.find('=') != std::string_view::npos) return false;
    // A key starting with one of these would come back as a comment or a header instead of an
    // entry.
    return key.front() != ';' && key.front() != '#' && key.front() != '[';
}

std::optional<std::uint32_t> Ini_Doc::section_id(std::string_view section) const {
    const auto it = section_ids_.find(std::string(section));
    if (it == section_ids_.end()) return std::nullopt;
    return it->second;
}

// Numbers are indexes into section_names_, so that list and section_ids_ must grow together.
// Erasing a section does not free its number, and the numbers held by other lines keep their
// meaning.
std::uint32_t Ini_Doc::add_section_id(std::string_view section) {
    if (const auto id = section_id(section)) return *id;
    const auto id = static_cast<std::uint32_t>(section_names_.size());
    section_names_.emplace_back(section);
    section_ids_.emplace(std::string(section), id);
    return id;
}

// Closes the line that a new one will follow. Without it, a file ending in "x=1" with no line end
// would turn into "x=1y=2" when "y=2" is added.
void Ini_Doc::end_line(Line& line) const {
    if (line.kind == Kind::text) {
        if (!line.raw.empty() && line.raw.back() != '\n') line.raw += eol_text(default_eol_);
    } else if (line.eol == Eol::none) {
        line.eol = default_eol_;
    }
}

std::optional<std::string_view> Ini_Doc::find(std::string_view section, std::string_view key) const {
    const auto id = section_id(section);
    if (!id) return std::nullopt;
    for (const Line& line : lines_) {
        if (line.kind == Kind::entry && line.section == *id && line.key == key) {
            const std::string_view raw = line.raw;
            return trim(raw.substr(raw.find('=') + 1));
        }
    }
    return std::nullopt;
}

// A section's number outlives erase_section, so having one proves nothing and the lines are
// searched. Section 0 needs no header and also exists through its entries, but comments alone do
// not count.
bool Ini_Doc::has_section(std::string_view section) const {
    const auto id = section_id(section);
    if (!id) return false;
    return std::any_of(lines_.begin(), lines_.end(), [&](const Line& line) {
        return line.section == *id && (line.kind == Kind::header || (*id == 0 && line.kind == Kind::entry));
    });
}

std::vector<std::string> Ini_Doc::sections() const {
    std::vector<bool> seen(section_names_.size(), false);
    std::vector<std::string> names;
    for (const Line& line : lines_) {
        const bool counts = line.kind == Kind::header || (line.kind == Kind::entry && line.section == 0);
        if (counts && !seen[line.section]) {
            seen[line.section] = true;
            names.push_back(section_names_[line.section]);
        }
    }
    return names;
}

std::vector<std::string> Ini_Doc::keys(std::string_view section) const {
    std::vector<std::string> names;
    const auto id = section_id(section);
    if (!id) return names;
    // The views point at the key strings in lines_, which nothing here changes, so they hold for
    // the whole loop.
    std::unordered_set<std::string_view> seen;
    for (const Line& line : lines_) {
        if (line.kind == Kind::entry && line.section == *id && seen.insert(line.key).second) {
            names.push_back(line.key);
        }
    }
    return names;
}

// Tries an existing entry first, then the end of an existing section, then a new place. False
// covers both a bad name and an unchanged value, so a caller that must tell them apart checks the
// names first, as write_string does.
bool Ini_Doc::set(std::string_view section, std::string_view key, std::string_view value) {
    if (!is_valid_section_name(section) || !is_valid_key_name(key)) return false;
    std::string clean(value);
    std::replace_if(clean.begin(), clean.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');

    const auto id = section_id(section);
    if (id) {
        for (Line& line : lines_) {
            if (line.kind != Kind::entry || line.section != *id || line.key != key) continue;
            const std::string_view raw = line.raw;
            const std::size_t eq = raw.find('=');
            // Both sides are trimmed as find would do it: setting "k = 5" to " 5 " counts as no
            // change and keeps the line's bytes.
            if (trim(raw.substr(eq + 1)) == trim(clean)) return false;
            // Keep the writer's spacing around "=".
            std::size_t value_start = eq + 1;
            while (value_start < raw.size() && (raw[value_start] == ' ' || raw[value_start] == '\t')) ++value_start;
            // The new string is complete before it is assigned, so raw, a view into line.raw, is
            // still valid while it is read. For "k = 5" and the value "7", value_start is 4 and
            // the line becomes "k = 7".
            line.raw = std::string(raw.substr(0, value_start)) + clean;
            return true;
        }
    }

    Line entry{Kind::entry, default_eol_, 0, std::string(key) + "=" + clean, std::string(key)};
    if (id && has_section(section)) {
        // After the section's last key (or header), before any blank lines and comments that follow it.
        std::optional<std::size_t> anchor;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            if (lines_[i].section == *id && lines_[i].kind != Kind::text) anchor = i;
        }
        entry.section = *id;
        // has_section found a header or entry with this number, so anchor holds an index.
        end_line(lines_[*anchor]);
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*anchor + 1), std::move(entry));
        return true;
    }
    if (section.empty()) {
        // Keys without a section go before the first header, after any comments at the top.
        std::size_t at = 0;
        while (at < lines_.size() && lines_[at].section == 0) ++at;
        // Section 0 has no header or entry at this point, so the lines skipped are text. With at
        // == 0 nothing stands before the new entry and there is no line to close.
        if (at > 0) end_line(lines_[at - 1]);
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
        return true;
    }
    // Hands back the old number if the section was erased earlier from this document.
    const std::uint32_t new_id = add_section_id(section);
    if (!lines_.empty()) end_line(lines_.back());
    lines_.push_back(Line{Kind::header, default_eol_, new_id, "[" + std::string(section) + "]", {}});
    entry.section = new_id;
    lines_.push_back(std::move(entry));
    return true;
}

bool Ini_Doc::erase_key(std::string_view section, std::string_view key) {
    const auto id = section_id(section);
    if (!id) return false;
    // Duplicates go too. If just the first were removed, a later one would start to answer find.
    const auto removed = std::erase_if(lines_, [&](const Line& line) {
        return line.kind == Kind::entry && line.section == *id && line.key == key;
    });
    return removed > 0;
}

bool Ini_Doc::erase_section(std::string_view section) {
    const auto id = section_id(section);
    if (!id) return false;
    // Comments and junk carry the section number as well and go along. For "" that includes the
    // comments above the first header.
    const auto removed = std::erase_if(lines_, [&](const Line& line) { return line.section == *id; });
    return removed > 0;
}

// ---- Ini_Store ----

bool Ini_Store::may_open(std::string_view name) {
    // A refusal changes error_ and nothing else, so the file that is open stays usable.
    if (open_) {
        error_ = "cannot open " + std::string(name) + ": " + name_ + " is still open";
        return false;
    }
    if (!Data_Store::is_valid_name(name)) {
        error_ = "cannot open a file with a bad name";
        return false;
    }
    return true;
}

bool Ini_Store::open(std::string_view name) {
    if (!may_open(name)) return false;
    const auto bytes = store_.read(name);
    // An empty result from read can mean a missing file or a failed read, and exists tells them
    // apart. Taking a failed read for an empty file would let a later close replace the content
    // with just the new keys.
    if (!bytes && store_.exists(name)) {
        error_ = "cannot read " + std::string(name);
        return false;
    }
    return opened(name, bytes ? Ini_Doc::parse(*bytes) : Ini_Doc{});
}

bool Ini_Store::open(std::string_view name, std::string_view bytes) {
    if (!may_open(name)) return false;
    return opened(name, Ini_Doc::parse(bytes));
}

bool Ini_Store::opened(std::string_view name, Ini_Doc doc) {
    // Reached after the checks and the read have passed, so a failed open leaves the state as it
    // was.
    doc_ = std::move(doc);
    name_ = std::string(name);
    error_.clear();
    open_ = true;
    changed_ = false;
    return true;
}

bool Ini_Store::close() {
    if (!open_) {
        error_ = "no file is open";
        return false;
    }
    bool ok = true;
    if (changed_) {
        std::string err;
        ok = store_.write(name_, doc_.serialize(), &err);
        error_ = ok ? std::string() : err;
    }
    // This also runs after a failed write, so the edits are gone by then, and another file can be
    // opened. The write has to come first because it needs name_ and doc_.
    open_ = false;
    changed_ = false;
    doc_ = Ini_Doc{};
    name_.clear();
    return ok;
}

std::string Ini_Store::read_string(std::string_view section, std::string_view key, std::string_view fallback) const {
    if (!open_) return std::string(fallback);
    const auto value = doc_.find(section, key);
    return std::string(value ? *value : fallback);
}

double Ini_Store::read_number(std::string_view section, std::string_view key, double fallback) const {
    if (!open_) return fallback;
    const auto value = doc_.find(section, key);
    if (!value) return fallback;
    return ini_parse_number(*value).value_or(fallback);
}

bool Ini_Store::write_string(std::string_view section, std::string_view key, std::string_view value) {
    // The names are checked here because set gives false for an unchanged value too, which counts
    // as success for the caller.
    if (!open_ || !Ini_Doc::is_valid_section_name(section) || !Ini_Doc::is_valid_key_name(key)) return false;
    // The flag is raised but not lowered by edits: changing 1 to 2 and back to 1 still makes close
    // write.
    if (doc_.set(section, key, value)) changed_ = true;
    return true;
}

bool Ini_Store::write_number(std::string_view section, std::string_view key, double value) {
    return write_string(section, key, ini_number_text(value));
}

bool Ini_Store::key_exists(std::string_view section, std::string_view key) const {
    return open_ && doc_.has_key(section, key);
}

bool Ini_Store::section_exists(std::string_view section) const { return open_ && doc_.has_section(section); }

bool Ini_Store::delete_key(std::string_view section, std::string_view key) {
    // A missing key gives false and leaves changed_ alone, so close does not write on its account.
    if (!open_ || !doc_.erase_key(section, key)) return false;
    changed_ = true;
    return true;
}

bool Ini_Store::delete_section(std::string_view section) {
    if (!open_ || !doc_.erase_section(section)) return false;
    changed_ = true;
    return true;
}

std::vector<std::string> Ini_Store::sections() const { return open_ ? doc_.sections() : std::vector<std::string>{}; }

std::vector<std::string> Ini_Store::keys(std::string_view section) const {
    return open_ ? doc_.keys(section) : std::vector<std::string>{};
}

}  // namespace zv
