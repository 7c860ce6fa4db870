#include "window/host.h"

namespace zavro {

// Not built yet.
int run_window_host() {
  return 1;
}

}  // namespace zavro
