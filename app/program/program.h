#pragma once

#include "app/model/main_window.h"

struct App;

// Ties every menu item and timer of the model to its handler.
void bindProgram(App& app);

// Removes the temporaries that writes killed before their rename left beside the settings file and the
// record files. Must run only while no other copy of the program can write into the same folder.
void removeStaleTemporaries(App& app);

// Every timer of the window, for an adapter to give each a backend.
template <typename Fn> void forEachTimer(MainWindow& w, Fn&& fn) {
    fn(w.时钟_时间条滚动);
    fn(w.时钟_时间条不滚动);
    fn(w.时钟_时间条不滚动带计时);
    for (EventBar& bar : w.bars())
        fn(bar.时钟_事件条);
    fn(w.时钟_报警);
}
