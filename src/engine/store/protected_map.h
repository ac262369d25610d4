#pragma once
// A small map file that shows when it was edited by hand.
//
// The file is plain text:
//
//   zorvane-map 1
//   n CASH=20000.5
//   t Player=Straw\nberry
//   sha1 <40 hex digits>
//
// One line per entry in key order: "n" for a number (the shortest text that reads back exactly, "-0",
// "inf" and "nan" included), "t" for a text. In keys "\", "=" and control characters are escaped as
// "\\", "\=" and "\n", "\r", "\t" or "\xHH"; values escape the same except "=". Other bytes, UTF-8
// included, are written as they are. The last line is the SHA-1 of a fixed salt followed by every byte
// before that line, so an edit that does not know the salt, or a file cut short, fails the check.
// This catches tampering, it does not stop a determined player.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace zv {

class Data_Store;

using Map_Value = std::variant<double, std::string>;
using Value_Map = std::map<std::string, Map_Value>;

// unreadable: the file is there but could not be read now; it is left as it is.
enum class Map_Status { ok, missing, tampered, unreadable };

struct Map_Load_Result {
    Map_Status status = Map_Status::missing;
    Value_Map values;   // empty unless status is ok
    std::string error;  // what was wrong with a tampered file, or why it could not be moved aside
    std::string kept_as;  // the name a tampered file was moved to; empty when it was not moved
    bool ok() const { return status == Map_Status::ok; }
};

std::string serialize_protected_map(const Value_Map& values);
// nullopt when the text is not a well-formed map whose digest matches; `why` then says what failed.
std::optional<Value_Map> parse_protected_map(std::string_view text, std::string* why = nullptr);

bool save_protected_map(Data_Store& store, std::string_view name, const Value_Map& values, std::string* err = nullptr);

// A file that exists but fails the check is renamed to name + ".bad", or name + ".bad.2", ".bad.3" and so on
// when that is taken, so that no damaged copy replaces another, and the result is tampered with no values:
// callers treat it as absent. A tampered file that exists only as a shipped copy is left where it is.
Map_Load_Result load_protected_map(Data_Store& store, std::string_view name);

}  // namespace zv
