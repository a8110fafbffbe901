// The one crossing of texts between the model's Windows-1252 strings and the windows' QString.
#include "ui/qttext.h"

#include "foundation/quoted.h"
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

QString ToQtShown(std::string_view text)
{
    return ToQt(Quote(text).Text());
}

namespace {

// The longest run of a message that is left to wrap as one word: a quoted name, its ellipsis, the quotes
// around it and a mark after it.
constexpr qsizetype kLongestWord = static_cast<qsizetype>(kQuotedLength) + 4;

// The run, with a break opportunity after each character when it is longer than a word.
void AppendRun(QString& out, QStringView run)
{
    if (run.size() <= kLongestWord) {
        out += run;
        return;
    }
    for (const QChar c : run) {
        out += c;
        if (!c.isHighSurrogate()) out += QChar(0x200B);  // ZERO WIDTH SPACE
    }
}

}  // namespace

QString Wrappable(const QString& text)
{
    QString out;
    out.reserve(text.size());
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!text[i].isSpace()) continue;
        AppendRun(out, QStringView(text).mid(start, i - start));
        out += text[i];
        start = i + 1;
    }
    AppendRun(out, QStringView(text).mid(start));
    return out;
}

}  // namespace lw
