#pragma once

#include <string>

// What tells the six event bars apart: texts, keys and captions fixed by the bar's number.
struct BarConstants {
    int number;
    std::string submenuCaption;     // "事件条N"
    std::string countCaption;       // "N条"
    std::string countWord;          // stored form of "show N bars", "一条" ...
    std::string contentKey;         // "事件条N内容"
    std::string speedKey;           // "事件条N滚动速度"
    std::string stepKey;            // "事件条N滚动步调"
    std::string stepTitle;          // step box title
    std::string speedTitle;         // speed box title
    std::string speedPrompt;        // speed box prompt
    std::string stopCaption;        // the stop item
    std::string contentTitle;       // event entry box title
    std::string contentPromptFirst; // first line of the entry box prompt
    std::string sampleEvent;        // "重要事件第N件"
    std::string recordWord;         // "第N条"
};

// The constants of bar `n`, whose number in Chinese is `word` ("一" ...).
BarConstants makeBarConstants(int n, const std::string& word);

// The prompt shared by every step box, the time bar's included.
const std::string& stepPrompt();
