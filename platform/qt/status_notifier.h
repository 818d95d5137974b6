#pragma once

// Whether a status-notifier host (the tray of Xfce 4.18, KDE Plasma, GNOME's AppIndicator extension,
// swaybar) is on the session bus. Qt then registers the tray icon there instead of docking it in an XEmbed
// tray, and such a host shows the menu the item publishes rather than passing the right click on.
bool statusNotifierHostRunning();
