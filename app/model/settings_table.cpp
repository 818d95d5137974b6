/*
 * Holds one row per setting, in the order the file is written, and drives both directions from
 * that table. restoreSettings applies the rows of one start-up stage by reading each key from the
 * config and handing the value to the row's setter or check mark. settingsToSave reads the model
 * back through the rows' getters into key/value pairs. Per-bar rows expand to one key per bar,
 * taken from each bar's constants.
 */
#include "app/model/settings_table.h"

#include "app/model/app.h"
#include "app/model/color.h"
#include "app/text/gbk_text.h"

#include <array>

namespace {

using Bar = const EventBar*;

// Says whether restoring a flag also runs its menu item's action, or only sets the check mark.
enum class OnRestore { MarkOnly, RunAction };

// A flag is all in its check mark, so its row needs no more than this.
SettingRow flagRow(Setting id, const char* key, MenuItem* PopupMenuItems::*mark, StartUpStage stage, OnRestore then) {
    // Flag rows carry no accessors or fallback; restoreRow and savedText reach their value only
    // through the menu member pointer `mark`.
    return {.id = id,
            .key = key,
            .kind = SettingKind::Flag,
            .stage = stage,
            .runsAction = then == OnRestore::RunAction,
            .mark = mark};
}

// Every setting of the file, in the order it is written; a per-bar row stands for six keys in a row.
const std::array<SettingRow, 18> table{{
    {.id = Setting::BarCount,
     .key = "几条事件条",
     .kind = SettingKind::BarCountWord,
     .stage = StartUpStage::BarCount,
     .runsAction = true},
    {.id = Setting::TimeBarSpeed,
     .key = "时间条滚动速度",
     .fallback = 50,
     .number = [](const App& app, Bar) { return app.window.时钟_时间条滚动.period(); },
     .setNumber =
         [](App& app, EventBar*, std::int32_t v) {
             // The saved period is read back from the timer after setting it, so state holds what
             // the timer kept rather than the raw stored number.
             app.window.时钟_时间条滚动.setPeriod(v);
             app.state.savedTimeBarPeriod = app.window.时钟_时间条滚动.period();
         }},
    flagRow(Setting::TimeBarHidden, "不要时间条", &PopupMenuItems::不要时间条, StartUpStage::OwnStep,
            OnRestore::RunAction),
    flagRow(Setting::Bold, "字体加粗", &PopupMenuItems::字体加粗, StartUpStage::Display, OnRestore::RunAction),
    {.id = Setting::BarSpeed,
     .barKey = &BarConstants::speedKey,
     .fallback = 100,
     .stage = StartUpStage::ByBarCount,
     .number = [](const App&, Bar bar) { return bar->时钟_事件条.period(); }},
    {.id = Setting::BarContent,
     .barKey = &BarConstants::contentKey,
     .kind = SettingKind::Text,
     .stage = StartUpStage::Display,
     .text = [](const App&, Bar bar) { return bar->标签_事件条.text(); },
     .setText = [](App&, EventBar* bar, std::string v) { bar->标签_事件条.setText(std::move(v)); }},
    {.id = Setting::TimeBarColor,
     .key = "时间条颜色",
     .fallback = packedColor(255, 102, 0),
     .stage = StartUpStage::Display,
     .number = [](const App& app, Bar) { return app.window.标签_时间条.textColor(); },
     .setNumber = [](App& app, EventBar*, std::int32_t v) { app.window.标签_时间条.setTextColor(v); }},
    {.id = Setting::SeparatorColor,
     .key = "分隔线颜色",
     .fallback = packedColor(255, 255, 102),
     .stage = StartUpStage::Display,
     .number = [](const App& app, Bar) { return app.window.标签_分隔线.backColor(); },
     .setNumber =
         [](App& app, EventBar*, std::int32_t v) {
             // As with the time bar speed, state keeps the colour read back from the label, not
             // the raw number.
             app.window.标签_分隔线.setBackColor(v);
             app.state.separatorColor = app.window.标签_分隔线.backColor();
         }},
    // One colour for every bar, kept by the first.
    {.id = Setting::BarColor,
     .key = "事件条颜色6条同色",
     .fallback = packedColor(0, 153, 102),
     .stage = StartUpStage::Display,
     .number = [](const App& app, Bar) { return app.window.bars().first().标签_事件条.textColor(); },
     .setNumber =
         [](App& app, EventBar*, std::int32_t v) {
             // Sets the first bar, which the getter above also reads, then calls copyBarTextColor
             // with the whole window.
             app.window.bars().first().标签_事件条.setTextColor(v);
             copyBarTextColor(app.window);
         }},
    flagRow(Setting::MusicAlarm, "开启音乐报警", &PopupMenuItems::开启音乐报警, StartUpStage::Menus,
            OnRestore::MarkOnly),
    {.id = Setting::MusicFile,
     .key = "音乐文件地址",
     .kind = SettingKind::Text,
     .stage = StartUpStage::Menus,
     .text = [](const App& app, Bar) { return app.state.musicFilePath; },
     .setText = [](App& app, EventBar*, std::string v) { app.state.musicFilePath = std::move(v); }},
    flagRow(Setting::DailyRecord, "每日事件记录真假", &PopupMenuItems::每日事件记录, StartUpStage::Menus,
            OnRestore::MarkOnly),
    flagRow(Setting::PlanMode, "一天工作计划模式", &PopupMenuItems::一天工作计划模式, StartUpStage::Menus,
            OnRestore::RunAction),
    {.id = Setting::TimeBarStep,
     .key = "时钟条滚动步调",
     .fallback = 1,
     .stage = StartUpStage::Display,
     .number = [](const App& app, Bar) { return app.state.timeBarStep; },
     .setNumber = [](App& app, EventBar*, std::int32_t v) { app.state.timeBarStep = v; }},
    {.id = Setting::BarStep,
     .barKey = &BarConstants::stepKey,
     .fallback = 1,
     .stage = StartUpStage::Display,
     .number = [](const App&, Bar bar) { return bar->record.scrollStep; },
     .setNumber = [](App&, EventBar* bar, std::int32_t v) { bar->record.scrollStep = v; }},
    {.id = Setting::WindowWidth,
     .key = "窗口宽度",
     .fallback = designWidth,
     .stage = StartUpStage::Display,
     .number = [](const App& app, Bar) { return app.window.width(); },
     .setNumber = [](App& app, EventBar*, std::int32_t v) { app.window.setWidth(v); }},
    {.id = Setting::WindowLeft,
     .key = "窗口左边",
     .fallback = 906,
     .number = [](const App& app, Bar) { return app.window.left(); }},
    {.id = Setting::WindowTop,
     .key = "窗口顶边",
     .fallback = 20,
     .number = [](const App& app, Bar) { return app.window.top(); }},
}};

// Every read goes to the config afresh; nothing is cached in this file.
std::string stored(const App& app, const std::string& key) {
    return app.config.readSetting(key);
}

// `key` is the row's own key or, for per-bar rows, the bar's key; `bar` is nullptr for rows that
// are not per bar.
void restoreRow(App& app, const SettingRow& row, EventBar* bar, const std::string& key) {
    switch (row.kind) {
    case SettingKind::BarCountWord:
        // The count word is not set directly. The count choice of the bar numbered by
        // storedBarCount is run, and its bound action (setBarCount) lays out the window and reads
        // every bar's speed.
        app.window.bar(storedBarCount(app)).menu.countChoice->run();
        break;
    case SettingKind::Number:
        row.setNumber(app, bar, numberOr(stored(app, key), row.fallback));
        break;
    case SettingKind::Flag: {
        // `mark` is a member pointer into the window's popup menu items; applying it gives the
        // MenuItem pointer itself.
        MenuItem& item = *(app.window.menu.*row.mark);
        item.setChecked(isOn(stored(app, key)));
        // The mark is set before the action runs, so actions that flip their mark only outside
        // start-up find the stored state already in place.
        if (row.runsAction) item.run();
        break;
    }
    case SettingKind::Text:
        row.setText(app, bar, stored(app, key));
        break;
    }
}

// Turns a row's current model value into the text written to the file: numbers in decimal via
// gbk::fromInt, flags through flagText.
std::string savedText(const App& app, const SettingRow& row, const EventBar* bar) {
    switch (row.kind) {
    case SettingKind::Number:
        return gbk::fromInt(row.number(app, bar));
    case SettingKind::Flag:
        return flagText((app.window.menu.*row.mark)->checked());
    case SettingKind::Text:
        return row.text(app, bar);
    // settingsToSave picks the count word itself, so this kind yields an empty string.
    case SettingKind::BarCountWord:
        break;
    }
    return {};
}

} // namespace

