#pragma once

#include "app/model/event_bar.h"
#include "app/model/label.h"
#include "app/model/menu_item.h"
#include "app/model/model_timer.h"

#include <array>
#include <cstdint>

class WindowObserver {
public:
    virtual ~WindowObserver() = default;
    virtual void windowGeometryChanged() = 0;
};

// Handles on the PopupMenu's items, named by their captions. The tree itself is MainWindow::popupMenu; each
// bar's own items are in its EventBar.
struct PopupMenuItems {
    MenuItem* 几条事件条 = nullptr;

    MenuItem* 时间条 = nullptr;
    MenuItem* 重新计时 = nullptr;
    MenuItem* 时间条设置滚动步调 = nullptr;
    MenuItem* 时间条设置滚动速度 = nullptr;
    MenuItem* 停止滚动 = nullptr;
    MenuItem* 停止滚动带记时 = nullptr;
    MenuItem* 不要时间条 = nullptr;

    MenuItem* 一天工作计划模式 = nullptr;

    MenuItem* 换一组颜色吧 = nullptr;
    MenuItem* 开启音乐报警 = nullptr;
    MenuItem* 停止播放 = nullptr;
    MenuItem* 其它功能 = nullptr;
    MenuItem* 字体加粗 = nullptr;
    MenuItem* 设置宽度 = nullptr;
    MenuItem* 每日事件记录 = nullptr;
    MenuItem* 隐藏分隔线吧 = nullptr;
    MenuItem* 退出程序 = nullptr;
};

constexpr std::int32_t transparentColor = 0;
constexpr int designWidth = 600;
constexpr int timeBarWidth = 350;
constexpr int rowHeight = 19;
constexpr int separatorHeight = 2;

// The display model of the one window: its geometry, labels, timers and PopupMenu, as designed.
class MainWindow {
public:
    MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void setWidth(int width);
    void setHeight(int height);
    void move(int left, int top);
    std::int32_t backColor() const { return transparentColor; }
    void setObserver(WindowObserver* observer) { observer_ = observer; }

    EventBars& bars() { return bars_; }
    const EventBars& bars() const { return bars_; }
    EventBar& bar(int number) { return bars_.byNumber(number); }
    const EventBar& bar(int number) const { return bars_.byNumber(number); }

    // Every label, top to bottom: time bar, separator, then the event bars.
    static constexpr std::size_t labelCount = 2 + EventBars::size();
    std::array<Label*, labelCount> labels();

    Label 标签_时间条;
    Label 标签_分隔线;

    Timer 时钟_时间条滚动;
    Timer 时钟_时间条不滚动;
    Timer 时钟_时间条不滚动带计时;
    Timer 时钟_报警{300};

    MenuItem popupMenu{"", MenuKind::Submenu};
    PopupMenuItems menu;

private:
    void buildPopupMenu();
    void changed();

    EventBars bars_;

    int left_ = 0;
    int top_ = 0;
    int width_ = designWidth;
    int height_ = 192;
    WindowObserver* observer_ = nullptr;
};

// Every event bar takes the text colour of the first, shown or not.
void copyBarTextColor(MainWindow& window);
