// The reference the real window's start-up is measured against: a bare
// Xlib + cairo window that maps and paints one line of text, then waits to
// be killed like the program does.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo-xlib.h>
#include <cairo.h>

#include <cstdio>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "no display\n");
    return 1;
  }
  int screen = DefaultScreen(display);
  int width = DisplayWidth(display, screen), height = DisplayHeight(display, screen);
  Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, width, height, 0,
                                      BlackPixel(display, screen), WhitePixel(display, screen));
  XStoreName(display, window, "Bare window");
  XSelectInput(display, window, ExposureMask | StructureNotifyMask);
  XMapWindow(display, window);
  cairo_surface_t* surface =
      cairo_xlib_surface_create(display, window, DefaultVisual(display, screen), width, height);
  cairo_t* cr = cairo_create(surface);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == Expose && event.xexpose.count == 0) {
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
      cairo_set_font_size(cr, 13);
      cairo_move_to(cr, 20, 40);
      cairo_show_text(cr, "Welcome!, and thanks for using this program.");
      cairo_surface_flush(surface);
      XFlush(display);
    }
  }
}
