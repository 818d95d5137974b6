/*
 * Tests the Qt input box, the file dialog and the Chinese button texts by opening each through
 * QtDialogs, which blocks in its own modal loop until the dialog closes. So the user is played by
 * a polling timer started beforehand with whenBoxOpens: it finds the modal widget, reads what it
 * shows into captured variables and presses a button. Those captures are compared only after the
 * blocking call returns, so whenBoxOpens must always be called before it.
 */
#include "platform/qt/chinese_dialogs.h"
#include "platform/qt/input_box.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/text/qt_text.h"
#include "tests/adapters/qt_test_support.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <type_traits>

namespace {

// Once the box is up, `answer` plays the user: it looks at the box and presses a button.
template <typename Box = InputBox> void whenBoxOpens(std::type_identity_t<std::function<void(Box&)>> answer) {
    // Heap-allocated and unparented so it outlives this function; it deletes itself only after
    // finding the box. Polling every 20 ms is needed because the box exists only once the blocking
    // dialog call has entered its loop.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        // A modal widget of another type is ignored and polling goes on.
        if (auto* box = dynamic_cast<Box*>(QApplication::activeModalWidget())) {
            // Stopping before `answer` runs matters: the file dialog's answer spins the event loop
            // with waitFor and qWait, and a running timer would fire the answer again inside it.
            poll->stop();
            poll->deleteLater();
            answer(*box);
        }
    });
    poll->start(20);
}

// The box's first QDialogButtonBox child holds its standard buttons.
QPushButton* button(InputBox& box, QDialogButtonBox::StandardButton which) {
    return box.findChild<QDialogButtonBox*>()->button(which);
}

} // namespace

TEST(InputBox, OkReturnsTheTextAsGbkAndShowsPromptTitleAndInitialText) {
    QtDialogs dialogs;
    QString title, prompt, initial, selected;
    whenBoxOpens([&](InputBox& box) {
        title = box.windowTitle();
        prompt = box.findChild<QLabel*>()->text();
        initial = box.lineEdit().text();
        selected = box.lineEdit().selectedText();
        box.lineEdit().setText(QStringLiteral(u"宽度800"));
        QTest::mouseClick(button(box, QDialogButtonBox::Ok), Qt::LeftButton);
    });
    // Narrow literals are GBK in this program, so title, prompt and answer all travel as GBK. The
    // prompt's \r\n shows as a single \n, and the initial text "1920" starts fully selected so
    // typing replaces it.
    const auto answer = dialogs.inputBox(InputKind::Integer, "第一行\r\n第二行", "设置窗口宽度当中：", "1920");
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, "宽度800");
    EXPECT_EQ(title, QStringLiteral(u"设置窗口宽度当中："));
    EXPECT_EQ(prompt, QStringLiteral(u"第一行\n第二行"));
    EXPECT_EQ(initial, QStringLiteral("1920"));
    EXPECT_EQ(selected, QStringLiteral("1920"));
}

TEST(InputBox, CancelReturnsNothing) {
    QtDialogs dialogs;
    whenBoxOpens([](InputBox& box) {
        box.lineEdit().setText(QStringLiteral("800"));
        QTest::mouseClick(button(box, QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    EXPECT_FALSE(dialogs.inputBox(InputKind::Text, "p", "t", "x").has_value());
}

// The 10 ms timer should tick about 20 times during the 200 ms the box stays open; a floor of 5
// only shows that the main loop kept running.
TEST(InputBox, TimersKeepTickingWhileItIsOpen) {
    QtDialogs dialogs;
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);
    whenBoxOpens([&](InputBox& box) {
        // Return in the line edit accepts the box with its initial text "5" unchanged. The single
        // shot is parented to the box, so it is dropped if the box is gone first.
        QTimer::singleShot(200, &box, [&box] { QTest::keyClick(&box.lineEdit(), Qt::Key_Return); });
    });
    EXPECT_EQ(dialogs.inputBox(InputKind::Integer, "p", "t", "5"), std::optional<std::string>("5"));
    EXPECT_GE(ticks, 5);
}

// Each "description|patterns" pair becomes "description (patterns)", with pairs joined by ";;",
// ';' between patterns turned into a space, and each letter of an extension spelled as a two-case
// class. For example, "A|*.a|B|*.b" gives "A (*.[aA]);;B (*.[bB])". A lone pattern with no '|' is
// its own description, and digits stay as they are.
TEST(FileDialogFilter, BecomesQtsForm) {
    struct Case {
        QString in, out;
    };
    const Case cases[] = {
        {QStringLiteral(u"音乐文件（*.mp3）|*.mp3"), QStringLiteral(u"音乐文件（*.mp3） (*.[mM][pP]3)")},
        {QStringLiteral("Sound|*.mp3;*.wav"), QStringLiteral("Sound (*.[mM][pP]3 *.[wW][aA][vV])")},
        {QStringLiteral("A|*.a|B|*.b"), QStringLiteral("A (*.[aA]);;B (*.[bB])")},
        {QStringLiteral("*.txt"), QStringLiteral("*.txt (*.[tT][xX][tT])")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qtFileFilter(c.in), c.out) << c.in.toStdString();
}

TEST(FileDialog, ShowsTheMusicFilterOnceAndListsMp3FilesOfAnyCase) {
    QTemporaryDir dir;
    for (const char* name : {"a.mp3", "B.MP3", "c.Mp3", "d.wav", "e.mp3.txt"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QStringList shown, listed;
    whenBoxOpens<QFileDialog>([&](QFileDialog& dialog) {
        dialog.setDirectory(dir.path());
        // If the combo or the view is not found, the guards leave the lists empty and the
        // expectations below fail instead of crashing.
        const auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        for (int i = 0; types && i < types->count(); ++i)
            shown << types->itemText(i);
        const auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
        // The folder is read in the background.
        waitFor([&] { return view && view->model()->rowCount(view->rootIndex()) >= 3; });
        // Once three rows are in, a further wait gives late rows a chance to arrive, so a wrongly
        // matched d.wav or e.mp3.txt would still show up.
        QTest::qWait(200);
        for (int row = 0; view && row < view->model()->rowCount(view->rootIndex()); ++row)
            listed << view->model()->index(row, 0, view->rootIndex()).data().toString();
        dialog.reject();
    });
    QtDialogs dialogs;
    // The answer rejects the dialog, so openFile returns nothing.
    EXPECT_FALSE(dialogs.openFile("请选择音乐文件：", "音乐文件（*.mp3）|*.mp3").has_value());
    EXPECT_EQ(shown, QStringList{QStringLiteral(u"音乐文件（*.mp3）")});
    listed.sort();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("B.MP3"), QStringLiteral("a.mp3"), QStringLiteral("c.Mp3")}));
}

TEST(ChineseDialogs, InputBoxButtonsReadQueDingAndQuXiaoWhateverTheLocale) {
    // The returned object is kept for the whole test; null means Qt's translation files were not
    // found.
    const auto chinese = installChineseDialogTexts();
    ASSERT_NE(chinese, nullptr) << "Qt's translations (qt6-translations-l10n) are not installed";
    QString ok, cancel;
    whenBoxOpens([&](InputBox& box) {
        ok = button(box, QDialogButtonBox::Ok)->text();
        cancel = button(box, QDialogButtonBox::Cancel)->text();
        QTest::mouseClick(button(box, QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    QtDialogs dialogs;
    EXPECT_FALSE(dialogs.inputBox(InputKind::Text, "p", "t", "").has_value());
    EXPECT_EQ(ok, QStringLiteral(u"确定"));
    EXPECT_EQ(cancel, QStringLiteral(u"取消"));
}
