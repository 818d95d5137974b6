#include "app/model/app.h"
#include "app/program/program.h"
#include "app/program/startup.h"
#include "platform/qt/chinese_dialogs.h"
#include "platform/qt/popup_menu.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_platform_choice.h"
#include "platform/qt/qt_screen.h"
#include "platform/qt/qt_shell.h"
#include "platform/qt/qt_timer_backend.h"
#include "platform/qt/strip_widget.h"
#include "platform/sound/sound_player.h"
#include "platform/system/command_line.h"
#include "platform/system/posix_files.h"
#include "platform/system/settings_claim.h"
#include "platform/system/std_random.h"
#include "platform/system/system_clock.h"

#include <QApplication>

#include <memory>
#include <vector>

int main(int argc, char* argv[]) {
    if (const auto answered = answerCommandLine(argc, argv)) return *answered;
    PosixFiles files;
    const auto settings = claimSettingsFolder(files);
    if (!settings) return 1;

    chooseQtPlatform();
    QApplication qtApp(argc, argv);
    // The strip is a tool window: closing the last input box must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    const auto chineseDialogs = installChineseDialogTexts();

    SystemClock clock;
    StdRandom random;
    QtScreen screen;
    QtDialogs dialogs;
    QtShell shell;
    const std::unique_ptr<Sound> sound = makeSoundPlayer();
    App app(Ports{dialogs, clock, *sound, files, random, screen, shell}, settings->folder);
    bindProgram(app);

    std::vector<std::unique_ptr<QtTimerBackend>> timers;
    forEachTimer(app.window, [&timers](Timer& timer) {
        timers.push_back(std::make_unique<QtTimerBackend>(timer));
        timer.bind(timers.back().get());
    });

    StripWidget strip(app.window);
    QtPopupMenu menu(app.window.popupMenu);
    shell.attach(strip, menu, [&app](int kind) { showTrayMenu(app, kind); });
    strip.onClosed = [&shell] { shell.quit(0); };

    // Deletes files beside the settings. The single-copy lock is held by now, so no temporary found here can
    // be one that another running copy is still writing.
    removeStaleTemporaries(app);
    startUp(app);
    if (shell.quitCode()) return *shell.quitCode();
    strip.show();
    return QApplication::exec();
}
