/*
 * Checks how freeglut's key values become the program's keys. key_from_character passes each byte
 * through, controls and bytes above 127 included, except 127, which becomes the Delete key.
 * key_from_special maps the function and navigation keys to a zero byte and a scan code, and any
 * other special code to an empty key.
 */
#include "window/key_mapping.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace zavro {
namespace {

// A zero byte followed by the scan code, the form expected for every key that is not a character.
Key ext(int scan_code) {
  return Key{'\0', char(scan_code)};
}

TEST(KeyMapping, CharactersArriveAsTheirBytes) {
  const struct {
    unsigned char glut;
    Key key;
  } cases[] = {
      {'a', "a"},     {'Z', "Z"},     {'.', "."},   {'-', "-"},     {0xF6, "\xF6"},
      {0xFF, "\xFF"}, {0xA0, "\xA0"}, {13, "\r"},   {8, "\b"},      {9, "\t"},
      {27, "\x1B"},   {1, "\x01"},    {26, "\x1A"}, {127, ext(83)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(key_from_character(c.glut), c.key) << "glut character " << int(c.glut);
}

TEST(KeyMapping, SpecialKeysBecomeScanCodes) {
  const struct {
    int glut;
    int scan_code;
  } cases[] = {
      {GLUT_KEY_F1, 59},     {GLUT_KEY_F2, 60},        {GLUT_KEY_F3, 61},
      {GLUT_KEY_F4, 62},     {GLUT_KEY_F5, 63},        {GLUT_KEY_F6, 64},
      {GLUT_KEY_F7, 65},     {GLUT_KEY_F8, 66},        {GLUT_KEY_F9, 67},
      {GLUT_KEY_F10, 68},    {GLUT_KEY_F11, 133},      {GLUT_KEY_F12, 134},
      {GLUT_KEY_HOME, 71},   {GLUT_KEY_UP, 72},        {GLUT_KEY_PAGE_UP, 73},
      {GLUT_KEY_LEFT, 75},   {GLUT_KEY_RIGHT, 77},     {GLUT_KEY_END, 79},
      {GLUT_KEY_DOWN, 80},   {GLUT_KEY_PAGE_DOWN, 81}, {GLUT_KEY_INSERT, 82},
      {GLUT_KEY_DELETE, 83},
  };
  // F11 and F12 expect 133 and 134, not the codes following F10's 68.
  for (const auto& c : cases)
    EXPECT_EQ(key_from_special(c.glut), ext(c.scan_code)) << "glut special key " << c.glut;
}

TEST(KeyMapping, EveryOtherSpecialKeyAddsNothing) {
  const int listed[] = {GLUT_KEY_F1,     GLUT_KEY_F2,    GLUT_KEY_F3,      GLUT_KEY_F4,
                        GLUT_KEY_F5,     GLUT_KEY_F6,    GLUT_KEY_F7,      GLUT_KEY_F8,
                        GLUT_KEY_F9,     GLUT_KEY_F10,   GLUT_KEY_F11,     GLUT_KEY_F12,
                        GLUT_KEY_HOME,   GLUT_KEY_UP,    GLUT_KEY_PAGE_UP, GLUT_KEY_LEFT,
                        GLUT_KEY_RIGHT,  GLUT_KEY_END,   GLUT_KEY_DOWN,    GLUT_KEY_PAGE_DOWN,
                        GLUT_KEY_INSERT, GLUT_KEY_DELETE};
  // The modifiers, Num Lock and keypad 5 without Num Lock, then every other code.
  for (int named :
       {GLUT_KEY_NUM_LOCK, GLUT_KEY_BEGIN, GLUT_KEY_SHIFT_L, GLUT_KEY_SHIFT_R, GLUT_KEY_CTRL_L,
        GLUT_KEY_CTRL_R, GLUT_KEY_ALT_L, GLUT_KEY_ALT_R, GLUT_KEY_SUPER_L, GLUT_KEY_SUPER_R})
    EXPECT_EQ(key_from_special(named), "") << "glut special key " << named;
  // Sweeps -1 to 0x200, skipping only the 22 mapped keys, so any other code that yields a key
  // fails.
  for (int code = -1; code <= 0x200; ++code) {
    if (std::find(std::begin(listed), std::end(listed), code) != std::end(listed)) continue;
    EXPECT_EQ(key_from_special(code), "") << "glut special key " << code;
  }
}

}  // namespace
}  // namespace zavro
