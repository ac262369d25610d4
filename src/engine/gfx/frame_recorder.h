#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "engine/gfx/canvas.h"

namespace zv {

// A canvas that holds a frame's drawing back until the frame ends, over the canvas that really draws.
// Everything that draws runs as before (handlers, list routines and their side effects); only the
// rasterizing is spared: a frame that would draw exactly what the last one drew is not drawn again, a frame
// that differs from the last in a few places is drawn only there, and a surface given exactly what it
// already shows is left alone. Questions (sizes, fonts) go straight through,
// and so does everything inside make_image, whose painter draws at once.
class Frame_Recorder : public Canvas {
  public:
    explicit Frame_Recorder(Canvas& real);

    // Ends the frame: draws what was held back unless it repeats the last frame. False when the screen was
    // left as it was, so it need not be shown again.
    bool end_frame();
    // Draws what is held back now, for anything that reads the real canvas mid-frame.
    void flush();
    // The next frame is drawn in full whatever it holds.
    void invalidate();
    // Frames are recorded and then dropped, never drawn: for a player that reads no pixels (the auto-player).
    // Handlers, list routines and text measures run as ever.
    bool blind = false;
    // Frames nobody looks at until the screen is read (a headless script that takes a screenshot now and
    // then): a frame that does not build on what the screen held waits, undrawn, until the screen is read
    // or the next frame builds on it. Surfaces are drawn as ever, since later frames may show them.
    bool unseen = false;
    Canvas& real() { return real_; }
    // Surfaces whose drawing was skipped since the start, for tests and benchmarks.
    std::size_t surfaces_kept() const { return surfaces_kept_; }
    // Frames drawn only where they differ from the one before, since the start.
    std::size_t frames_in_part() const { return frames_in_part_; }
    // Whether the flattened copy of a clear and a full-screen picture is held, for tests.
    bool holds_flat_copy() const { return flat_.surface.valid(); }

    Text_Size measure(std::string_view s, int font, bool bold = false) override;
    double line_height(int font, bool bold = false) override;
    bool can_draw(std::string_view s, int font, bool bold = false) override;
    Surface make_surface(int w, int h) override;
    Image image_from_pixels(int w, int h, int frames, const std::vector<RGBA_Pixel>& px) override;
    void release_cached_textures() override { real_.release_cached_textures(); }
    std::vector<RGBA_Pixel> read_screen() override;
    bool save_png(const std::string& path) override;

    // Where a call can touch the screen, in screen pixels.
    struct Box {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        bool meets(const Box& o) const { return x1 < o.x2 && o.x1 < x2 && y1 < o.y2 && o.y1 < y2; }
        double area() const { return (x2 - x1) * (y2 - y1); }
        void add(const Box& o);
    };
    // One held-back call. Pictures are compared by what they show and kept alive by the record, so a
    // picture made later cannot pass for one in it.
    struct Pic {
        Image img;
        const void* shows = nullptr;
        int w = 0, h = 0, frames = 0;
        double ox = 0, oy = 0;
        bool operator==(const Pic& o) const {
            return shows == o.shows && w == o.w && h == o.h && frames == o.frames && ox == o.ox && oy == o.oy;
        }
    };
    struct Target_Ref {
        Surface s;
        bool operator==(const Target_Ref& o) const { return s.impl() == o.s.impl(); }
    };
    struct Set_Alpha { double a; bool operator==(const Set_Alpha&) const = default; };
    struct Set_Blend { Blend b; bool operator==(const Set_Blend&) const = default; };
    struct Set_Clip { double x, y, w, h; bool operator==(const Set_Clip&) const = default; };
    struct Clear_Clip { bool operator==(const Clear_Clip&) const = default; };
    struct Clear { Color c; bool operator==(const Clear&) const = default; };
    struct Clear_Transparent { bool operator==(const Clear_Transparent&) const = default; };
    struct Rect_Cmd {
        double x1, y1, x2, y2;
        Color c;
        bool outline;
        bool operator==(const Rect_Cmd&) const = default;
    };
    struct Rect4 {
        double x1, y1, x2, y2;
        Color tl, tr, br, bl;
        bool outline;
        bool operator==(const Rect4&) const = default;
    };
    struct Round_Rect {
        double x1, y1, x2, y2, rx, ry;
        Color c;
        bool outline;
        bool operator==(const Round_Rect&) const = default;
    };
    struct Circle {
        double cx, cy, r;
        Color centre, rim;
        bool outline;
        bool operator==(const Circle&) const = default;
    };
    struct Ellipse {
        double x1, y1, x2, y2;
        Color centre, rim;
        bool outline;
        bool operator==(const Ellipse&) const = default;
    };
    struct Line {
        double x1, y1, x2, y2;
        Color c;
        double width;
        bool operator==(const Line&) const = default;
    };
    struct Triangle {
        double x1, y1, x2, y2, x3, y3;
        Color c;
        bool operator==(const Triangle&) const = default;
    };
    struct Text {
        double x, y;
        std::string s;
        Text_Style st;
        bool operator==(const Text&) const = default;
    };
    struct Image_Cmd {
        Pic pic;
        int frame;
        double x, y, xscale, yscale, angle;
        Color tint;
        double alpha;
        bool operator==(const Image_Cmd&) const = default;
    };
    struct Image_Part {
        Pic pic;
        int frame;
        double sx, sy, sw, sh, x, y, xscale, yscale;
        Color tint;
        double alpha;
        bool operator==(const Image_Part&) const = default;
    };
    struct Sprites {
        Pic pic;
        std::vector<Sprite> batch;
        bool operator==(const Sprites&) const = default;
    };
    struct Push { Target_Ref t; bool operator==(const Push&) const = default; };
    struct Pop { bool operator==(const Pop&) const = default; };
    using Cmd = std::variant<Set_Alpha, Set_Blend, Set_Clip, Clear_Clip, Clear, Clear_Transparent, Rect_Cmd, Rect4,
                             Round_Rect, Circle, Ellipse, Line, Triangle, Text, Image_Cmd, Image_Part, Sprites, Push, Pop>;

