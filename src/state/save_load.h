#pragma once
// The one saved game: a save copy of each of the ten game files (every line in Base64) and the fields the
// files do not hold, in the protected map Glob.dat.sav.
//
// A save is whole or not at all. The new copies are first written beside the old ones (N.sav.new), then
// Glob.dat.sav is replaced in one rename: that is the moment the new save counts. It lists the digest of
// every copy of its set, so a load takes for each file the copy that belongs to the set (finishing the
// renames a crash cut short) and refuses a set that is not whole.
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace zv {

class Game;

inline constexpr std::string_view globals_dat = "Glob.dat";
inline constexpr std::string_view globals_sav = "Glob.dat.sav";

// The files a save keeps a copy of, in the order it walks them. Each copy is needed unless its file is
// declared optional here ({ledger, true} in the table of save_load.cpp): that is how a copy that only later
// versions write joins the set. A save whose Glob.dat.sav lists no digest for an optional file is whole
// without it, and its load leaves that file as a fresh game would; a save that lists one needs the copy like
// any other.
struct Saved_File {
    std::string_view name;
    bool optional = false;
};
using Save_Set = std::span<const Saved_File>;
Save_Set saved_files();

// N + ".sav", and the name a new copy has until its save counts.
std::string save_copy_name(std::string_view file);
std::string pending_copy_name(std::string_view file);

// The 85 fields a save keeps, by their field names.
std::span<const std::string_view> saved_fields();

// A saved game exists when Glob.dat.sav does, or any copy of the set: copies without their map are a save
// that lost a file, and its load tells the player so.
bool Saved_Game_Exists(const Game& g);

// Called with the name of each file a save is about to write or rename; false stops the save there, as a
// crash or a full disk would.
using Save_Breakpoint = std::function<bool(std::string_view file)>;

// Saves the game in progress. False when it stopped: the guard caught a changed file, a write failed, or the
// breakpoint said so; the previous save is then still whole.
bool Save_Game(Game& g, const Save_Breakpoint& breakpoint = {});
// The same over another set of files than saved_files(): how tests try a set with an optional copy.
bool Save_Game(Game& g, Save_Set set, const Save_Breakpoint& breakpoint = {});
// The saved fields and the digests of the new copies into Glob.dat, then Glob.dat over Glob.dat.sav.
bool Save_Globals(Game& g, const Save_Breakpoint& breakpoint = {});
bool Save_Globals(Game& g, Save_Set set, const Save_Breakpoint& breakpoint = {});

// Called once the working copies are gone: restores the fields and the ten files and goes to the screen the
// game was saved on. A set that is not whole, or that holds what no game could have left (see save_check.h),
// is reported as a missing save copy naming the file at fault, moved aside whole, and the program restarts.
bool Load_Game(Game& g);
bool Load_Game(Game& g, Save_Set set);
// The saved fields from Glob.dat.sav (by way of its copy Glob.dat); false when the map is missing or edited.
bool Load_Globals(Game& g);

// At a program start: what a save cut short left behind goes. Its renames are finished when the save had
// counted, its new copies dropped when it had not, and the step files of saves and loads removed.
void Tidy_Interrupted_Save(Game& g);

// The saved fields as they stand now, the file digests among them: what a save would keep of them.
std::string Saved_Fields_Now(const Game& g);

// What the buttons do when released (Quit's is in quit.h).
void But_Save_Released(Game& g);
// Nothing without a saved game; otherwise the working copies go and the save comes back.
void But_Load_Game_Released(Game& g);

}  // namespace zv
