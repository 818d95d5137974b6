#pragma once

#include "platform/qt/label_sprite.h"

#include <QRgb>

#include <string>
#include <vector>

class Label;

// The strip's labels drawn as sprites, one per label, kept until something that shows in the picture changes:
// the text, its weight, its ink, the smoothing or the screen's scale. A label that only moves keeps its sprite.
class SpriteCache {
public:
    // The sprite of the label at `index` in the strip's list, drawn again when needed. `ink` is the colour the
    // text is drawn in (white for a stencil that cuts holes), `scale` the device pixels per design pixel.
    const LabelSprite& get(std::size_t index, const Label& label, QRgb ink, bool smooth, int scale);
    // Every sprite is drawn again at its next use: the key colour or the way of keying changed.
    void clear();

private:
    struct Entry {
        LabelSprite sprite;
        std::string text;
        bool bold = false;
        QRgb ink = 0;
        bool smooth = false;
        int scale = 1;
        bool valid = false;
    };
    std::vector<Entry> entries_;
};
