/*
 * Puts a game together in the order its parts lean on each other: the folder, then the session,
 * then the Game, taken down in reverse. open() makes only the last two, so reopen() meets the
 * files the earlier game left and needs a new start().
 */
#include "app/headless_game.h"

#include <utility>

namespace zv {

Headless_Game::Headless_Game(Options options) : o_(std::move(options)) {
    if (o_.writable.empty()) {
        scratch_.emplace(o_.purpose, o_.keep);
        folder_ = scratch_->path();
    } else {
        folder_ = o_.writable;
    }
    open();
    if (o_.start) start();
}

Headless_Game::~Headless_Game() {
    // The game goes before its engine, and both before their folder.
    game_.reset();
    session_.reset();
}

void Headless_Game::open() {
    session_ = std::make_unique<Headless_Session>(o_.seed, o_.sound);
    session_->engine->recorder.blind = o_.blind;
    session_->engine->recorder.unseen = o_.unseen;
    game_ = std::make_unique<Game>(*session_->engine,
                                   Game_Paths{folder_, o_.shipped.empty() ? find_shipped_data() : o_.shipped});
    game_->desktop = o_.desktop;
    started_ = false;
}

void Headless_Game::start() {
    // A second pass would add every screen again.
    if (started_) return;
    started_ = true;
    start_game(*game_, o_.music);
}

void Headless_Game::reopen(std::uint64_t seed) {
    game_.reset();
    session_.reset();
    o_.seed = seed;
    open();
}

}  // namespace zv
