#pragma once
// Draws an index picture into the window with OpenGL: the picture scaled to fit
// with its aspect kept and black margins, by the largest whole factor that fits
// (nearest neighbour) or, when even factor 1 does not fit, smoothly scaled down.
#include <cstdint>
#include <string>
#include <vector>

#include "window/frame.h"

namespace zavro {

// Where the picture goes in a window, from the window's top-left corner.
struct Placement {
  int x = 0, y = 0, width = 0, height = 0;
  bool smooth = false;  // scaled down: filtered rather than nearest neighbour
};

Placement fit_picture(PictureSize picture, int window_width, int window_height);

class Presenter {
 public:
  // Indices become colours in the fragment shader, from an 8-bit picture
  // texture and a 16-entry palette texture. Needs a current GL context with the
  // entry points loaded (GL 2.0 or later). Throws std::runtime_error when the
  // shaders do not build.
  Presenter();
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;

  void draw(const IndexPicture& picture, int window_width, int window_height);

 private:
  struct Program {
    unsigned id = 0;
    int picture_size = -1, footprint = -1, position = -1;
  };
  static Program build(const std::string& fragment_source);

  Program nearest_, smooth_;
  unsigned picture_texture_ = 0;
  unsigned palette_texture_ = 0;
};

}  // namespace zavro
