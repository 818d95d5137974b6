#pragma once

#include <QByteArray>

// Settles how Qt meets the desktop; must run before the QApplication is made.
//
// The strip is an X11 client in every session: only an X11 window can place itself, stay above other
// windows and let clicks through. Under Wayland, with DISPLAY set, it runs through Xwayland even where
// Qt's Wayland plugin is installed, unless the user chose a platform in QT_QPA_PLATFORM.
//
// It follows the desktop's scale (Xft.dpi, QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS) as a whole factor, so
// every design pixel is a square of device pixels and the colour key stays exact.
void chooseQtPlatform();

// A scale factor as Qt reads it from QT_SCALE_FACTOR, rounded to a whole factor of at least 1; text that is
// no number is left for Qt to ignore.
QByteArray wholeScaleFactor(const QByteArray& factor);
// QT_SCREEN_SCALE_FACTORS ("2", "2;1" or "DP-1=2;HDMI-1=1.5") with every factor made whole.
QByteArray wholeScreenScaleFactors(const QByteArray& factors);
