/*
 * Has the caller's paint function draw one frame and returns its pixels as packed colour values.
 * DrawnApart looks up the framebuffer entry points; when the whole set is there and the object
 * built with them is complete, drawing and reading go to that object, otherwise to the back
 * buffer. ReadBack then copies the pixels out, after which a temporary object is unbound and
 * deleted. Lookup, drawing and reading all act on the current context, so the same one must stay
 * current throughout.
 */
#include "frame_buffer.h"

#include <GL/gl.h>
#include <windows.h>

namespace quadratic {

namespace {

constexpr GLenum kFramebuffer = 0x8D40, kRenderbuffer = 0x8D41, kColourAttachment = 0x8CE0;
constexpr GLenum kFramebufferComplete = 0x8CD5, kRgba8 = 0x8058;

using TGenerate = void(APIENTRY*)(GLsizei, GLuint*);
using TDelete = void(APIENTRY*)(GLsizei, const GLuint*);
using TBind = void(APIENTRY*)(GLenum, GLuint);
using TStorage = void(APIENTRY*)(GLenum, GLenum, GLsizei, GLsizei);
using TAttach = void(APIENTRY*)(GLenum, GLenum, GLenum, GLuint);
using TStatus = GLenum(APIENTRY*)(GLenum);

// An entry point of the current context, by its core name or else its
// extension's; wglGetProcAddress may answer 1, 2, 3 or -1 for none.
template <class Function>
Function Entry(const char* core, const char* extension) {
  for (const char* name : {core, extension}) {
    const PROC entry = wglGetProcAddress(name);
    const auto value = reinterpret_cast<INT_PTR>(entry);
    if (value != 0 && value != 1 && value != 2 && value != 3 && value != -1)
      return reinterpret_cast<Function>(reinterpret_cast<void*>(entry));
  }
  return nullptr;
}

// The lookups run as the struct is constructed, so a context must be current by then. Addresses
// from wglGetProcAddress belong to a context, which is why a local instance is built per call and
// not kept.
struct TFramebufferEntries {
  TGenerate genFramebuffers = Entry<TGenerate>("glGenFramebuffers", "glGenFramebuffersEXT");
  TDelete deleteFramebuffers = Entry<TDelete>("glDeleteFramebuffers", "glDeleteFramebuffersEXT");
  TBind bindFramebuffer = Entry<TBind>("glBindFramebuffer", "glBindFramebufferEXT");
  TGenerate genRenderbuffers = Entry<TGenerate>("glGenRenderbuffers", "glGenRenderbuffersEXT");
  TDelete deleteRenderbuffers = Entry<TDelete>("glDeleteRenderbuffers", "glDeleteRenderbuffersEXT");
  TBind bindRenderbuffer = Entry<TBind>("glBindRenderbuffer", "glBindRenderbufferEXT");
  TStorage renderbufferStorage = Entry<TStorage>("glRenderbufferStorage", "glRenderbufferStorageEXT");
  TAttach framebufferRenderbuffer = Entry<TAttach>("glFramebufferRenderbuffer", "glFramebufferRenderbufferEXT");
  TStatus checkFramebufferStatus = Entry<TStatus>("glCheckFramebufferStatus", "glCheckFramebufferStatusEXT");

  bool All() const {
    return genFramebuffers && deleteFramebuffers && bindFramebuffer && genRenderbuffers && deleteRenderbuffers &&
           bindRenderbuffer && renderbufferStorage && framebufferRenderbuffer && checkFramebufferStatus;
  }
};

TPixels ReadBack(int width, int height) {
  TPixels picture{width, height, {}};
  std::vector<GLubyte> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  picture.rows.resize(rgba.size() / 4);
  // Packs each pixel as 0x00RRGGBB and drops alpha: bytes 255, 128, 0 become 0xFF8000.
  // glReadPixels starts at the lower left, so the first row stored is the bottom one.
  for (std::size_t i = 0; i < picture.rows.size(); ++i)
    picture.rows[i] = std::uint32_t{rgba[4 * i]} << 16 | std::uint32_t{rgba[4 * i + 1]} << 8 | rgba[4 * i + 2];
  return picture;
}

}  // namespace

TPixels DrawnApart(int width, int height, const std::function<void()>& paint) {
  // This also keeps a negative size from turning huge in ReadBack's cast to size_t.
  if (width <= 0 || height <= 0) return {};
  glFinish();
  const TFramebufferEntries gl;
  GLuint framebuffer = 0, colour = 0;
  bool apart = false;
  if (gl.All()) {
    gl.genFramebuffers(1, &framebuffer);
    gl.genRenderbuffers(1, &colour);
    gl.bindRenderbuffer(kRenderbuffer, colour);
    // Sizes the renderbuffer bound just above. Colour is the only attachment, so paint has no
    // depth or stencil buffer here.
    gl.renderbufferStorage(kRenderbuffer, kRgba8, width, height);
    gl.bindFramebuffer(kFramebuffer, framebuffer);
    gl.framebufferRenderbuffer(kFramebuffer, kColourAttachment, kRenderbuffer, colour);
    apart = gl.checkFramebufferStatus(kFramebuffer) == kFramebufferComplete;
    if (!apart) {
      // Back to the window's own framebuffer, because GL_BACK below is no valid buffer of a
      // framebuffer object.
      gl.bindFramebuffer(kFramebuffer, 0);
      gl.deleteRenderbuffers(1, &colour);
      gl.deleteFramebuffers(1, &framebuffer);
    }
  }
  // Without a framebuffer object the back buffer takes the frame.
  glDrawBuffer(apart ? kColourAttachment : GL_BACK);
  glReadBuffer(apart ? kColourAttachment : GL_BACK);
  paint();
  glFinish();
  TPixels picture = ReadBack(width, height);
  if (apart) {
    gl.bindFramebuffer(kFramebuffer, 0);
    gl.deleteRenderbuffers(1, &colour);
    gl.deleteFramebuffers(1, &framebuffer);
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_BACK);
  }
  return picture;
}

}  // namespace quadratic
