#pragma once
#include <string>

#include <SDL.h>

namespace zv {

// SDL's software renderer over a plain memory surface: no window and no video subsystem, so it works
// without a display and draws exactly as the desktop's software fallback does.
class Software_Renderer {
  public:
    Software_Renderer(int w, int h);
    ~Software_Renderer();
    Software_Renderer(const Software_Renderer&) = delete;
    Software_Renderer& operator=(const Software_Renderer&) = delete;

    SDL_Renderer* get() const { return renderer_; }
    const std::string& error() const { return error_; }

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string error_;
};

}  // namespace zv