std::span<const SettingRow> settingsTable() {
    return table;
}

// Linear search over the 18 rows. Each id appears once in the table, so the first match is the
// only one.
const SettingRow& settingRow(Setting id) {
    for (const SettingRow& row : table)
        if (row.id == id) return row;
    return table.front(); // not reached: every setting has its row
}

const char* settingKey(Setting id) {
    return settingRow(id).key;
}

// Only for per-bar rows: for the others barKey is null and must not be applied to the bar's
// constants.
const std::string& settingKey(Setting id, const EventBar& bar) {
    return bar.constants.*settingRow(id).barKey;
}

// Reads the row's plain key, so it serves settings that are not per bar, such as the window's left
// and top.
std::int32_t storedNumber(const App& app, Setting id) {
    const SettingRow& row = settingRow(id);
    return numberOr(stored(app, row.key), row.fallback);
}

bool storedFlag(const App& app, Setting id) {
    return isOn(stored(app, settingKey(id)));
}

// Example: if the stored word equals the third bar's count word, the result is that bar's number;
// an empty or unknown word gives the last bar's number.
int storedBarCount(const App& app) {
    // Any word but one of the bars' own shows them all, "六条" included.
    const std::string word = stored(app, settingKey(Setting::BarCount));
    for (const EventBar& bar : app.window.bars())
        if (word == bar.constants.countWord) return bar.number();
    return app.window.bars().last().number();
}

// Makes one pass over the table per call. Per-bar rows run once for each bar, in the window's bar
// order, with that bar's own key.
void restoreSettings(App& app, StartUpStage stage) {
    for (const SettingRow& row : table) {
        if (row.stage != stage) continue;
        if (!row.perBar()) {
            restoreRow(app, row, nullptr, row.key);
            continue;
        }
        for (EventBar& bar : app.window.bars())
            restoreRow(app, row, &bar, bar.constants.*row.barKey);
    }
}

std::vector<std::pair<std::string, std::string>> settingsToSave(const App& app) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const SettingRow& row : table) {
        if (row.kind == SettingKind::BarCountWord) {
            for (const EventBar& bar : app.window.bars()) {
                // The loop stops at the first checked choice, so at most one count entry is
                // written.
                if (bar.menu.countChoice->checked()) {
                    entries.emplace_back(row.key, bar.constants.countWord);
                    break;
                }
            }
        } else if (row.perBar()) {
            // The keys of one per-bar row are emitted bar after bar, so they sit together in the
            // output.
            for (const EventBar& bar : app.window.bars())
                entries.emplace_back(bar.constants.*row.barKey, savedText(app, row, &bar));
        } else {
            entries.emplace_back(row.key, savedText(app, row, nullptr));
        }
    }
    return entries;
}
