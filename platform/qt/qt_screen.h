/*
 * Reports screen areas from Qt's screen list to the model.
 */
#pragma once

#include "app/model/ports.h"

class QtScreen : public Screen {
public:
    std::vector<ScreenArea> screens() override;
    ScreenArea primary() override;
};
