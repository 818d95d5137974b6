#include "alarm/music_settings.h"

#include "app/model/app.h"
#include "app/model/settings_table.h"

void toggleMusicAlarm(App& app) {
    MenuItem& item = *app.window.menu.开启音乐报警;
    // Never run at start-up, so it flips whatever `initializing` says.
    item.flip();
    if (!item.checked()) return;
    // Read anew: clearing the key in the file is the way back to the dialog.
    app.state.musicFilePath = app.config.readSetting(settingKey(Setting::MusicFile));
    if (!app.state.musicFilePath.empty()) return;
    const auto chosen = app.ports.dialogs.openFile("请选择音乐文件：", "音乐文件（*.mp3）|*.mp3");
    if (!chosen) return;
    app.state.musicFilePath = *chosen;
    app.config.writeSetting(settingKey(Setting::MusicFile), app.state.musicFilePath);
}

void stopAlarmSound(App& app) {
    app.ports.sound.stopAll();
}
