#pragma once
// Draws a scene into an SDL_Renderer: a window showing the 1080 x 1920 design
// area scaled to fit and letterboxed, or a software renderer on a surface for
// headless screenshots. One pass: roots in order, then children depth first;
// inactive nodes are skipped, RectMask nodes clip, CanvasGroup alpha fades.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/core/geometry.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

class FontLibrary;
class Scene;

class Renderer {
  public:
    // A software renderer on a width x height surface; needs no display.
    static std::unique_ptr<Renderer> headless(int width, int height, FontLibrary& fonts);
    // A resizable window with an accelerated renderer (software if none).
    // Throws Error when no window can be opened.
    static std::unique_ptr<Renderer> window(const std::string& title, int width, int height, bool fullscreen,
                                            FontLibrary& fonts);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the scene; a window then shows it. A window that already shows
    // the same picture is left as it is.
    void render(const Scene& scene);
    // The window's picture was lost (exposed, shown again): the next render draws.
    void invalidate();
    // Draws the scene and writes it as a PNG; false (with a warning) on failure.
    bool screenshot(const Scene& scene, const std::filesystem::path& file);

    // Window coordinates (as mouse events give them) to design space.
    Vec2 toDesign(Vec2 windowPoint) const;
    // The window fills the screen (on the desktop's own mode, so no mode
    // switch); leaving it gives the window its size from before.
    bool fullscreen() const;
    void setFullscreen(bool on);
    // The window changed size: the fit and the text cache follow.
    void resized();

    Color clearColor{0.07f, 0.05f, 0.04f, 1};  // the design area behind everything
    int outputWidth() const;
    int outputHeight() const;
    float scale() const;
    SDL_Window* sdlWindow() const;
    SDL_Renderer* sdlRenderer() const;
    size_t cachedTextCount() const;

    struct Impl;

  private:
    explicit Renderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
