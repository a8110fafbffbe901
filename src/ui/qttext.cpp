// The one crossing of texts between the model's Windows-1252 strings and the windows' QString.
#include "ui/qttext.h"

#include "foundation/text8.h"

#include <QList>

namespace lw {

QString ToQt(std::string_view text)
{
    QString result;
    result.reserve(static_cast<qsizetype>(text.size()));
    for (const char c : text) {
        const char32_t code = Cp1252ToUnicode(static_cast<unsigned char>(c));
        result.append(QChar(static_cast<char16_t>(code)));  // the code page lies inside the BMP
    }
    return result;
}

std::string FromQt(const QString& text)
{
    std::string result;
    result.reserve(static_cast<size_t>(text.size()));
    for (const char32_t code : text.toUcs4()) result.push_back(UnicodeToCp1252(code));
    return result;
}

QString ToQtLines(std::string_view text)
{
    QString result = ToQt(text);
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return result;
}

std::string FromQtLines(const QString& text)
{
    std::string result;
    for (const char c : FromQt(text)) {
        if (c == '\n') result.push_back('\r');
        result.push_back(c);
    }
    return result;
}

}  // namespace lw
