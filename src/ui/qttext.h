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

// A designer's text (a name, a caption) as a list, a tree or a title shows it: quoted as a message
// quotes it, a name whole and a longer text by its start, so that no widget lays out megabytes on
// every paint. A widget that shows it keeps the text itself beside it where the text is a key.
QString ToQtShown(std::string_view text);
// A message's text as a box shows it: a run without blanks longer than a quoted name with its quotes
// (a long path's end, a code text) gets a zero-width break opportunity after each character, so that a
// label that wraps at word boundaries wraps it at its edge instead of cutting it off. Shorter runs, a
// name among them, are left to wrap as words.
QString Wrappable(const QString& text);

}  // namespace lw
