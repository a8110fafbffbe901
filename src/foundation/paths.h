// Composition and splitting of paths. Both "\" and "/" separate folders; composed paths use "/".
#pragma once

#include "foundation/quoted.h"

#include <string>
#include <string_view>

namespace lw {

std::string CombinePath(const std::string& a, const std::string& b, const std::string& c = "",
                        const std::string& d = "");
std::string FullPathName(const std::string& path);
std::string CombineFullPath(const std::string& a, const std::string& b, const std::string& c = "",
                            const std::string& d = "");
std::string CombineIfDirectory(const std::string& folder, const std::string& name);
std::string ExtractDirectory(const std::string& path);
std::string ExtractName(const std::string& path);
std::string ExtractExtension(const std::string& path);
std::string FileNameWithoutExtension(const std::string& path, bool nameOnly);
std::string ChangeExtension(const std::string& path, const std::string& extension);
std::string DoubleBackslashes(const std::string& text);

// The path as this system's file functions open it: every "\" turned into "/". A drive prefix such
// as "C:" has no meaning here: CombinePath treats it as rooted and FileNameWithoutExtension as the end
// of the folder part, but FullPathName keeps it as an ordinary first folder name.
std::string NativePath(const std::string& path);

// The one road from a model text (8-bit Windows-1252) to a file name: its UTF-8 form, the encoding of
// every file name the program makes. Every path built from a model text names its file through this.
std::string FileNameOfText(std::string_view text);
// The road back: a file name (UTF-8) as the model's 8-bit text, its letters composed first (a name
// written decomposed, "o" and a combining diaeresis, gives the text's "ö"). A name that is no UTF-8,
// made straight from a model text by earlier versions or other tools, is that text already and stays
// as it is.
std::string TextOfFileName(std::string_view name);
// The file in the folder that a model text names (its extension included): the one under the
// converted name (FileNameOfText); when no file is there, the one under the converted name with its
// letters decomposed (as some systems write names); then, for a text whose bytes are no UTF-8, the one
// under the raw 8-bit name (made by earlier versions or other tools). Raw bytes that are UTF-8 are
// another text's converted name, never this text's file. With none of these, the converted name's,
// where a new file goes. An empty folder leaves the name as it is, as CombineIfDirectory does.
std::string PathOfText(const std::string& folder, std::string_view text);

// Why a file the user chose cannot be known by its name (the file part of the path, UTF-8): the message
// that names the characters of its name that the model's 8-bit text cannot hold, by their codes, since
// a message cannot show them. Such a name would come back as another file's ("??ka.jpg" for both
// "\u0141\u0105ka.jpg" and "\u017B\u0105ka.jpg"), so it is refused. Empty for a name the model holds.
Message ChosenFileNameRefusal(const std::string& path);

}  // namespace lw
