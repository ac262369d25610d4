/*
 * Turns a map of numbers and texts into a line-based file with a digest at its end, and back.
 * serialize_protected_map writes a header line, one escaped entry per line and then the digest of
 * all that. parse_protected_map checks the header and the digest before it reads an entry.
 * load_protected_map sorts the outcome into a status and has the store move a damaged file aside
 * where it can. Writer and reader share the constants and escape rules below, so a change to one
 * side needs the same change on the other.
 */
#include "engine/store/protected_map.h"

#include <charconv>
#include <optional>

#include "engine/store/data_store.h"
#include "engine/store/sha1.h"

namespace zv {

namespace {

constexpr std::string_view header_line = "zorvane-map 1\n";
constexpr std::string_view digest_prefix = "sha1 ";
// Goes into the digest ahead of the body but is not written to the file. With a different text
// here, existing files would fail the digest check.
constexpr std::string_view salt = "zorvane protected map, salt 7f3c\n";

std::string digest_of(std::string_view body) {
    Sha1 sha;
    sha.update(salt);
    sha.update(body);
    return sha.finish();
}

// Makes any bytes fit on one line. "=" is escaped in keys alone, so the first bare "=" on a line
// ends the key, while a value may hold it as it is.
void escape_into(std::string& out, std::string_view text, bool is_key) {
    static constexpr char hex[] = "0123456789abcdef";
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and pass the test for control
        // characters below. As unsigned they are copied unchanged.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '=':
                out += is_key ? "\\=" : "=";
                break;
            default:
                if (u < 0x20 || u == 0x7F) {
                    // Two lower-case digits, high half first: byte 0x1B becomes "\x1b".
                    out += "\\x";
                    out.push_back(hex[u >> 4]);
                    out.push_back(hex[u & 0xF]);
                } else {
                    out.push_back(c);
                }
        }
    }
}

// Takes lower-case digits, the form escape_into writes. -1 marks anything else, upper case
// included, and unescape then refuses the escape.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reads escaped text up to an unescaped "=" (keys) or the end. Gives nullopt on a bad escape.
std::optional<std::string> unescape(std::string_view text, bool is_key, std::size_t& used) {
    std::string out;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (is_key && c == '=') break;
        if (c != '\\') {
            const auto u = static_cast<unsigned char>(c);
            if (u < 0x20 || u == 0x7F) return std::nullopt;  // we never write a raw control character
            out.push_back(c);
            continue;
        }
        // Steps onto the character after the backslash. A backslash at the very end has none and
        // is refused.
        if (++i >= text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\': out.push_back('\\'); break;
            case 'n': out.push_back('\n'); break;
            case 'r': out.push_back('\r'); break;
            case 't': out.push_back('\t'); break;
            case '=':
                if (!is_key) return std::nullopt;
                out.push_back('=');
                break;
            case 'x': {
                // i stands on the "x" and both digits must exist: in "\x1b" i is 1, the size is 4
                // and i + 2 = 3 is the last index.
                if (i + 2 >= text.size()) return std::nullopt;
                const int hi = hex_value(text[i + 1]);
                const int lo = hex_value(text[i + 2]);
                if (hi < 0 || lo < 0) return std::nullopt;
                out.push_back(static_cast<char>(hi * 16 + lo));
                // Moves to the second digit; the loop's own step then goes past it.
                i += 2;
                break;
            }
            default: return std::nullopt;
        }
    }
    // For a key this is the index of the bare "=", or the text's size if there was none. It is not
    // set when an escape is bad.
    used = i;
    return out;
}

// to_chars without a format gives the shortest text that reads back as the same double. Infinities
// and NaN come out as words that from_chars accepts, and parse_number does not turn them away.
std::string number_text(double value) {
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, static_cast<std::size_t>(result.ptr - buf));
}

std::optional<double> parse_number(std::string_view text) {
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

bool fail(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}

}  // namespace

std::string serialize_protected_map(const Value_Map& values) {
    std::string body(header_line);
    for (const auto& [key, value] : values) {
        const bool is_number = std::holds_alternative<double>(value);
        body += is_number ? "n " : "t ";
        escape_into(body, key, true);
        body.push_back('=');
        if (is_number) {
            body += number_text(std::get<double>(value));
        } else {
            escape_into(body, std::get<std::string>(value), false);
        }
        body.push_back('\n');
    }
    // Taken before the digest line is added, so it covers the header and the entries but not
    // itself. The parser must cut the body at the same place.
    const std::string digest = digest_of(body);
    body += digest_prefix;
    body += digest;
    body.push_back('\n');
    return body;
}

