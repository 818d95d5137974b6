#pragma once

#include "app/model/bar_table.h"
#include "app/model/main_window.h"

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

struct App;

// The settings the file holds, one row each; the table names them in the order the file is written.
enum class Setting {
    BarCount,
    TimeBarSpeed,
    TimeBarHidden,
    Bold,
    BarSpeed,
    BarContent,
    TimeBarColor,
    SeparatorColor,
    BarColor,
    MusicAlarm,
    MusicFile,
    DailyRecord,
    PlanMode,
    TimeBarStep,
    BarStep,
    WindowWidth,
    WindowLeft,
    WindowTop,
};

enum class SettingKind {
    BarCountWord, // a bar's count word ("一条" ...); any other word shows every bar
    Number,       // the text-to-number rule; an empty value reads as the row's fallback
    Flag,         // "真" is on, anything else off; the value lives in a check mark
    Text,         // kept as it is
};

// When start-up applies a row. Start-up takes the stages in this order and, within a stage, the rows in
// table order.
enum class StartUpStage {
    BarCount,   // first: its action lays out the window and reads every bar's speed
    Display,    // the look of the strip and the scroll steps, then the width
    Menus,      // the remaining check marks, last the work plan whose action may ask for a plan
    OwnStep,    // applied by a step of start-up's own (see startUp)
    ByBarCount, // read by the bar count's action, never by start-up itself
};

// One setting. Per-bar rows have no key of their own: each bar's key is `barKey` of its constants, and
// their accessors get the bar; the others get nullptr.
struct SettingRow {
    Setting id;
    const char* key = nullptr;
    std::string BarConstants::*barKey = nullptr;
    SettingKind kind = SettingKind::Number;
    std::int32_t fallback = 0;
    StartUpStage stage = StartUpStage::OwnStep;
    // Flags: start-up runs the check mark's menu action after restoring the mark.
    bool runsAction = false;
    MenuItem* PopupMenuItems::*mark = nullptr;
    std::int32_t (*number)(const App&, const EventBar*) = nullptr;
    void (*setNumber)(App&, EventBar*, std::int32_t) = nullptr;
    std::string (*text)(const App&, const EventBar*) = nullptr;
    void (*setText)(App&, EventBar*, std::string) = nullptr;

    bool perBar() const { return barKey != nullptr; }
};

std::span<const SettingRow> settingsTable();
const SettingRow& settingRow(Setting id);
// The key of a setting that is not per bar.
const char* settingKey(Setting id);
const std::string& settingKey(Setting id, const EventBar& bar);

// The stored values, read afresh from the file: a missing or empty number is the row's fallback.
std::int32_t storedNumber(const App& app, Setting id);
bool storedFlag(const App& app, Setting id);

// The bar count stored under the count key: a bar's own word gives its number, anything else the
// number of bars.
int storedBarCount(const App& app);

// Applies the rows of `stage` from the file to the model, in table order.
void restoreSettings(App& app, StartUpStage stage);

// Every key with its value from the model, in the order of the file. Without a checked count choice
// (as in the work plan mode) the count key is left out, so the file keeps its old count.
std::vector<std::pair<std::string, std::string>> settingsToSave(const App& app);
