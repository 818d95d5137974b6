/*
 * Puts up the program's modal boxes through Qt. Each box converts its GBK text to QString, frees
 * the strip's mapped font pages just before its own event loop runs, and hands back GBK text, or
 * nullopt when nothing was accepted. File filters go through qtFileFilter, which turns
 * "description|pattern" pairs into Qt's filter form with case-blind patterns.
 */
#include "platform/qt/qt_dialogs.h"

#include "platform/qt/font_mapping.h"
#include "platform/qt/input_box.h"
#include "platform/text/qt_text.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

std::optional<std::string> QtDialogs::inputBox(InputKind, const std::string& prompt, const std::string& title,
                                               const std::string& initial) {
    InputBox box(fromGbk(prompt), fromGbk(title), fromGbk(initial));
    releaseMappedFontPages(); // the box's own text reads new glyphs: the strip's pages go first
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return toGbk(box.text());
}

void QtDialogs::errorMessage(const std::string& text, const std::string& title) {
    QMessageBox box(QMessageBox::Critical, fromGbk(title), fromGbk(text), QMessageBox::Ok);
    // Plain text, so a message that looks like markup is shown as written.
    box.setTextFormat(Qt::PlainText);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    releaseMappedFontPages();
    box.exec();
}

std::optional<std::string> QtDialogs::openFile(const std::string& title, const std::string& filter) {
    QFileDialog dialog(nullptr, fromGbk(title));
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The description already names its pattern; Qt would append the (case-blind) pattern once more.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilter(qtFileFilter(fromGbk(filter)));
    releaseMappedFontPages();
    // An accepted dialog with no selected file counts the same as a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return toGbk(QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath());
}

namespace {

// "*.mp3" becomes "*.[mM][pP]3": names match whatever the case of their letters.
QString caseBlind(const QString& pattern) {
    QString blind;
    for (const QChar c : pattern) {
        // Only ASCII letters whose two cases differ get brackets, so digits, dots and stars pass
        // through unchanged: "*.mp3" keeps its "3".
        if (c.isLetter() && c.unicode() < 128 && c.toLower() != c.toUpper())
            blind += QStringLiteral("[%1%2]").arg(c.toLower(), c.toUpper());
        else
            blind += c;
    }
    return blind;
}

} // namespace

QString qtFileFilter(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // Parts come in pairs. For example, "Music|*.mp3;*.wav|All|*.*" gives "Music (*.[mM][pP]3
    // *.[wW][aA][vV]);;All (*.*)".
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString& description = parts[i];
        // A description with no pattern after it serves as its own pattern: "*.txt" alone becomes
        // "*.txt (*.[tT][xX][tT])".
        QString pattern = i + 1 < parts.size() ? parts[i + 1] : description;
        pattern.replace(u';', u' ');
        filters << QStringLiteral("%1 (%2)").arg(description, caseBlind(pattern.simplified()));
    }
    return filters.join(QStringLiteral(";;"));
}