std::optional<Value_Map> parse_protected_map(std::string_view text, std::string* why) {
    const auto bad = [&](std::string reason) -> std::optional<Value_Map> {
        fail(why, std::move(reason));
        return std::nullopt;
    };
    if (text.substr(0, header_line.size()) != header_line) return bad("not a map file");
    if (text.empty() || text.back() != '\n') return bad("the file is cut short");
    // The digest line is the last line.
    const std::size_t last_start = text.rfind('\n', text.size() - 2) + 1;
    // Keeps the line end before the digest line, so the body ends in "\n" and the search for line
    // ends in the loop below finds one each time.
    const std::string_view body = text.substr(0, last_start);
    std::string_view digest_line = text.substr(last_start, text.size() - 1 - last_start);
    // A text that is just the header line has no earlier "\n", so last_start is 0 and the body is
    // empty. The size test catches that and keeps pos inside the body later on.
    if (body.size() < header_line.size() || digest_line.substr(0, digest_prefix.size()) != digest_prefix) {
        return bad("no digest line");
    }
    digest_line.remove_prefix(digest_prefix.size());
    if (digest_line != digest_of(body)) return bad("the digest does not match the content");

    Value_Map values;
    std::size_t pos = header_line.size();
    while (pos < body.size()) {
        const std::size_t end = body.find('\n', pos);
        const std::string_view line = body.substr(pos, end - pos);
        pos = end + 1;
        // The letter gives the type and the space is required: "n a\=b=2.5" is the number 2.5
        // under the key "a=b".
        if (line.size() < 2 || (line[0] != 'n' && line[0] != 't') || line[1] != ' ') return bad("a bad entry line");
        std::string_view rest = line.substr(2);
        std::size_t used = 0;
        auto key = unescape(rest, true, used);
        // Reaching the end of the line without a bare "=" means there is no value. The size test
        // must come before rest[used] is read.
        if (!key || used >= rest.size() || rest[used] != '=') return bad("a bad key");
        rest.remove_prefix(used + 1);
        Map_Value value;
        if (line[0] == 'n') {
            const auto number = parse_number(rest);
            if (!number) return bad("a bad number");
            value = *number;
        } else {
            auto str = unescape(rest, false, used);
            if (!str) return bad("a bad text value");
            value = std::move(*str);
        }
        // emplace leaves an existing entry alone and reports it, so a repeated key fails the whole
        // parse instead of one value silently winning.
        if (!values.emplace(std::move(*key), std::move(value)).second) return bad("a key appears twice");
    }
    return values;
}

bool save_protected_map(Data_Store& store, std::string_view name, const Value_Map& values, std::string* err) {
    return store.write(name, serialize_protected_map(values), err);
}

Map_Load_Result load_protected_map(Data_Store& store, std::string_view name) {
    Map_Load_Result result;
    // A file that does not exist is no error: the result goes back with its initial status and no
    // error text.
    if (!store.exists(name)) return result;
    const auto bytes = store.read(name);
    if (!bytes) {
        // Nothing says it is damaged: moving it aside would lose a good file to a passing read error.
        result.status = Map_Status::unreadable;
        result.error = std::string(name) + ": cannot be read";
        return result;
    }
    std::string why;
    std::optional<Value_Map> values = parse_protected_map(*bytes, &why);
    if (values) {
        result.status = Map_Status::ok;
        result.values = std::move(*values);
        return result;
    }
    // The status is set before the attempt to move the file, so the caller learns of the damage
    // even if that fails. A failed move adds its reason to the error text and leaves kept_as
    // unset.
    result.status = Map_Status::tampered;
    result.error = std::string(name) + ": " + why;
    if (store.has_working_copy(name)) {
        std::string err;
        if (auto aside = store.set_aside(name, &err))
            result.kept_as = *aside;
        else
            result.error += "; not moved aside: " + err;
    }
    return result;
}

}  // namespace zv
