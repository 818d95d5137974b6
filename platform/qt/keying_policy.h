#pragma once

// How the strip makes its key colour see-through, decided from plain facts about the desktop, so that the
// choice can be read and tested without an X server.
//
// Shape masks are expensive for the X server when they change at every scroll step, so the strip uses the
// cheapest way the desktop allows: a compositor's alpha channel first; without one, the wallpaper painted into
// the key-coloured pixels when nothing but the desktop lies beneath; only otherwise a bounding shape of exactly
// the drawn pixels.
enum class Keying {
    // Start-up has not asked for the key yet: every pixel is painted, the key colour as black.
    Opaque,
    // A compositing manager shows the key-coloured pixels as truly transparent; text edges are smoothed and
    // only the input shape follows the text.
    Composited,
    // No compositor and only the desktop beneath: the strip paints the wallpaper into its key-coloured pixels
    // itself, keeps its plain rectangle and sets only the input shape.
    WallpaperPaintedIn,
    // No compositor and some other window beneath: the window's bounding shape is the exact set of drawn pixels.
    ExactShape,
};

struct KeyingInputs {
    // Start-up has made the key colour transparent.
    bool keyed = false;
    // A compositing manager owns the screen.
    bool compositor = false;
    // A wallpaper covering the whole window was read from beneath it (published on the root window, readable,
    // and no other window in between).
    bool wallpaperBeneath = false;
};

Keying keyingFor(const KeyingInputs& in);

// Whether the strip should look at what lies beneath it: only then can the wallpaper be painted in.
bool looksForWallpaper(const KeyingInputs& in);

// Whether a wallpaper image of `imageWidth` x `imageHeight` device pixels covers a window of `windowWidth` x
// `windowHeight` design pixels at `scale` device pixels per design pixel; a part of one is never used.
bool wallpaperCoversWindow(int imageWidth, int imageHeight, int windowWidth, int windowHeight, int scale);

// Device pixels per design pixel for the screen's ratio: the strip draws at integer scales only.
int deviceScale(double devicePixelRatio);

// Text edges are smoothed where pixels may be partly transparent; with a shape or a painted-in wallpaper a pixel
// is drawn or not, and smoothed edges would be dark fringes.
bool smoothText(Keying k);

// Which of the window's shapes follows the drawn pixels.
enum class ShapeSent { None, Input, Bounding };
ShapeSent shapeSent(Keying k);

// Whether a label's shape piece is its exact ink (else a few rectangles per run of text, which a press always
// hits), and text in the key colour cuts holes into its label's piece.
bool exactPieces(Keying k);

// What fills the key-coloured pixels.
enum class KeyFill { Black, Transparent, Wallpaper };
KeyFill keyFill(Keying k);

// Each exact shape costs the X server a pass over the windows beneath: labels moved within one frame go out
// together, at most this often. The other ways of keying cost it little and follow each tick (0).
int framePeriodMs(Keying k);

const char* keyingName(Keying k);
