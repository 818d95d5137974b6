/*
 * Picks xcb when an X display is there and makes the scale factors Qt reads from the environment
 * whole, before the QApplication exists.
 */
#include "platform/qt/qt_platform_choice.h"

#include <QGuiApplication>
#include <QList>

#include <algorithm>
#include <cmath>

QByteArray wholeScaleFactor(const QByteArray& factor) {
    bool ok = false;
    const double value = factor.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) return factor;
    // "1.5" becomes "2", and "0.4" rounds to 0 and is raised to "1". Format 'f' with 0 digits
    // writes no decimals.
    return QByteArray::number(std::max(1.0, std::round(value)), 'f', 0);
}

QByteArray wholeScreenScaleFactors(const QByteArray& factors) {
    QList<QByteArray> entries = factors.split(';');
    for (QByteArray& entry : entries) {
        // Without '=' this is -1, so left(0) is empty and mid(0) is the whole entry: "2;1" becomes
        // "2;1".
        const qsizetype equals = entry.lastIndexOf('=');
        entry = entry.left(equals + 1) + wholeScaleFactor(entry.mid(equals + 1));
    }
    return entries.join(';');
}

void chooseQtPlatform() {
    if (!qEnvironmentVariableIsEmpty("DISPLAY") && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // Qt rounds the factor it derives from the screen's DPI by this policy, but takes the factors the
    // environment gives as they are.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", wholeScaleFactor(qgetenv("QT_SCALE_FACTOR")));
    if (qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS"))
        qputenv("QT_SCREEN_SCALE_FACTORS", wholeScreenScaleFactors(qgetenv("QT_SCREEN_SCALE_FACTORS")));
}
