#include "eventbars/daily_record.h"

#include "app/model/app.h"
#include "app/model/bar_table.h"
#include "app/text/gbk_text.h"

namespace {

std::string dateText(const DateTime& t) {
    return gbk::fromInt(t.year) + "年" + gbk::fromInt(t.month) + "月" + gbk::fromInt(t.day) + "日";
}

std::string recordFolder(const App& app) {
    return app.settingsFolder + "/每日记";
}

// Skips the decimal digits at `pos`; false when there are none.
bool skipDigits(std::string_view name, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < name.size() && name[pos] >= '0' && name[pos] <= '9')
        ++pos;
    return pos > start;
}

bool skipWord(std::string_view name, std::size_t& pos, std::string_view word) {
    if (name.substr(pos, word.size()) != word) return false;
    pos += word.size();
    return true;
}

// The name dateText gives a day's file: digits 年 digits 月 digits 日 .ini
bool isRecordFileName(std::string_view name) {
    std::size_t pos = 0;
    return skipDigits(name, pos) && skipWord(name, pos, "年") && skipDigits(name, pos) && skipWord(name, pos, "月") &&
           skipDigits(name, pos) && skipWord(name, pos, "日") && skipWord(name, pos, ".ini") && pos == name.size();
}

} // namespace

void removeStaleRecordTemporaries(App& app) {
    app.ports.files.removeStaleTemporaries(recordFolder(app),
                                           [](const std::string& name) { return isRecordFileName(name); });
}

void recordBarContent(App& app, const std::string& word) {
    Files& files = app.ports.files;
    const DateTime now = app.ports.clock.now();
    const std::string date = dateText(now);

    // The user asked for a record; a missing folder would silently drop every one of them.
    const std::string folder = recordFolder(app);
    if (!files.exists(folder)) files.createFolder(folder);
    const std::string path = folder + "/" + date + ".ini";
    if (!files.exists(path)) files.createEmpty(path);

    const EventBar* bar = nullptr;
    for (const EventBar& candidate : app.window.bars())
        if (candidate.constants.recordWord == word) bar = &candidate;
    if (!bar) return;
    const std::string& text = bar->标签_事件条.text();
    if (text.empty()) return;

    // Keys are per minute, not per bar: a later record in the same minute replaces the earlier one.
    IniFile(files, path, "每日记：" + date).write(gbk::fromInt(now.hour) + "：" + gbk::fromInt(now.minute), text);
}
