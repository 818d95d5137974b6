/*
 * Keeps one rendered sprite per label index and renders it again only when something it was drawn
 * from differs.
 */
#include "platform/qt/sprite_cache.h"

#include "app/model/label.h"
#include "platform/text/qt_text.h"

const LabelSprite& SpriteCache::get(std::size_t index, const Label& label, QRgb ink, bool smooth, int scale) {
    // The list grows on demand, and new entries start invalid, so their first get renders.
    if (index >= entries_.size()) entries_.resize(index + 1);
    Entry& e = entries_[index];
    if (!e.valid || e.text != label.text() || e.bold != label.bold() || e.ink != ink || e.smooth != smooth ||
        e.scale != scale) {
        e.scale = scale;
        e.text = label.text();
        e.bold = label.bold();
        e.ink = ink;
        e.smooth = smooth;
        e.valid = true;
        e.sprite = LabelSprite::render(fromGbk(e.text), stripFont(e.bold, smooth), ink, label.height(), scale);
    }
    return e.sprite;
}

// Keeps each entry's stored values and only marks it invalid, so every next get renders again.
void SpriteCache::clear() {
    for (Entry& e : entries_)
        e.valid = false;
}
