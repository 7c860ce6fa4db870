#pragma once
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/keys.h"
#include "platform/screen.h"

namespace zavro {

// Plain: the prompt alone. Question: the prompt followed by "? ".
enum class PromptForm { plain, question };

// One answer to fill: a text or a number.
using Answer = std::variant<std::string*, float*>;

// Prints the prompt at the cursor (wrapping only at column 80), empties every
// answer, then edits one line at the cursor in the current text colour with
// keys from the source until Enter, refusing keystrokes that would make the
// line unreadable for the answers asked for. After Enter the cursor stands at
// column 1 of the next row.
void read_line(Screen& screen, KeySource& keys, std::string_view prompt, PromptForm form,
               std::span<const Answer> answers);

}  // namespace zavro
