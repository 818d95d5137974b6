#pragma once

struct App;
struct EventBar;

// "设置事件内容" of one bar.
void editEventContent(App& app, EventBar& bar);
