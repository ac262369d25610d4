#pragma once
#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include <SDL.h>

#include "engine/backend/sdl/raster/sprite_blend.h"
#include "engine/backend/sdl/raster/sprite_sheet.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/picture.h"

typedef struct _TTF_Font TTF_Font;

namespace zv {

// Which renderer a texture belongs to. Shared by the canvas and every texture it made, so that
// textures held by images that outlive the canvas are freed before the renderer goes.
struct Texture_Registry;
// One batch of sprites blended on the CPU (see Sdl_Canvas::sprites).
struct Sprite_Pass;

class Gpu_Texture : public Pixel_Store {
  public:
    Gpu_Texture(std::shared_ptr<Texture_Registry> owner, SDL_Texture* tex);
    ~Gpu_Texture() override;
    Gpu_Texture(const Gpu_Texture&) = delete;
    Gpu_Texture& operator=(const Gpu_Texture&) = delete;

    SDL_Texture* get() const { return tex_; }
    const Texture_Registry* owner() const { return owner_.get(); }
    void release();  // the renderer is going away

    // Set once the picture is painted for good (an image, not a surface).
    bool fixed = false;
    // Its pixels, read when first wanted for blending sprites on the CPU.
    mutable std::unique_ptr<Sprite_Sheet> sheet;

  private:
    std::shared_ptr<Texture_Registry> owner_;
    SDL_Texture* tex_;
};

// The canvas over an SDL renderer that supports target textures. It draws into a 960 x 640 screen
// texture of its own, so the last game frame stays available for modal boxes and screenshots.
// The screen has no transparency, so clear_transparent() turns it black.
class Sdl_Canvas : public Canvas {
  public:
    // Does not own the renderer, which must outlive the canvas. A null renderer or a failure gives a
    // canvas that draws nothing (see ok()).
    Sdl_Canvas(SDL_Renderer* renderer, int screen_w, int screen_h, std::string font_dir);
    ~Sdl_Canvas() override;
    Sdl_Canvas(const Sdl_Canvas&) = delete;
    Sdl_Canvas& operator=(const Sdl_Canvas&) = delete;

    bool ok() const { return screen_ != nullptr; }
    const std::string& error() const { return error_; }

    // Draws the screen texture and then the overlay onto the renderer's default target (the window),
    // ready for SDL_RenderPresent. Drawing afterwards goes on into the current target.
    void show_on_window(const Image& overlay);
    // Selects the current target again, after SDL itself switched targets (it does on window resizes).
    void reselect_target() { apply_target(); }

    // How many rendered text lines are kept.
    static constexpr std::size_t text_cache_capacity = 512;
    std::size_t cached_text_lines() const { return text_lru_.size(); }
    // How many measured line widths are kept; when full they are all forgotten at once.
    static constexpr std::size_t width_cache_capacity = 2048;
    std::size_t cached_widths() const { return widths_.size(); }
    void release_cached_textures() override { drop_text_cache(); }

    Text_Size measure(std::string_view s, int font, bool bold = false) override;
    double line_height(int font, bool bold = false) override;
    bool can_draw(std::string_view s, int font, bool bold = false) override;

    // Sends batches as triangles on the software renderer too (for tests).
    bool sprites_as_geometry = false;
    // How batches are blended on the CPU: the widest way the processor has, or a narrower one (for tests).
    Blend_Way sprite_blend_way = blend_ways().back();
    // Leaves shaded fills, gradients and large see-through copies to SDL's own ways on the software
    // renderer too (for tests).
    bool fills_by_sdl = false;

    Surface make_surface(int w, int h) override;
    // Takes the strip as one picture of w * frames by h pixels, row by row.
    Image image_from_pixels(int w, int h, int frames, const std::vector<RGBA_Pixel>& px) override;

    std::vector<RGBA_Pixel> read_screen() override;
    bool save_png(const std::string& path) override;

