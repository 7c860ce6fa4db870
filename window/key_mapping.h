#pragma once
// freeglut's keyboard callbacks turned into keys of the key queue.
#include "platform/keys.h"

namespace zavro {

// A character from glutKeyboardFunc: the byte as X delivers it (Latin-1, control
// bytes for Ctrl with a letter), except Delete (127), which is the extended key 83.
Key key_from_character(unsigned char byte);

// A key from glutSpecialFunc: function, cursor and editing keys become a zero byte
// and their PC scan code; every other special key (modifiers, lock keys, keypad 5
// without Num Lock) gives the empty key, which adds nothing to the queue.
Key key_from_special(int glut_key);

}  // namespace zavro
