#pragma once
// INI files: "[Section]" headers and "key=value" lines.
//
// Reading is forgiving and never throws: names and values are trimmed of spaces and tabs, a value is
// everything after the first "=" (so it may hold "="), lines starting with ";" or "#" are comments, and
// lines that are neither a header nor "key=value" (binary junk included) are kept but ignored. Keys before
// the first header belong to the section named "". Names match exactly (case counts). When a key appears
// twice in a section, or a section twice in the file, the first entry wins for reading.
//
// Editing keeps the text: every line that was not changed keeps its bytes and line end, so a document that
// was only read serializes back to exactly the bytes it was parsed from. New keys go after the last key of
// their section, new sections at the end; changed and new lines use the file's line end ("\r\n" when its
// first line ends so, else "\n").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zv {

class Data_Store;

// Numbers as the INI store writes them: the shortest text that reads back as exactly the same double,
// with no exponent for magnitudes from 1e-6 up to below 1e21 (20000, 2.5, 0.30000000000000004,
// 26875.000000000004, 1e+21, 1e-7). "-0" is written "0"; NaN and infinities, which have no place in a
// data file, are written "0".
std::string ini_number_text(double value);

// The whole text (trimmed, an optional leading "+") must be a finite decimal number; otherwise nullopt.
std::optional<double> ini_parse_number(std::string_view text);

class Ini_Doc {
  public:
    static Ini_Doc parse(std::string_view text);
    std::string serialize() const;

    // A section name may be "" (the keys before the first header); it may not hold "]" or a line break
    // or start or end with a space. A key may not be empty, hold "=" or a line break, start with ";", "#"
    // or "[", or start or end with a space.
    static bool is_valid_section_name(std::string_view section);
    static bool is_valid_key_name(std::string_view key);

    // The value, trimmed; the view lasts until the next edit of the document.
    std::optional<std::string_view> find(std::string_view section, std::string_view key) const;
    bool has_key(std::string_view section, std::string_view key) const { return find(section, key).has_value(); }
    bool has_section(std::string_view section) const;
    std::vector<std::string> sections() const;
    std::vector<std::string> keys(std::string_view section) const;

    // Sets a value, adding the key (and the section) when missing. Line breaks in the value become spaces,
    // since a value is one line. Returns true when the text changed; a bad name changes nothing.
    bool set(std::string_view section, std::string_view key, std::string_view value);
    // Remove every entry of the key, or the section's headers with all the lines under them. Return true
    // when something was removed.
    bool erase_key(std::string_view section, std::string_view key);
    bool erase_section(std::string_view section);

  private:
    enum class Kind : std::uint8_t { text, header, entry };
    enum class Eol : std::uint8_t { none, lf, crlf };
    struct Line {
        Kind kind = Kind::text;
        Eol eol = Eol::none;    // for text chunks the line ends are inside raw
        std::uint32_t section = 0;
        std::string raw;        // the line without its end; for text, several whole lines
        std::string key;        // entries only
    };

    std::optional<std::uint32_t> section_id(std::string_view section) const;
    std::uint32_t add_section_id(std::string_view section);
    void end_line(Line& line) const;
    std::string_view eol_text(Eol eol) const;

    std::vector<Line> lines_;
    std::vector<std::string> section_names_{""};
    std::unordered_map<std::string, std::uint32_t> section_ids_{{"", 0}};
    Eol default_eol_ = Eol::lf;
};

// The game's INI store: one file of the Data_Store open at a time.
//
// Reads of a missing key give the caller's default; read_number also gives the default when the value is
// not a whole finite number (see ini_parse_number). A missing file opens as an empty one. close() writes
// the file only if a write or delete changed its text, so a file that was only read keeps its bytes
// exactly; writing a value a key already has changes nothing. Reads and writes while no file is open do
// nothing (reads give the default, writes return false). A store destroyed with a file open writes nothing.
class Ini_Store {
  public:
    explicit Ini_Store(Data_Store& store) : store_(store) {}
    Ini_Store(const Ini_Store&) = delete;
    Ini_Store& operator=(const Ini_Store&) = delete;

    // Fails while another file is open (so a forgotten close shows up instead of being written silently),
    // for a bad name, and for a file that exists but cannot be read.
    bool open(std::string_view name);
    // The same with the file's bytes as the caller just had them from the store (with its digest, say).
    bool open(std::string_view name, std::string_view bytes);
    // Writes the file if it was changed, then closes it. Returns false if that write failed; the file is
    // closed either way and the old bytes on disk stay as they were.
    bool close();
    bool is_open() const { return open_; }
    const std::string& open_name() const { return name_; }
    bool changed() const { return changed_; }
    // Why the last open or close failed.
    const std::string& error() const { return error_; }

    std::string read_string(std::string_view section, std::string_view key, std::string_view fallback) const;
    double read_number(std::string_view section, std::string_view key, double fallback) const;
    bool write_string(std::string_view section, std::string_view key, std::string_view value);
    bool write_number(std::string_view section, std::string_view key, double value);
    bool key_exists(std::string_view section, std::string_view key) const;
    bool section_exists(std::string_view section) const;
    bool delete_key(std::string_view section, std::string_view key);
    bool delete_section(std::string_view section);
    std::vector<std::string> sections() const;
    std::vector<std::string> keys(std::string_view section) const;

  private:
    bool may_open(std::string_view name);
    bool opened(std::string_view name, Ini_Doc doc);

    Data_Store& store_;
    Ini_Doc doc_;
    std::string name_;
    std::string error_;
    bool open_ = false;
    bool changed_ = false;
};

}  // namespace zv
