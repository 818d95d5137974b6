#pragma once

// FreeType reads a font file through a read-only mapping of the whole file, and the kernel maps the pages
// around each page read (64 KB at a time). Drawing a few hundred scattered glyphs of a large CJK font thus
// leaves 6-7 MB of it counted in the program's memory though only a few pages were read. This lets go of
// the font files' mapped pages: they stay in the page cache, and the next read maps what it needs again.
// Called after drawing a text (about once a second, for the clock), it costs a few tens of microseconds.
void releaseMappedFontPages();
