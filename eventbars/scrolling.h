/*
 * Event bar scrolling: the per-tick move plus the step, speed and stop commands.
 */
#pragma once

struct App;
struct EventBar;

void scrollEventBar(App& app, EventBar& bar);
void setBarScrollStep(App& app, EventBar& bar);
void setBarScrollSpeed(App& app, EventBar& bar);
void stopBarScrolling(App& app, EventBar& bar);
