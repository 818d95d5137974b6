/*
 * Adds the time bar's row unless hidden, the separator, and one row per bar.
 */
#include "app/model/window_height.h"

#include "app/model/main_window.h"

int windowHeightFor(int bars, bool timeBarHidden) {
    return (timeBarHidden ? 0 : rowHeight) + separatorHeight + bars * rowHeight;
}
