/*
 * Builds each bar's captions, settings keys and box texts from one template per field, filled in
 * with the bar's digit and its Chinese number word, so the six bars differ only in these strings.
 */
#include "app/model/bar_table.h"

BarConstants makeBarConstants(int n, const std::string& word) {
    const std::string digit = std::to_string(n);
    BarConstants c;
    c.number = n;
    c.submenuCaption = "事件条" + digit;
    c.countCaption = digit + "条";
    c.countWord = word + "条";
    c.contentKey = "事件条" + digit + "内容";
    c.speedKey = "事件条" + digit + "滚动速度";
    c.stepKey = "事件条" + digit + "滚动步调";
    c.stepTitle = "正在设置事件条" + digit + "滚动步调：";
    c.speedTitle = "设置事件条" + digit + "滚动速度当中：";
    c.speedPrompt = "正在设置重要事件条" + digit + "滚动速度：请输入毫秒值  1秒=1000毫秒";
    // Only bar 1 gets the long stop caption; every other bar uses the short one.
    c.stopCaption = n == 1 ? "停止滚动（文本不要长否则显示不全哦）" : "停止滚动";
    c.contentTitle = "设置事件" + digit + "内容当中：";
    c.contentPromptFirst = "正在设置事件" + digit + "的内容：请输入要滚动的内容  二种格式请参考";
    c.sampleEvent = "重要事件第" + word + "件";
    c.recordWord = "第" + word + "条";
    return c;
}

// The function-local static is built once, on the first call, and every call returns the same
// reference.
const std::string& stepPrompt() {
    static const std::string prompt = "滚动步调=单次滚动值的大小，只能设置为：0<滚动步调<100";
    return prompt;
}
