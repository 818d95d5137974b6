#include "platform/qt/font_mapping.h"
#include "platform/qt/label_sprite.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QStringList>

namespace {

struct MappedFonts {
    int mappings = 0;
    long residentKiB = 0;
};

// The font files mapped into this process and how much of them is resident, from /proc/self/smaps.
MappedFonts mappedFonts() {
    QFile file(QStringLiteral("/proc/self/smaps"));
    MappedFonts fonts;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return fonts;
    bool inFont = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.isEmpty()) continue;
        if (fields[0].contains(QLatin1Char('-')) && !fields[0].endsWith(QLatin1Char(':'))) {
            const QString path = fields.size() > 5 ? fields[5].toLower() : QString();
            inFont = path.endsWith(QLatin1String(".ttf")) || path.endsWith(QLatin1String(".ttc")) ||
                     path.endsWith(QLatin1String(".otf")) || path.endsWith(QLatin1String(".otc"));
            if (inFont) ++fonts.mappings;
        } else if (inFont && fields[0] == QLatin1String("Rss:") && fields.size() > 1) {
            fonts.residentKiB += fields[1].toLong();
        }
    }
    return fonts;
}

} // namespace

// A line of scattered CJK glyphs leaves megabytes of a large font mapped unless its pages are let go; the
// font stays mapped and draws the same pixels again from the page cache.
TEST(FontMapping, DrawingALabelLeavesNoFontPagesResidentAndDrawsTheSameAgain) {
    const QString text = QStringLiteral("上午九点半在三楼会议室开项目进度周会记得带笔记本和上周的数据");
    for (const bool antialias : {false, true}) {
        SCOPED_TRACE(antialias ? "antialiased" : "monochrome");
        const LabelSprite first = LabelSprite::render(text, stripFont(false, antialias), qRgb(0, 255, 0), 19);
        ASSERT_FALSE(first.image.isNull());
        const MappedFonts after = mappedFonts();
        EXPECT_GT(after.mappings, 0);
        EXPECT_EQ(after.residentKiB, 0);
        const LabelSprite again = LabelSprite::render(text, stripFont(false, antialias), qRgb(0, 255, 0), 19);
        EXPECT_EQ(again.image, first.image);
        EXPECT_EQ(again.ink, first.ink);
    }
}

// The clock's text is drawn again every second and reads the same few pages each time: those stay, so a
// second's redraw does not let them go only to read them in again, and what stays is well under the megabytes
// an event line would leave. (Memory the other tests free and take can set off one release on the way.)
TEST(FontMapping, TheClocksRedrawsKeepTheirFewPages) {
    const QFont font = stripFont(false, false);
    LabelSprite::render(QStringLiteral("下午两点在二号楼报告厅听讲座之后去图书馆还书再买些水果回家"), font,
                        qRgb(0, 255, 0), 19);
    int redrawsLeavingNoPages = 0;
    for (int second = 10; second < 20; ++second) {
        const QString clock = QStringLiteral("09:05：%1  共计秒：%2  1小时2分").arg(second).arg(3715 + second);
        ASSERT_FALSE(LabelSprite::render(clock, font, qRgb(0, 255, 0), 19).image.isNull());
        const long resident = mappedFonts().residentKiB;
        EXPECT_LT(resident, 2048);
        if (resident == 0) ++redrawsLeavingNoPages;
    }
    EXPECT_LE(redrawsLeavingNoPages, 2);
}
