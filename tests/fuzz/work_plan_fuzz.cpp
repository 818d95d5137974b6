// Any answer to the work plan box on the fake platform: a refused plan changes nothing but the mode's mark;
// an accepted one lays the window out for the mode and arms entries whose texts hold no separator; leaving
// the mode gives the bar-count items back.
#include "app/text/gbk_text.h"
#include "tests/core/test_support.h"
#include "workplan/work_plan.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

bool samePlan(const std::array<PlanEvent, planEventCount>& a, const std::array<PlanEvent, planEventCount>& b) {
    for (std::size_t k = 0; k < a.size(); ++k)
        if (a[k].armed != b[k].armed || a[k].hour != b[k].hour || a[k].minute != b[k].minute || a[k].text != b[k].text)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const bool earlierPlan = input.ConsumeBool();
    const std::string plan = input.ConsumeRemainingBytesAsString();

    Harness h;
    h.start();
    MainWindow& w = h.app.window;
    if (earlierPlan) {
        h.platform.dialogs.answer("1.8:00|第一件*2.10:00|第二件*3.12:00|第三件");
        togglePlanMode(h.app);
        togglePlanMode(h.app);
    }
    const auto eventsBefore = h.app.state.planEvents;
    const int heightBefore = w.height();

    h.platform.dialogs.answer(plan);
    togglePlanMode(h.app);
    h.run(300);

    if (!w.menu.一天工作计划模式->checked()) { // refused with the format message
        require(h.platform.dialogs.calls.back().type == DialogCall::Type::Error);
        require(samePlan(h.app.state.planEvents, eventsBefore) && w.height() == heightBefore);
        for (const EventBar& bar : w.bars())
            require(bar.menu.countChoice->enabled());
        return 0;
    }
    require(w.height() == 40 && w.bars().first().menu.countChoice->checked());
    for (const EventBar& bar : w.bars())
        require(!bar.menu.countChoice->enabled());
    for (const PlanEvent& event : h.app.state.planEvents)
        require(!gbk::contains(event.text, "*") && !gbk::contains(event.text, "|"));

    togglePlanMode(h.app);
    for (const EventBar& bar : w.bars())
        require(bar.menu.countChoice->enabled());
    return 0;
}
