/*
 * Sorts held-back calls by the variant alternative they hold, so code walking a frame can tell
 * state changes from drawing and reach a call's picture.
 */
#pragma once
// Small questions about the recorder's held-back calls, shared by its source files.
#include <variant>

#include "engine/gfx/frame_recorder.h"

namespace zv::recorded {

inline double unit(double a) {
    // Negated so that NaN also gives 0; -0.5 gives 0 and 1.7 gives 1.
    if (!(a > 0)) return 0;
    return a > 1 ? 1 : a;
}

// Merges lambdas into one visitor for std::visit; a generic lambda takes only the alternatives no
// exact one matches.
template <class... F>
struct Overload : F... {
    using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

// Push and Pop don't count as state here, so screen_ops deals with them before asking.
inline bool is_state(const Frame_Recorder::Cmd& c) {
    return std::holds_alternative<Frame_Recorder::Set_Alpha>(c) || std::holds_alternative<Frame_Recorder::Set_Blend>(c) ||
           std::holds_alternative<Frame_Recorder::Set_Clip>(c) || std::holds_alternative<Frame_Recorder::Clear_Clip>(c);
}

inline bool is_cover(const Frame_Recorder::Cmd& c) {
    return std::holds_alternative<Frame_Recorder::Clear>(c) ||
           std::holds_alternative<Frame_Recorder::Clear_Transparent>(c);
}

// Points into the call itself, so it lasts no longer than the call; null when the call shows no
// picture.
inline const Frame_Recorder::Pic* pic_of(const Frame_Recorder::Cmd& c) {
    if (auto* i = std::get_if<Frame_Recorder::Image_Cmd>(&c)) return &i->pic;
    if (auto* p = std::get_if<Frame_Recorder::Image_Part>(&c)) return &p->pic;
    if (auto* b = std::get_if<Frame_Recorder::Sprites>(&c)) return &b->pic;
    return nullptr;
}

}  // namespace zv::recorded
