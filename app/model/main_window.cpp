/*
 * Builds the display model as designed: the time bar label on top, the separator below it, then
 * one row for each event bar. It also builds the whole PopupMenu tree and keeps handles to its
 * items in PopupMenuItems and in each bar's BarMenuItems. The geometry setters tell the
 * WindowObserver only when a value really changes.
 */
#include "app/model/main_window.h"

#include "app/model/bar_table.h"

namespace {

constexpr std::int32_t designTextColor = 0x00FF00;      // 0, 255, 0
constexpr std::int32_t separatorDesignColor = 0xFF00FF; // 255, 0, 255

} // namespace

MainWindow::MainWindow()
    : 标签_时间条(0, 0, timeBarWidth, rowHeight, designTextColor),
      标签_分隔线(0, rowHeight, designWidth, separatorHeight, separatorDesignColor) {
    // Bars start below the time bar and the separator: 19 + 2 = 21, so bar 1 is at top 21, bar 2
    // at 40 and bar 6 at 116.
    int top = rowHeight + separatorHeight;
    for (EventBar& bar : bars_) {
        // Assigning a new Label also resets its observer to null, which is harmless here because
        // no observer can be attached yet in the constructor.
        bar.标签_事件条 = Label(0, top, designWidth, rowHeight, designTextColor);
        top += rowHeight;
    }
    buildPopupMenu();
}

void MainWindow::buildPopupMenu() {
    MenuItem& root = popupMenu;
    // Handles taken here stay valid after later add calls, because each child is held by
    // unique_ptr and the vector moves only the pointers.
    menu.几条事件条 = &root.add("几条事件条", MenuKind::Submenu);
    for (EventBar& bar : bars_)
        bar.menu.countChoice = &menu.几条事件条->add(bar.constants.countCaption, MenuKind::Check);

    menu.时间条 = &root.add("时间条", MenuKind::Submenu);
    menu.重新计时 = &menu.时间条->add("重新计时", MenuKind::Action);
    menu.时间条设置滚动步调 = &menu.时间条->add("设置滚动步调", MenuKind::Action);
    menu.时间条设置滚动速度 = &menu.时间条->add("设置滚动速度", MenuKind::Action);
    menu.停止滚动 = &menu.时间条->add("停止滚动", MenuKind::Action);
    menu.停止滚动带记时 = &menu.时间条->add("停止滚动带记时", MenuKind::Action);
    menu.不要时间条 = &menu.时间条->add("不要时间条", MenuKind::Check);

    for (EventBar& bar : bars_) {
        BarMenuItems& items = bar.menu;
        items.submenu = &root.add(bar.constants.submenuCaption, MenuKind::Submenu);
        // The plan-mode check exists only in bar 1's submenu, as its first item.
        if (bar.isFirst()) menu.一天工作计划模式 = &items.submenu->add("一天工作计划模式", MenuKind::Check);
        items.设置事件内容 = &items.submenu->add("设置事件内容", MenuKind::Action);
        items.设置滚动步调 = &items.submenu->add("设置滚动步调", MenuKind::Action);
        items.设置滚动速度 = &items.submenu->add("设置滚动速度", MenuKind::Action);
        items.停止滚动 = &items.submenu->add(bar.constants.stopCaption, MenuKind::Action);
    }

    root.add("-", MenuKind::Separator);
    menu.换一组颜色吧 = &root.add("换一组颜色吧", MenuKind::Action);
    root.add("-", MenuKind::Separator);
    menu.开启音乐报警 = &root.add("开启音乐报警", MenuKind::Check);
    menu.停止播放 = &root.add("停止播放", MenuKind::Action);
    root.add("-", MenuKind::Separator);
    menu.其它功能 = &root.add("其它功能", MenuKind::Submenu);
    menu.字体加粗 = &menu.其它功能->add("字体加粗", MenuKind::Check);
    menu.设置宽度 = &menu.其它功能->add("设置宽度", MenuKind::Action);
    menu.每日事件记录 = &menu.其它功能->add("每日事件记录", MenuKind::Check);
    menu.隐藏分隔线吧 = &menu.其它功能->add("隐藏分隔线吧", MenuKind::Check);
    menu.退出程序 = &menu.其它功能->add("退出程序", MenuKind::Action);
}

void MainWindow::setWidth(int width) {
    if (width == width_) return;
    width_ = width;
    changed();
}

void MainWindow::setHeight(int height) {
    if (height == height_) return;
    height_ = height;
    changed();
}

void MainWindow::move(int left, int top) {
    if (left == left_ && top == top_) return;
    left_ = left;
    top_ = top;
    changed();
}

void MainWindow::changed() {
    if (observer_) observer_->windowGeometryChanged();
}

// Fills the time bar and the separator first, then the bars in order, giving labelCount = 2 + 6 =
// 8 entries from top to bottom.
std::array<Label*, MainWindow::labelCount> MainWindow::labels() {
    std::array<Label*, labelCount> all{&标签_时间条, &标签_分隔线};
    auto next = all.begin() + 2;
    for (EventBar& bar : bars_)
        *next++ = &bar.标签_事件条;
    return all;
}

void copyBarTextColor(MainWindow& window) {
    const std::int32_t color = window.bars().first().标签_事件条.textColor();
    for (EventBar& bar : window.bars())
        bar.标签_事件条.setTextColor(color);
}
