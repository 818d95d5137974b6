#pragma once

#include "app/model/ports.h"

#include <memory>

// The program's sound output.
std::unique_ptr<Sound> makeSoundPlayer();