  protected:
    void changed(Change what, const Surface* pushed) override;
    bool draws_into(const Surface::Impl& s) const override;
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
    // On the software renderer sprites are blended here on the CPU, as SDL would blend each copy, sparing
    // SDL's work for every copy; elsewhere they go to the renderer as one list of textured triangles.
    void draw_sprites(const Image& img, const std::vector<Sprite>& batch) override;
    // On the software renderer the tiles under the batch are taken from the ground itself, and the ground
    // is copied only around them.
    bool draw_sprites_on_ground(const Image& ground, const Image& img, const std::vector<Sprite>& batch) override;
    Image paint_image(int w, int h, int frames, const std::function<void(Canvas&, int frame)>& paint) override;

  private:
    // The current target as SDL takes it.
    struct Sdl_Target {
        SDL_Texture* tex;
        SDL_Rect area;                 // the part of the texture drawn into (one frame of a strip)
        std::optional<SDL_Rect> clip;  // relative to area
    };
    Sdl_Target sdl_target() const;
    SDL_Texture* target_texture() const;
    struct Line_Texture {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
    };
    struct Text_Entry {
        std::string key;
        Line_Texture line;
    };

    // Asked first by every call that draws (and counts them, see draws_).
    bool drawable() const;
    void fill_target(Color c, Uint8 a);
    void apply_target();
    void apply_draw_blend(Uint8 a);
    Uint8 shape_alpha() const;
    void fill_geometry(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx);
    std::optional<SDL_Rect> cpu_reach() const;
    bool fill_on_cpu(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx);
    std::optional<SDL_Rect> stretch_place(double x, double y, double w, double h, int gw, int gh) const;
    bool stretch_on_cpu(double x, double y, double w, double h, int gw, int gh, SDL_Color tl, SDL_Color tr,
                        SDL_Color br, SDL_Color bl);
    bool blend_copy_on_cpu(SDL_Texture* tex, const SDL_Rect& src, double dx, double dy);
    void polyline(const std::vector<SDL_FPoint>& pts, Color c);
    void ellipse_shape(double cx, double cy, double rx, double ry, Color centre, Color rim, bool outline);
    void copy_texture(SDL_Texture* tex, const SDL_Rect& src, double dx, double dy, double dw, double dh,
                      double angle, double px, double py, Color tint, double alpha, bool opaque = false);
    std::shared_ptr<Gpu_Texture> new_texture(SDL_TextureAccess access, int w, int h, Uint32 format);
    std::shared_ptr<Image::Impl> new_strip(int w, int h, int frames, SDL_TextureAccess access, Uint32 format);
    // The texture behind a picture, when this canvas made it (nullptr otherwise).
    const Gpu_Texture* texture_of(const Pixel_Store* store) const;
    bool texture_opaque(SDL_Texture* tex);
    void clear_new_texture(SDL_Texture* tex);  // and makes it the renderer's target
    // With a ground (see sprites_on_ground), false only when nothing was drawn. `over_left`: the target
    // holds what the last batch on this ground left (see ground_left_).
    bool sprites_on_cpu(const Image::Impl& im, const Gpu_Texture& tex, const std::vector<Sprite>& batch,
                        SDL_Texture* ground = nullptr, bool over_left = false);
    void copy_ground(SDL_Texture* ground, const std::vector<SDL_Rect>& parts);
    // The texture a row of tiles is blended in and goes back through (nullptr: none could be made).
    SDL_Texture* blend_back(int tw);
    // Reads row `ty` of the pass's tiles (rows y1 to y2 of it) from the target or the ground, blends its copies
    // and copies it back; false, with nothing drawn, when it cannot be read.
    bool blend_tile_row(Sprite_Pass& pass, int ty, int y1, int y2, SDL_Texture* ground, SDL_Texture* back,
                        Copy_Blend blend_one);
    void sprites_as_triangles(const Image::Impl& im, SDL_Texture* tex, const std::vector<Sprite>& batch);
    Sprite_Sheet* sheet_of(const Gpu_Texture& tex);

