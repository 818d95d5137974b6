#include "platform/qt/strip_widget.h"

#include "app/model/color.h"
#include "platform/text/qt_text.h"
#include "platform/x11/exact_shape.h"
#include "platform/x11/x11_window.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int maxWindowSide = 16384;
constexpr int placeCheckDelayMs = 250;

QColor colorOf(std::int32_t packed) {
    const Color c = Color::fromPacked(packed);
    return QColor(c.red, c.green, c.blue);
}

int clampSide(int v) {
    return std::clamp(v, 1, maxWindowSide);
}

} // namespace

StripWidget::StripWidget(MainWindow& model) : QWidget(nullptr), model_(model), labels_(model.labels()) {
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // An alpha channel in any case: with a compositor it makes the key colour transparent, without
    // one it costs nothing and lets a compositor that starts later take over at once.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(false);
    setMouseTracking(false);

    compositor_.onCheck = [this] { compositorChecked(); };

    placeCheck_.setSingleShot(true);
    placeCheck_.setInterval(placeCheckDelayMs);
    QObject::connect(&placeCheck_, &QTimer::timeout, this, [this] { takePlaceFromServer(); });

    beneath_.onDue = [this] { checkBackdrop(); };

    // The window manager put a shape of its own on its frame: ours goes out again.
    shape_.onLost = [this] {
        applyShape();
        shape_.refill();
    };

    for (Label* label : labels_)
        label->setObserver(this);
    model_.setObserver(this);
    syncGeometry();
    for (std::size_t i = 0; i < labels_.size(); ++i)
        shownRects_[i] = visibleRect(*labels_[i]);
}

StripWidget::~StripWidget() {
    for (Label* label : labels_)
        label->setObserver(nullptr);
    model_.setObserver(nullptr);
}

void StripWidget::makeColorKeyed(std::int32_t key) {
    keyed_ = true;
    key_ = key;
    compositor_.refresh();
    sprites_.clear();
    shape_.invalidate();
    compositor_.start();
    beneath_.schedule();
    update();
}

Keying StripWidget::keying() const {
    return keyingFor({keyed_, compositor_.present(), !backdrop_.isNull()});
}

void StripWidget::setBackdropProbe(std::function<QImage(const QRect&)> probe) {
    beneath_.setProbe(std::move(probe));
    checkBackdrop();
}

void StripWidget::checkBackdrop() {
    QImage now;
    if (looksForWallpaper({keyed_, compositor_.present(), false}) && isVisible())
        now = beneath_.under(toDevice(geometry()));
    if (!wallpaperCoversWindow(now.width(), now.height(), width(), height(), scale())) now = QImage();
    now.setDevicePixelRatio(scale());
    if (now.isNull() && backdrop_.isNull()) return;
    if (!now.isNull() && !backdrop_.isNull() && now == backdrop_) return;
    const bool otherWay = now.isNull() != backdrop_.isNull();
    backdrop_ = std::move(now);
    // Over the wallpaper the window keeps its plain rectangle and only the input shape follows the text;
    // otherwise the exact bounding shape comes back. Either is sent before the next paint.
    if (otherWay) shape_.reset();
    shape_.invalidate();
    update();
}

void StripWidget::setCompositorProbe(std::function<bool()> probe) {
    compositor_.setProbe(std::move(probe));
}

void StripWidget::compositorChecked() {
    if (!keyed_ || !compositor_.refresh()) return;
    // The other way of keying draws with or without smoothing and uses the other shape.
    sprites_.clear();
    // With a compositor the wallpaper is not painted; without one it may be again.
    backdrop_ = QImage();
    shape_.reset();
    beneath_.schedule();
    update();
}

int StripWidget::scale() const {
    return deviceScale(devicePixelRatioF());
}

QRect StripWidget::toDevice(const QRect& r) const {
    const int s = scale();
    return QRect(r.x() * s, r.y() * s, r.width() * s, r.height() * s);
}

bool StripWidget::isKey(std::int32_t color) const {
    return keyed_ && (color & 0xFFFFFF) == (key_ & 0xFFFFFF);
}

int StripWidget::indexOf(const Label& label) const {
    for (std::size_t i = 0; i < labels_.size(); ++i)
        if (labels_[i] == &label) return static_cast<int>(i);
    return -1;
}

QRect StripWidget::visibleRect(const Label& label) const {
    // In 64 bits: a label may be far wider than the window, and left + width must not wrap.
    const long long x0 = std::max<long long>(label.left(), 0);
    const long long y0 = std::max<long long>(label.top(), 0);
    const long long x1 = std::min<long long>(static_cast<long long>(label.left()) + label.width(), width());
    const long long y1 = std::min<long long>(static_cast<long long>(label.top()) + label.height(), height());
    if (x1 <= x0 || y1 <= y0) return {};
    return QRect(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0));
}

const LabelSprite& StripWidget::spriteFor(std::size_t index) {
    const Label& label = *labels_[index];
    // Text in the key colour is drawn as a stencil that cuts holes in its label's background.
    const QRgb ink = isKey(label.textColor()) ? qRgb(255, 255, 255) : colorOf(label.textColor()).rgb();
    return sprites_.get(index, label, ink, smoothText(keying()), scale());
}

void StripWidget::labelChanged(const Label& label) {
    const int i = indexOf(label);
    if (i < 0) return;
    const QRect now = visibleRect(label);
    QRect& shown = shownRects_[static_cast<std::size_t>(i)];
    if (now.isEmpty() && shown.isEmpty()) return; // off the window before and after: nothing on screen changes
    frame_.changed(shown);
    frame_.changed(now);
    shown = now;
    shape_.invalidate();
}

