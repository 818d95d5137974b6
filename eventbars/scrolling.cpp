/*
 * Moves an event bar's label leftward by one step per timer tick and wraps it back to the right
 * edge; the menu commands set the step and timer period kept in the bar's record, or stop the
 * timer.
 */
#include "eventbars/scrolling.h"

#include "app/model/app.h"
#include "app/model/bar_table.h"
#include "app/model/scroll_step.h"
#include "app/text/gbk_text.h"

void scrollEventBar(App& app, EventBar& bar) {
    Label& label = bar.标签_事件条;
    // Wrap one tick after the label has wholly left the window on the left.
    const long long right = static_cast<long long>(label.left()) + label.width();
    // The sum is taken in long long so a large left plus width cannot overflow int; for example,
    // left -120 and width 120 give right 0, so this tick wraps the label to the window width.
    if (right >= 1)
        label.setLeft(gbk::saturate(static_cast<double>(label.left()) - bar.record.scrollStep));
    else
        label.setLeft(app.window.width());
}

void setBarScrollStep(App& app, EventBar& bar) {
    BarSlot& slot = bar.record;
    const auto entry = app.ports.dialogs.inputBox(InputKind::Integer, stepPrompt(), bar.constants.stepTitle,
                                                  gbk::fromInt(slot.scrollStep));
    if (entry) slot.scrollStep = clampScrollStep(gbk::leadingInteger(*entry));
}

void setBarScrollSpeed(App& app, EventBar& bar) {
    const BarConstants& c = bar.constants;
    const auto entry = app.ports.dialogs.inputBox(InputKind::Integer, c.speedPrompt, c.speedTitle, "100");
    if (!entry) return;
    const int period = gbk::leadingInteger(*entry);
    bar.时钟_事件条.setPeriod(period);
    bar.record.scrollPeriod = period;
}

void stopBarScrolling(App&, EventBar& bar) {
    bar.时钟_事件条.setPeriod(0);
    bar.标签_事件条.setLeft(0);
}