  protected:
    void changed(Change what, const Surface* pushed) override;
    // Any surface: the real canvas decides what a push of it means when the push is drawn.
    bool draws_into(const Surface::Impl&) const override { return true; }
    void draw_clear(Color c, bool transparent) override;
    void draw_rect(double x1, double y1, double x2, double y2, Color c, bool outline) override;
    void draw_rect4(double x1, double y1, double x2, double y2, Color tl, Color tr, Color br, Color bl,
                    bool outline) override;
    void draw_round_rect(double x1, double y1, double x2, double y2, double rx, double ry, Color c,
                         bool outline) override;
    void draw_circle(double cx, double cy, double r, Color centre, Color rim, bool outline) override;
    void draw_ellipse(double x1, double y1, double x2, double y2, Color centre, Color rim, bool outline) override;
    void draw_line(double x1, double y1, double x2, double y2, Color c, double width) override;
    void draw_triangle(double x1, double y1, double x2, double y2, double x3, double y3, Color c) override;
    void draw_text(double x, double y, std::string_view s, const Text_Style& st) override;
    void draw_image(const Image& img, int frame, double x, double y, double xscale, double yscale, double angle,
                    Color tint, double alpha) override;
    void draw_image_part(const Image& img, int frame, double sx, double sy, double sw, double sh, double x, double y,
                         double xscale, double yscale, Color tint, double alpha) override;
    void draw_sprites(const Image& img, const std::vector<Sprite>& batch) override;
    Image paint_image(int w, int h, int frames, const std::function<void(Canvas&, int frame)>& paint) override;
    void pushed_elsewhere(const Surface& s) override;

  private:
    struct Clip {
        bool on = false;
        double x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Clip&) const = default;
    };
    struct State {
        double alpha = 1;
        Blend blend = Blend::normal;
        std::size_t depth = 0;
        Clip clip;
        bool operator==(const State&) const = default;
    };
    // A drawing call made on the screen itself, with the state it was drawn in.
    struct Screen_Op {
        std::size_t at = 0;  // in the frame's calls
        double alpha = 1;
        Blend blend = Blend::normal;
        Clip clip;
        bool fresh = false;      // shows a picture that may have changed since the last frame
        std::optional<Box> box;  // worked out when first needed
    };
    // What a surface was last given, while it still shows exactly that. The surface is held weakly: it
    // goes with its owner, not with the record.
    struct Kept {
        std::weak_ptr<Surface::Impl> s;
        std::vector<Cmd> cmds;
        double alpha_in = 1;
        Blend blend_in = Blend::normal;
    };

