/*
 * Converts between Qt strings and the core's GBK text by way of UTF-8, through the byte-preserving
 * codec.
 */
#include "platform/text/qt_text.h"

#include "platform/text/text_codec.h"

QString fromGbk(std::string_view gbk) {
    const std::string utf8 = textcodec::gbkToUtf8(gbk);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string toGbk(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return textcodec::utf8ToGbk(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}
