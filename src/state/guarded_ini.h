#pragma once
// The guard around the game's INI files. After every close the game makes, it remembers the file's SHA-1;
// before the next open it compares, so a file changed behind the game's back while it runs is caught and
// the program starts over instead of playing on with doctored numbers.
//
// The rules every routine follows:
//   - a file is reached through a scope: Guarded_Write for a file that is written, Guarded_Read for one that
//     is only read (its bytes stay, so the digest taken at the open stays true);
//   - one INI file open at a time: opening another closes the one before, the way its scope would have.
// Underneath, the scopes are Guarded_Ini_Open and Guarded_Ini_Close; tests of the pair itself call those.
//
// The few places that open files without the guard, and why that is safe:
//   - start-up creating missing files (empty Products.ini and Stock.ini, the City/County lists,
//     Transactions.dat, Hiscore.dat): the digests they set are those of the files just written, and
//     products_hash stays empty so the first guarded open accepts what is there;
//   - start-up when Real.ini is missing: the digests of Clinic, Club, Diner and Real are taken as they are;
//   - start-up reading CUR_CTY: one unchecked read, while the registry is empty anyway;
//   - loading a save: the restored files are trusted and their digests set from them;
//   - deleting working copies (new game, load, end of program, game over): always followed by a start-up
//     pass or a load, which set the registry afresh.
#include <span>
#include <string>
#include <string_view>

namespace zv {

class Game;
struct Game_State;

// Which Game_State field holds the digest of which file.
class Digest_Registry {
  public:
    struct Entry {
        std::string_view file;
        std::string Game_State::*field;
    };
    static std::span<const Entry> entries();
    // The field for a file, or nullptr for a file the guard does not follow.
    static std::string* field(Game_State& s, std::string_view file);
    static void clear(Game_State& s);
};

// SHA-1 of the file as the store sees it (working copy, else shipped); every missing file gives one value.
std::string Digest_Of(Game& g, std::string_view name);

// True while the writable folder can hold the game's files; otherwise tells the player why not (the folder is
// gone, is not a folder, cannot be written) and ends the program.
bool Store_Folder_Ok(Game& g);

// Checks the file against its digest (the writable folder first whenever the file looks changed or cannot be
// read), then opens it in g.ini. False means the action must stop at once and
// touch nothing more: the file was changed (the player is told and the program restarts) or it cannot be
// read at all (the player is told and the program ends).
bool Guarded_Ini_Open(Game& g, std::string_view name);

// Closes g.ini, writing the file if it was changed, and records its new digest. False when the write
// failed: the player is told and the program ends, since the game can no longer keep its record.
bool Guarded_Ini_Close(Game& g, std::string_view name);

// A guarded file open for reading while the object lives:
//     Guarded_Read tally(g, tally_ini);
//     if (!tally) return;   // the guard stopped the action: touch nothing more
//     ... g.ini.read_number(...) ...
// The scope's end closes the file without writing it; close() does so sooner, before the player is asked
// something or another file is opened. A scope whose file another open has already closed leaves g.ini alone.
class Guarded_Read {
  public:
    Guarded_Read(Game& g, std::string_view name);
    ~Guarded_Read();
    Guarded_Read(const Guarded_Read&) = delete;
    Guarded_Read& operator=(const Guarded_Read&) = delete;

    explicit operator bool() const { return open_; }
    void close();

  private:
    Game& g_;
    std::string name_;
    bool open_ = false;
};

// A guarded file open for writing while the object lives:
//     Guarded_Write tally(g, tally_ini);
//     if (!tally) return;
//     g.ini.write_number(...);
//     if (!tally.commit()) return;   // written, digest recorded; false: the player was told, the program ends
// A scope left without commit() (an early return) commits at its end all the same, as the next guarded open
// would have. A file that failed its check was never opened and is not touched. One left by an exception
// stays open as the exception found it, unwritten, for the next guarded open to finish.
class Guarded_Write {
  public:
    Guarded_Write(Game& g, std::string_view name);
    // It may tell the player that the write failed, and a headless box may throw.
    ~Guarded_Write() noexcept(false);
    Guarded_Write(const Guarded_Write&) = delete;
    Guarded_Write& operator=(const Guarded_Write&) = delete;

    explicit operator bool() const { return open_; }
    // Guarded_Ini_Close, once; later calls give the first one's answer.
    bool commit();

  private:
    Game& g_;
    std::string name_;
    bool open_ = false;
    bool committed_ = false;
    bool commit_ok_ = true;
    int exceptions_ = 0;
};

// Tells the player that a file cannot be written and ends the program.
void Stop_For_Write_Failure(Game& g, std::string_view name, const std::string& why);
// The same for a file that is there but cannot be read: never called corrupt, since nothing says it changed.
void Stop_For_Read_Failure(Game& g, std::string_view name, const std::string& why);

}  // namespace zv