    // An open face of the weight, whatever size it is set to (nullptr: none could be opened).
    TTF_Font* face(int size, bool bold);
    // A face set to this size, for shaping or rendering a line.
    TTF_Font* sized(int size, bool bold);
    TTF_Font* open_face(int size, bool bold);
    int line_skip(int size, bool bold);
    const Line_Texture* line_texture(int size, bool bold, const std::string& line, Color colour);
    // A line's width as drawn, and whether all of it fits in one texture.
    struct Line_Width {
        int w = 0;
        bool whole = true;
    };
    const Line_Width& measured(int size, bool bold, const std::string& line);
    bool line_fits(int size, bool bold, const std::string& line) { return measured(size, bold, line).whole; }
    void drop_text_cache();

    SDL_Renderer* renderer_;
    std::shared_ptr<Texture_Registry> registry_;
    std::shared_ptr<Gpu_Texture> screen_;
    static constexpr int gradient_size = 128;
    std::shared_ptr<Gpu_Texture> gradient_;  // scratch picture for rect4
    // The same in the targets' own pixel format, for opaque gradients on the software renderer: SDL then
    // stretches it straight into the target instead of into a whole-size copy that is converted after.
    std::shared_ptr<Gpu_Texture> gradient_argb_;
    int screen_w_, screen_h_;
    int max_texture_w_ = 8192, max_texture_h_ = 8192;
    // The software renderer blends colour-modulated textures about ten times slower than plain ones,
    // so there text lines are rasterized in their colour (and cached per colour) instead.
    bool bake_text_colour_ = false;
    bool software_ = false;
    // Where sprites are blended on the CPU and go back to the target from.
    std::shared_ptr<Gpu_Texture> blend_back_;
    // A band of the two sides of a see-through copy blended on the CPU, kept from one copy to the next.
    std::vector<Uint32> copy_from_, copy_onto_;
    // When each texture was last made, or made the one drawn into: the tick of draw_clock_ then.
    std::unordered_map<SDL_Texture*, std::uint64_t> drawn_at_;
    std::uint64_t draw_clock_ = 0;
    // Which rows of a see-through copy's source show anything, learnt while its pixels stay as they were:
    // a copy blends nothing where they are clear, so those rows are neither read nor written again.
    struct Ink_Rows {
        std::uint64_t at = 0;
        int w = 0, h = 0;
        std::vector<char> rows;
    };
    std::unordered_map<SDL_Texture*, Ink_Rows> ink_rows_;
    // The rows of `tex` (w x h) that hold a pixel not fully clear, or nullptr when they cannot be told.
    const std::vector<char>* ink_rows(SDL_Texture* tex, int w, int h);
    // The calls that may have changed any picture (every drawing call, clear and new texture), so far.
    mutable std::uint64_t draws_ = 0;
    // What the last batch on a ground left: its target shows the ground everywhere but in the touched
    // tiles, for as long as nothing else draws (draws_ is still `draws`).
    struct Ground_Left {
        const SDL_Texture* target = nullptr;
        const SDL_Texture* ground = nullptr;
        std::uint64_t draws = 0;
        SDL_Rect clip{};
        std::vector<std::uint8_t> touched;
    };
    Ground_Left ground_left_;

    std::string font_dir_;
    bool ttf_ = false;
    bool font_warned_ = false;
    // A few open faces per weight, each set to one size; a size not among them takes over the face used least
    // lately. A face opened per size carries its own copy of the font's tables, shaping data and glyph cache;
    // one face per weight would change size, and drop its glyphs, at nearly every new line.
    static constexpr std::size_t faces_per_weight = 4;
    struct Face {
        TTF_Font* font = nullptr;
        int size = 0;
    };
    std::list<Face> faces_[2];  // most recently used first
    bool no_face_[2] = {};      // the first could not be opened
    std::map<std::pair<int, bool>, int> line_skips_;
    // The font files mapped into memory, regular and bold (outlive faces_).
    struct Font_File;
    std::map<bool, std::unique_ptr<Font_File>> font_files_;
    std::list<Text_Entry> text_lru_;                    // most recently used first
    std::unordered_map<std::string, std::list<Text_Entry>::iterator> text_index_;
    // Widths of measured lines by size, weight and text: layouts measure the same labels every frame, and
    // shaping a line costs far more than looking it up.
    std::unordered_map<std::string, Line_Width> widths_;

    std::string error_;
};

}  // namespace zv
