#pragma once

#include <QTranslator>

#include <memory>

// Qt's own Chinese texts (确定, 取消, the file dialog's words) for the standard dialogs, whatever the
// user's locale: every other word of the program is Chinese. Installed into the running application
// until the returned translator goes; nullptr when Qt's translations are not installed, and the dialogs
// then speak English.
std::unique_ptr<QTranslator> installChineseDialogTexts();
