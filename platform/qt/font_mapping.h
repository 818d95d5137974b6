#pragma once

// FreeType reads a font file through a read-only mapping of the whole file, and the kernel maps the pages
// around each page read (64 KB at a time). Drawing a few hundred scattered glyphs of a large CJK font thus
// leaves 6-7 MB of it counted in the program's memory though only a few pages were read. These let go of
// the font files' mapped pages: they stay in the page cache, and the next read maps what it needs again.

// Lets go of every font file's mapped pages (a few hundred microseconds: it reads /proc/self/maps). Called
// before a dialog or the menu opens, whose texts map glyphs of their own.
void releaseMappedFontPages();

// Lets go of them only when the program's resident file pages have grown by more than a megabyte since the
// last time, as after drawing a new event line. The clock's text, drawn again every second, touches the same few
// pages each time; letting them go each second would cost more CPU than the memory is worth, and would only
// read them in again. Checking costs one read of /proc/self/status.
void releaseMappedFontPagesAfterGrowth();
