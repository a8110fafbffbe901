// The one crossing of texts between the model's Windows-1252 strings and the windows' QString.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace lw {

// Each byte as its Windows-1252 character.
QString ToQt(std::string_view text);
// Each character as its Windows-1252 byte; a character the code page lacks becomes '?'.
std::string FromQt(const QString& text);
// A multi-line model text (lines joined by CR LF) as plain lines, and back.
QString ToQtLines(std::string_view text);
std::string FromQtLines(const QString& text);

}  // namespace lw
