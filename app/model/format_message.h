#pragma once

#include "app/model/ports.h"

// An event or a plan that does not follow its format is refused with the same message.
inline void showFormatMessage(Dialogs& dialogs) {
    dialogs.errorMessage("格式不正确，请重新设置", "格式不对啊");
}