    bool direct() const { return painting_ > 0; }
    void add(Cmd c);
    State state() const;
    // The current target's clip, as the record holds clips.
    Clip clip_now() const;
    Pic pic(const Image& img) const;
    bool covers(const Image_Cmd& c, double alpha, Blend blend, const Clip& clip, int tw, int th) const;
    // A frame that, drawn again over what it drew, leaves the same picture.
    bool repeatable(const std::vector<Cmd>& cmds) const;
    // Draws the calls; with a region, the screen only inside it. Surfaces pushed before `surfaces_from` were
    // drawn by an earlier pass (no_surfaces: all of them).
    static constexpr std::size_t no_surfaces = static_cast<std::size_t>(-1);
    void replay(std::vector<Cmd>& cmds, const Box* region = nullptr, std::size_t surfaces_from = 0);
    // The phases of a replay, each given the call at `i` and giving back the last call it took.
    struct Replay;
    // In a region, a call on the screen: drawn only where it meets the region, a clip narrowed to it.
    void replay_in_region(Replay& r, const std::vector<Cmd>& cmds, std::size_t i);
    // The same, or the flat copy standing for the call and those after it: gives the last call it drew.
    std::size_t replay_part(Replay& r, const std::vector<Cmd>& cmds, std::size_t i);
    void clip_to_region(const Replay& r);
    // A call on the screen or a push of it, or the flat copy standing for it and those after it.
    std::size_t replay_call(Replay& r, const std::vector<Cmd>& cmds, std::size_t i);
    std::size_t replay_flat(Replay& r, const std::vector<Cmd>& cmds, std::size_t i, std::size_t flat);
    // A surface drawn by an earlier pass: only what its drawing leaves set is followed.
    std::size_t follow_drawn_surface(Replay& r, const std::vector<Cmd>& cmds, std::size_t i);
    // A surface's drawing: left out when it already shows it, and remembered when simple.
    std::size_t replay_surface(Replay& r, const std::vector<Cmd>& cmds, std::size_t i);
    void run(const Cmd& c);
    // A screen's clear and a full-screen picture over it that lets the clear show through a little (a
    // soft edge, a sky not quite opaque), drawn as one opaque picture of the two: a screen drawn whole
    // again and again (a busy one, a repeated redraw) copies it instead of filling and blending. The
    // still drawing that follows them frame after frame (labels, buttons) goes into the picture too, and
    // so it does after an opaque full-screen picture drawn with no clear.
    // How many of the calls from `i` on the copy stands for; 0 when they are drawn as they are.
    std::size_t draw_flat(const std::vector<Cmd>& cmds, std::size_t i);
    // The drawing of a surface from its push: up to its pop, drawn from nothing with fixed pictures only
    // (simple), and exactly what the surface shows already (same).
    struct Segment {
        std::size_t end = 0;
        bool simple = false, same = false;
    };
    Segment segment(const std::vector<Cmd>& cmds, std::size_t i, double alpha, Blend blend) const;
    // The frame's calls on the screen, or nothing when the frame does something a part cannot show.
    std::optional<std::vector<Screen_Op>> screen_ops(const std::vector<Cmd>& cmds) const;
    Box box_of(const Cmd& c, const Clip& clip);
    const Box& box(const std::vector<Cmd>& cmds, Screen_Op& op);
    // The parts of the screen where this frame differs from the last; nothing when it is better drawn whole.
    std::optional<std::vector<Box>> changed_parts(std::vector<Screen_Op>& ops);
    void draw_parts(std::vector<Screen_Op>& ops, const std::vector<Box>& parts);
    void forget_last();
    // Draws the frame that waits (unseen) on the screen, over nothing it depends on.
    void draw_waiting();
    // Unseen, before a picture is painted mid-frame: the surfaces drawn so far are drawn now, for the painter
    // may show them, and the screen's drawing still waits for the frame's end.
    void draw_surfaces_ahead();
    // Whether the calls held back keep a large picture alive that nothing else holds (a screen just left).
    bool hold_large_pictures_alone() const;
    // Lets go of what the record keeps for surfaces and pictures that are gone (a screen just left).
    void let_go_of_gone();
    // Whether this frame, so far, covers the screen before it draws there: the frame that waits would be
    // drawn only to be hidden.
    bool hides_waiting() const;

    Canvas& real_;
    int screen_w_, screen_h_;
    int painting_ = 0;

    std::vector<Cmd> frame_, last_;
    std::vector<Screen_Op> last_ops_;  // the last frame's, while it was drawn in full or in part
    bool last_ops_valid_ = false;
    std::vector<Screen_Op>* parts_ops_ = nullptr;  // this frame's, while it is drawn in parts
    std::size_t frames_in_part_ = 0;
    State start_, last_start_;
    bool last_valid_ = false;
    bool flushed_ = false;  // part of this frame has been drawn already
    bool waiting_ = false;  // the last frame is not on the screen yet, only its surfaces (unseen)
    std::size_t surfaces_done_ = 0;  // this frame's surfaces pushed before this call are drawn already
    bool ahead_ = false;             // drawing surfaces ahead of the screen
    // Pictures that never change once made (made here as images, not surfaces).
    std::unordered_set<const void*> fixed_;
    std::unordered_map<const void*, Kept> kept_;
    struct Flat {
        std::weak_ptr<Image::Impl> source;
        int frame = 0;
        Color under = c_black;
        bool cleared = true;  // under the picture; without, the picture is opaque and hides all before it
        Surface surface;
        Image img;  // showing the surface
        bool made = false, usable = false;
        // The calls after the pair drawn into it, their pictures held weakly (as the pair's): the same
        // in the frames seen so far.
        std::vector<Cmd> tail;
        std::vector<std::weak_ptr<Image::Impl>> tail_pictures;
    };
    Flat flat_;
    bool flat_seen_ = false;
    std::size_t surfaces_kept_ = 0;
};

}  // namespace zv
