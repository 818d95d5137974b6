#include "workplan/work_plan.h"

#include "app/model/app.h"
#include "app/model/format_message.h"
#include "app/model/window_height.h"
#include "app/text/gbk_text.h"
#include "workplan/plan_parser.h"

#include <string>

namespace {

// Time bar, separator and bar 1; the window keeps this height even when the time bar is hidden.
constexpr int planModeHeight = rowHeight + separatorHeight + rowHeight;

const char* const defaultPlan = "1.8:00|第一件*2.10:00|第二件*3.12:00|第三件";

std::string entryPrompt() {
    return std::string("最多支持20个事件：格式一定要如下：") + "\r\n" +
           "1.8:00|第一件*2.10:00|第二件*3.12:00|第三件……" + "\r\n" + "事与事之间用*符分割，时间与事件内容用|符分割";
}

// The mode stays off; nothing else has changed yet.
void refusePlan(App& app) {
    showFormatMessage(app.ports.dialogs);
    app.window.menu.一天工作计划模式->setChecked(false);
}

void layOutForPlan(App& app) {
    MainWindow& w = app.window;
    app.state.windowHeight = w.height();
    w.setHeight(planModeHeight);
    // Only the marks move: the bars' scroll timers stay as they were until the first entry fires.
    for (EventBar& bar : w.bars()) {
        bar.menu.countChoice->setChecked(bar.isFirst());
        bar.menu.countChoice->setEnabled(false);
    }
}

void enterPlanMode(App& app) {
    const auto entry =
        app.ports.dialogs.inputBox(InputKind::Text, entryPrompt(), "请按格式设置一天的事件", defaultPlan);
    if (!entry) return;
    const std::string plan = normalisePlan(*entry);
    if (!gbk::contains(plan, "*") && !gbk::contains(plan, "|")) {
        refusePlan(app);
        return;
    }
    // A plan with a piece that cannot be read in full is refused like one without separators, before
    // any entry or the layout changes.
    if (!parsePlan(app.state.planEvents, plan)) {
        refusePlan(app);
        return;
    }
    layOutForPlan(app);
}

void leavePlanMode(App& app) {
    MainWindow& w = app.window;
    for (EventBar& bar : w.bars())
        bar.menu.countChoice->setEnabled(true);
    for (EventBar& bar : w.bars())
        bar.标签_事件条.setLeft(w.width());
    // The height saved on entering names the bar count to go back to; any other height leaves the
    // window as it is.
    const bool timeBarHidden = w.menu.不要时间条->checked();
    for (EventBar& bar : w.bars()) {
        if (windowHeightFor(bar.number(), timeBarHidden) == app.state.windowHeight) {
            bar.menu.countChoice->run();
            return;
        }
    }
}

} // namespace

void togglePlanMode(App& app) {
    MenuItem& item = *app.window.menu.一天工作计划模式;
    if (!app.state.initializing) item.flip();
    if (item.checked())
        enterPlanMode(app);
    else
        leavePlanMode(app);
}
