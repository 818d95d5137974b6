#pragma once

#include "app/model/ports.h"

// The local wall clock, in whole seconds.
class SystemClock : public Clock {
public:
    DateTime now() override;
    std::int64_t monotonicMs() override;
};
