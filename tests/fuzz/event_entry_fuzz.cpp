// Any answer to a bar's "设置事件内容" box on the fake platform: a refused entry changes nothing; an
// accepted one stores what the bar shows; an armed alarm with a time on the clock fires at that time.
#include "app/model/bar_table.h"
#include "app/text/gbk_text.h"
#include "eventbars/event_entry.h"
#include "tests/core/test_support.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

std::string oneLine(std::string value) {
    for (char& c : value)
        if (c == '\r' || c == '\n') c = ' ';
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const int n = input.ConsumeIntegralInRange<int>(1, static_cast<int>(EventBars::size()));
    const bool record = input.ConsumeBool();
    const std::string entry = input.ConsumeRemainingBytesAsString();

    Harness h;
    h.start();
    h.app.window.menu.每日事件记录->setChecked(record);
    h.app.window.menu.开启音乐报警->setChecked(true);
    const std::string configBefore = h.platform.files.files.at(h.configPath());
    EventBar& bar = h.app.window.bar(n);
    const Label& label = bar.标签_事件条;
    const std::string textBefore = label.text();

    h.platform.dialogs.answer(entry);
    editEventContent(h.app, bar);
    h.run(300);

    const BarSlot& slot = bar.record;
    if (h.platform.dialogs.calls.size() == 2) { // refused with the format message
        require(h.platform.files.files.at(h.configPath()) == configBefore);
        require(label.text() == textBefore && slot.alarmArmed == 0);
        return 0;
    }
    require(h.platform.dialogs.calls.size() == 1);
    require(h.setting(bar.constants.contentKey) == oneLine(label.text()));
    require(!gbk::contains(label.text(), "|"));
    if (slot.alarmArmed == 0) return 0;
    require(bar.时钟_事件条.period() == 0);
    if (slot.alarmHour < 0 || slot.alarmHour > 23 || slot.alarmMinute < 0 || slot.alarmMinute > 59) return 0;

    h.platform.clock.set({2026, 12, 12, slot.alarmHour, slot.alarmMinute, 0});
    h.run(600);
    require(slot.alarmArmed == 0);
    require(h.platform.sound.events == std::vector<std::string>{"builtin"});
    return 0;
}