void StripWidget::windowGeometryChanged() {
    const QSize before = size();
    syncGeometry();
    if (size() == before) return; // a move changes nothing inside the window
    for (std::size_t i = 0; i < labels_.size(); ++i)
        shownRects_[i] = visibleRect(*labels_[i]);
    shape_.invalidate();
    update();
}

void StripWidget::syncGeometry() {
    const QSize size(clampSide(model_.width()), clampSide(model_.height()));
    if (this->size() != size) resize(size);
    const QPoint place(model_.left(), model_.top());
    if (pos() != place) move(place);
}

QRegion StripWidget::composeShape() {
    const bool exact = exactPieces(keying());
    const int s = scale();
    QRegion shape;
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        const Label& label = *labels_[i];
        const QRect rect = toDevice(visibleRect(label));
        if (rect.isEmpty()) continue;
        // A label paints its whole rectangle, covering what lay beneath it.
        shape -= rect;
        const bool background = !isKey(label.backColor());
        if (background) shape += rect;
        const LabelSprite& sprite = spriteFor(i);
        if (sprite.image.isNull()) continue;
        const QRegion piece = (exact ? sprite.ink : sprite.runs).translated(label.left() * s, label.top() * s) & rect;
        if (!isKey(label.textColor()))
            shape += piece;
        else if (background && exact)
            shape -= piece;
    }
    return shape;
}

void StripWidget::applyShape() {
    const ShapeSent kind = shapeSent(keying());
    if (kind == ShapeSent::None || !shape_.dirty() || !testAttribute(Qt::WA_WState_Created)) return;
    shape_.send(composeShape(), kind);
}

bool StripWidget::event(QEvent* e) {
    // On a screen of another scale the sprites are drawn again and the shape follows in device pixels.
    if (e->type() == QEvent::ScreenChangeInternal) {
        shape_.invalidate();
        beneath_.schedule();
        update();
    }
    if (e->type() != QEvent::UpdateRequest) return QWidget::event(e);
    frame_.setPeriod(framePeriodMs(keying()));
    frame_.painting();
    // Every change of this frame has been made by now; the shape goes out once, just before the paint.
    applyShape();
    const bool done = QWidget::event(e);
    shape_.refill();
    return done;
}

void StripWidget::showEvent(QShowEvent* e) {
    // Runs before the window is mapped, which is when the window manager reads the state.
    if (!statesSet_) {
        x11::setSkipTaskbarAndPager(*this);
        x11::setNoBackground(*this);
        compositor_.hintWindow();
        statesSet_ = true;
    }
    QWidget::showEvent(e);
    applyShape();
    beneath_.schedule();
}

void StripWidget::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    beneath_.schedule();
}

void StripWidget::paintKey(QPainter& p, const QRect& r) {
    switch (keyFill(keying())) {
    case KeyFill::Wallpaper:
        p.drawImage(QRectF(r), backdrop_, QRectF(toDevice(r)));
        break;
    case KeyFill::Transparent:
        p.fillRect(r, QColor(Qt::transparent));
        break;
    case KeyFill::Black:
        p.fillRect(r, QColor(Qt::black));
        break;
    }
}

void StripWidget::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& r : e->region())
        paintKey(p, r);
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        const Label& label = *labels_[i];
        const QRect rect = visibleRect(label);
        if (rect.isEmpty() || !e->region().intersects(rect)) continue;
        p.setClipRect(rect);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        if (isKey(label.backColor()))
            paintKey(p, rect);
        else
            p.fillRect(rect, colorOf(label.backColor()));
        const LabelSprite& sprite = spriteFor(i);
        if (sprite.image.isNull()) continue;
        const QPoint at(label.left(), label.top());
        if (isKey(label.textColor())) {
            if (isKey(label.backColor())) continue;
            if (keyFill(keying()) == KeyFill::Wallpaper) {
                // The wallpaper seen through the letters.
                QImage seen = backdrop_.copy(toDevice(rect)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
                seen.setDevicePixelRatio(scale());
                QPainter cut(&seen);
                cut.setCompositionMode(QPainter::CompositionMode_DestinationIn);
                cut.drawImage(at - rect.topLeft(), sprite.image);
                cut.end();
                p.setCompositionMode(QPainter::CompositionMode_SourceOver);
                p.drawImage(rect.topLeft(), seen);
                continue;
            }
            p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        } else {
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        p.drawImage(at, sprite.image);
    }
}

void StripWidget::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    dragging_ = true;
    dragOffset_ = e->globalPosition().toPoint() - QPoint(model_.left(), model_.top());
}

void StripWidget::mouseMoveEvent(QMouseEvent* e) {
    if (!dragging_ || !(e->buttons() & Qt::LeftButton)) return;
    move(e->globalPosition().toPoint() - dragOffset_);
}

void StripWidget::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) dragging_ = false;
    if (e->button() == Qt::RightButton && onRightClick) onRightClick();
}

void StripWidget::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    beneath_.schedule();
    // Wherever the strip ends up (a drag, the window manager), the model holds the real place, which
    // is what exit stores. Qt sometimes takes a reparenting window manager's configure events for a move to
    // 0, 0 (seen on scaled screens), so a move nobody asked for is checked with the X server, now and once
    // more when the window manager is done framing the window.
    if (dragging_ || pos() == QPoint(model_.left(), model_.top())) {
        model_.move(pos().x(), pos().y());
        return;
    }
    placeCheck_.start();
    takePlaceFromServer();
}

void StripWidget::takePlaceFromServer() {
    if (dragging_) return;
    const QPoint place = x11::rootPosition(*this).value_or(pos() * scale()) / scale();
    model_.move(place.x(), place.y());
}

void StripWidget::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    if (onClosed) onClosed();
}
