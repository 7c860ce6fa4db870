/*
 * Draws a picture of palette indices into the GL window. The constructor builds two shader
 * programs that share one palette lookup, and creates a 16x1 RGB palette texture and a picture
 * texture sized for the largest picture. draw uploads the indices into the top-left of that
 * texture and places the picture with fit_picture. It runs the nearest program at whole-number
 * scales and the smooth one when shrinking. All of this needs a current GL context with its entry
 * points loaded.
 */
#include "window/presenter.h"

#include <GL/glew.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace zavro {

namespace {

// The texture holds the largest picture; a smaller one uses its top rows.
constexpr int texture_width = graphics_width;
// The shader's texel arithmetic divides by 640 and 480, so these sizes must stay in step with it.
constexpr int texture_height = graphics_height;

// Corner (-1, 1) maps to uv (0, 0), so uv y grows downward like picture rows.
constexpr const char* vertex_source = R"(#version 110
attribute vec2 position;
varying vec2 uv;
void main() {
  // Picture row 0, uploaded first, is at the top of the quad.
  uv = vec2(position.x + 1.0, 1.0 - position.y) * 0.5;
  gl_Position = vec4(position, 0.0, 1.0);
}
)";

// colour_at(p) is the colour of the picture pixel under p (in picture pixels).
constexpr const char* colour_at = R"(
uniform vec2 picture_size;
varying vec2 uv;
vec3 colour_at(vec2 p) {
  return picture_colour((floor(p) + 0.5) / vec2(640.0, 480.0));
}
)";

// Scale 1 or more: the pixel under the window pixel.
constexpr const char* nearest_main = R"(
void main() {
  gl_FragColor = vec4(colour_at(uv * picture_size), 1.0);
}
)";

// Scaled down: the mean of a 4x4 grid of samples across the picture pixels
// that one window pixel covers.
constexpr const char* smooth_main = R"(
uniform vec2 footprint;
void main() {
  vec2 p = uv * picture_size;
  vec3 sum = vec3(0.0);
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) {
      vec2 offset = (vec2(float(i), float(j)) + 0.5) / 4.0 - 0.5;
      sum += colour_at(clamp(p + offset * footprint, vec2(0.0), picture_size - 0.5));
    }
  gl_FragColor = vec4(sum / 16.0, 1.0);
}
)";

// This piece opens every fragment source, because #version must come first and colour_at calls
// picture_colour. The luminance byte comes back as index/255; scaling by 255 and rounding recovers
// the index, and (index + 0.5)/16 hits the centre of that entry's texel, so index 5 samples
// 0.34375.
constexpr const char* gpu_palette_lookup = R"(#version 110
uniform sampler2D palette;
uniform sampler2D picture;
vec3 picture_colour(vec2 texel) {
  float index = texture2D(picture, texel).r * 255.0;
  return texture2D(palette, vec2((floor(index + 0.5) + 0.5) / 16.0, 0.5)).rgb;
}
)";

GLuint compile(GLenum kind, const std::string& source) {
  const GLuint shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    throw std::runtime_error(std::string("shader does not compile: ") + log);
  }
  return shader;
}

GLuint make_texture(GLint internal_format, GLenum format, int width, int height,
                    const void* pixels) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Nearest filtering stops neighbouring indices from being blended into an index that is neither.
  // It also needs no mipmaps, which the default minifying filter would require for the texture to
  // be complete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, internal_format, width, height, 0, format, GL_UNSIGNED_BYTE,
               pixels);
  return texture;
}

}  // namespace

Placement fit_picture(PictureSize picture, int window_width, int window_height) {
  if (window_width <= 0 || window_height <= 0) return {};
  Placement placement;
  // This is the largest whole-number scale that fits both ways; zero means the picture is larger
  // than the window along some axis.
  const int factor = std::min(window_width / picture.width, window_height / picture.height);
  if (factor >= 1) {
    placement.width = picture.width * factor;
    placement.height = picture.height * factor;
  } else if (window_width * picture.height <= window_height * picture.width) {
    placement.width = window_width;
    // At least one pixel is kept, so a very flat window still draws something.
    placement.height = std::max(1, window_width * picture.height / picture.width);
    placement.smooth = true;
  } else {
    placement.height = window_height;
    placement.width = std::max(1, window_height * picture.width / picture.height);
    placement.smooth = true;
  }
  placement.x = (window_width - placement.width) / 2;
  placement.y = (window_height - placement.height) / 2;
  return placement;
}

