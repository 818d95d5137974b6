/*
 * Layout handlers bound to menu actions and called by start-up.
 */
#pragma once

struct App;

void setBarCount(App& app, int n);
void toggleTimeBarHidden(App& app);
void setWindowWidth(App& app);
void fitLabelWidths(App& app);
void toggleDailyRecord(App& app);
