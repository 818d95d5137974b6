#pragma once

struct App;

// The bar count stored under "几条事件条": a bar's own word gives its number, anything else
// the number of bars.
int storedBarCount(App& app);

void setBarCount(App& app, int n);
void toggleTimeBarHidden(App& app);
void setWindowWidth(App& app);
void fitLabelWidths(App& app);
void toggleDailyRecord(App& app);