Presenter::Program Presenter::build(const std::string& fragment_source) {
  const GLuint vertex = compile(GL_VERTEX_SHADER, vertex_source);
  const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragment_source);
  Program program;
  program.id = glCreateProgram();
  glAttachShader(program.id, vertex);
  glAttachShader(program.id, fragment);
  glLinkProgram(program.id);
  GLint ok = GL_FALSE;
  glGetProgramiv(program.id, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[1024] = {};
    glGetProgramInfoLog(program.id, sizeof log, nullptr, log);
    throw std::runtime_error(std::string("shaders do not link: ") + log);
  }
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  // Uniforms are set on the bound program, so it is made current first. The samplers picture and
  // palette go to units 0 and 1, matching how draw binds them.
  glUseProgram(program.id);
  program.picture_size = glGetUniformLocation(program.id, "picture_size");
  // The nearest program has no footprint uniform, so this is -1 there and draw's glUniform2f on it
  // does nothing.
  program.footprint = glGetUniformLocation(program.id, "footprint");
  program.position = glGetAttribLocation(program.id, "position");
  glUniform1i(glGetUniformLocation(program.id, "picture"), 0);
  glUniform1i(glGetUniformLocation(program.id, "palette"), 1);
  return program;
}

Presenter::Presenter() {
  const std::string lookup = std::string(gpu_palette_lookup) + colour_at;
  nearest_ = build(lookup + nearest_main);
  smooth_ = build(lookup + smooth_main);

  // RGB triples and single-byte index rows are uploaded tightly packed.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  std::uint8_t palette[16 * 3];
  for (int i = 0; i < 16; ++i) {
    palette[i * 3 + 0] = std::uint8_t(palette_rgb[i] >> 16);
    palette[i * 3 + 1] = std::uint8_t(palette_rgb[i] >> 8);
    palette[i * 3 + 2] = std::uint8_t(palette_rgb[i]);
  }
  palette_texture_ = make_texture(GL_RGB8, GL_RGB, 16, 1, palette);
  // The texture is allocated once without data; draw fills it with glTexSubImage2D.
  picture_texture_ =
      make_texture(GL_LUMINANCE8, GL_LUMINANCE, texture_width, texture_height, nullptr);
}

void Presenter::draw(const IndexPicture& picture, int window_width, int window_height) {
  glViewport(0, 0, window_width, window_height);
  glClearColor(0, 0, 0, 1);
  // Clearing the whole window first leaves black bars around a centred picture.
  glClear(GL_COLOR_BUFFER_BIT);
  const Placement placement = fit_picture(picture.size, window_width, window_height);
  if (placement.width == 0) return;

  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, palette_texture_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, picture_texture_);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, picture.size.width, picture.size.height, GL_LUMINANCE,
                  GL_UNSIGNED_BYTE, picture.pixels.data());

  // GL counts viewport rows from the bottom.
  glViewport(placement.x, window_height - placement.y - placement.height, placement.width,
             placement.height);
  // footprint is picture pixels per window pixel, for example 640/500 = 1.28, which is the span
  // the smooth shader samples across.
  const Program& program = placement.smooth ? smooth_ : nearest_;
  glUseProgram(program.id);
  glUniform2f(program.picture_size, float(picture.size.width), float(picture.size.height));
  glUniform2f(program.footprint, float(picture.size.width) / float(placement.width),
              float(picture.size.height) / float(placement.height));
  static constexpr float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  // With no buffer bound, the attribute pointer reads the quad from client memory, and the strip
  // covers the whole viewport.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glEnableVertexAttribArray(program.position);
  glVertexAttribPointer(program.position, 2, GL_FLOAT, GL_FALSE, 0, quad);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glDisableVertexAttribArray(program.position);
}

}  // namespace zavro
