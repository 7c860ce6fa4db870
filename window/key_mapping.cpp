/*
 * Translates freeglut's two key callbacks into queue keys, with Delete reaching the queue as the
 * same key from either callback.
 */
#include "window/key_mapping.h"

#include <GL/freeglut.h>

namespace zavro {

Key key_from_character(unsigned char byte) {
  if (byte == 127) return extended_key(83);
  return Key(1, static_cast<char>(byte));
}

Key key_from_special(int glut_key) {
  // F1 to F10 are consecutive both in freeglut and in the scan codes, so an offset works: F3 gives
  // 59 + 2 = 61.
  if (glut_key >= GLUT_KEY_F1 && glut_key <= GLUT_KEY_F10)
    return extended_key(static_cast<unsigned char>(59 + glut_key - GLUT_KEY_F1));
  switch (glut_key) {
    // F11 and F12 do not continue that run of scan codes, so they get their own cases.
    case GLUT_KEY_F11:
      return extended_key(133);
    case GLUT_KEY_F12:
      return extended_key(134);
    case GLUT_KEY_HOME:
      return extended_key(71);
    case GLUT_KEY_UP:
      return extended_key(72);
    case GLUT_KEY_PAGE_UP:
      return extended_key(73);
    case GLUT_KEY_LEFT:
      return extended_key(75);
    case GLUT_KEY_RIGHT:
      return extended_key(77);
    case GLUT_KEY_END:
      return extended_key(79);
    case GLUT_KEY_DOWN:
      return extended_key(80);
    case GLUT_KEY_PAGE_DOWN:
      return extended_key(81);
    case GLUT_KEY_INSERT:
      return extended_key(82);
    case GLUT_KEY_DELETE:
      return extended_key(83);
    default:
      return {};
  }
}

}  // namespace zavro
