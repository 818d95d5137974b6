#include "app/model/main_window.h"
#include "platform/qt/input_box.h"
#include "platform/qt/popup_menu.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_shell.h"
#include "platform/qt/strip_widget.h"
#include "tests/adapters/qt_test_support.h"

#include <gtest/gtest.h>

#include <QTimer>

// A shell attached to a strip and menu over a fresh model, as main wires them.
struct AttachedShell {
    AttachedShell() {
        shell.attach(strip, menu, [](int) {});
    }
    MainWindow model;
    StripWidget strip{model};
    QtPopupMenu menu{model.popupMenu};
    QtShell shell;
};

TEST(QtShell, TrayActivationsBecomeTheProgramsKinds) {
    EXPECT_EQ(trayEventKind(QSystemTrayIcon::Trigger), 1);
    EXPECT_EQ(trayEventKind(QSystemTrayIcon::DoubleClick), 2);
    EXPECT_EQ(trayEventKind(QSystemTrayIcon::Context), 3);
    EXPECT_EQ(trayEventKind(QSystemTrayIcon::MiddleClick), 0);
}

// The tray shows the picture make_tray_icon.py draws, read from the embedded PNG as it is: a clear corner, the
// half-transparent plate, the orange time bar and a green event bar.
TEST(QtShell, TheTrayIconIsTheDrawnPictureAt64Pixels) {
    const QIcon icon = trayIconImage();
    ASSERT_FALSE(icon.isNull());
    const QImage image = icon.pixmap(64, 64).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(64, 64));
    EXPECT_EQ(image.pixel(0, 0), qRgba(0, 0, 0, 0));
    EXPECT_EQ(image.pixel(5, 50), qRgba(34, 40, 49, 235));
    EXPECT_EQ(image.pixel(27, 16), qRgba(255, 102, 0, 255));
    EXPECT_EQ(image.pixel(30, 38), qRgba(0, 153, 102, 255));
}

TEST(QtShell, TheMenuDoesNotOpenWhileAModalBoxIsOpen) {
    AttachedShell attached;
    QtPopupMenu& menu = attached.menu;
    QtShell& shell = attached.shell;

    bool openedDuringBox = true;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = dynamic_cast<InputBox*>(QApplication::activeModalWidget())) {
            poll.stop();
            shell.popUpMenu();
            QTest::qWait(50);
            openedDuringBox = menu.menu().isVisible();
            box->reject();
        }
    });
    poll.start(20);
    QtDialogs dialogs;
    EXPECT_FALSE(dialogs.inputBox(InputKind::Integer, "p", "t", "1").has_value());
    EXPECT_FALSE(openedDuringBox);

    shell.popUpMenu();
    EXPECT_TRUE(waitFor([&] { return menu.menu().isVisible(); }));
    menu.menu().hide();
}

// Quitting ends the application's loop with the code. It runs inside that loop, as in the program: a quit
// outside any loop would stay pending and end the next dialog's loop at once.
TEST(QtShell, QuitEndsTheLoopAndRemembersTheCode) {
    QtShell shell;
    EXPECT_FALSE(shell.quitCode().has_value());
    QTimer::singleShot(0, [&shell] { shell.quit(3); });
    EXPECT_EQ(QCoreApplication::exec(), 3);
    EXPECT_EQ(shell.quitCode(), std::optional<int>(3));
}

// Without a tray the strip's right click opens the menu; once a tray shows the icon it does nothing again.
TEST(QtShell, TheStripOpensTheMenuOnlyWhileThereIsNoTray) {
    AttachedShell attached;
    StripWidget& strip = attached.strip;
    QtPopupMenu& menu = attached.menu;
    QtShell& shell = attached.shell;
    bool tray = false;
    shell.setTrayProbe([&] { return tray; });
    shell.installTrayIcon("Orrinvale1.0");
    strip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));

    EXPECT_TRUE(shell.stripOpensMenu());
    QTest::mouseClick(&strip, Qt::RightButton, {}, QPoint(300, 20));
    EXPECT_TRUE(waitFor([&] { return menu.menu().isVisible(); }));
    menu.menu().hide();

    tray = true;
    shell.setTrayProbe([&] { return tray; });
    EXPECT_FALSE(shell.stripOpensMenu());
    QTest::mouseClick(&strip, Qt::RightButton, {}, QPoint(300, 20));
    QTest::qWait(100);
    EXPECT_FALSE(menu.menu().isVisible());
}
