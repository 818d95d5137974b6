"""Comparing what the screen shows: rows of (r, g, b) pixels."""

ROOT_COLOUR = (40, 60, 90)  # the plain colour scripts/with_desktop.sh paints the root with


def near(pixel, colour, tolerance=40):
    """Whether an (r, g, b) pixel is within `tolerance` of `colour` in every channel."""
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


def changed_columns(pixels, baseline, rows):
    """Columns where `pixels` differ clearly from `baseline` in any of `rows`: where text is painted."""
    columns = set()
    for row in rows:
        if row >= len(pixels) or row >= len(baseline):
            continue
        for x, (now, before) in enumerate(zip(pixels[row], baseline[row])):
            if max(abs(a - b) for a, b in zip(now, before)) > 60:
                columns.add(x)
    return columns
