// The browser has WebGL2, which is OpenGL ES 3.0, and no libepoxy: its GL functions come
// straight from <GLES3/gl3.h>. This header, on the browser build's include path only, stands in
// for libepoxy's and answers its two questions as an OpenGL ES 3.0 context would.
#pragma once

#include <GLES3/gl3.h>

inline bool epoxy_is_desktop_gl() {
  return false;
}

inline int epoxy_gl_version() {
  return 30;
}
