"""A wallpaper on the test desktop the way wallpaper setters put one there."""

from harness import x_display
from harness.pixels import ROOT_COLOUR


class Wallpaper:
    """A pixmap of the screen's size, here vertical stripes of `colours` each `stripe` pixels wide, made the
    root's background and published in _XROOTPMAP_ID. Taken down again (property deleted, the plain root
    colour back) on leaving."""

    def __init__(self, colours, stripe):
        self.colours, self.stripe = list(colours), stripe
        self.pixmap = None

    def colour_at(self, x):
        return self.colours[(x // self.stripe) % len(self.colours)]

    def __enter__(self):
        root = x_display.root()
        width, height = x_display.screen_size()
        self.pixmap = root.create_pixmap(width, height, x_display.connection().screen().root_depth)
        gc = self.pixmap.create_gc()
        for left in range(0, width, self.stripe):
            gc.change(foreground=x_display.pixel_value(*self.colour_at(left)))
            self.pixmap.fill_rectangle(gc, left, 0, self.stripe, height)
        gc.free()
        x_display.set_root_pixmap(self.pixmap)
        return self

    def __exit__(self, *exc):
        x_display.drop_root_pixmap()
        x_display.set_root_colour(*ROOT_COLOUR)
        self.pixmap.free()
        x_display.connection().sync()
        return False
