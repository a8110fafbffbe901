// lwdicons: draws the icons of a widget definition file from ASCII masks. Every definition whose kind
// has a mask gets that icon as its "Icon" element; every other definition loses the icon it had.
#include "iconmasks.h"

#include "foundation/textfiles.h"

#include <cstdio>
#include <exception>
#include <set>
#include <string>

namespace {

const std::string kOpen = "<MeasureDef>\n";
const std::string kClose = "</MeasureDef>\n";
const std::string kIconOpen = "  <Icon>\n";
const std::string kIconClose = "  </Icon>\n";

int Fail(const std::string& message)
{
    std::fprintf(stderr, "lwdicons: %s\n", message.c_str());
    return 1;
}

// The kind of a definition's text: what stands in its "Type" element.
std::string DefinitionType(const std::string& definition)
{
    const std::string open = "\n  <Type>";
    const size_t at = definition.find(open);
    if (at == std::string::npos) return "";
    const size_t start = at + open.size();
    const size_t end = definition.find("</Type>\n", start);
    return end == std::string::npos ? "" : definition.substr(start, end - start);
}

// The definition's text without its "Icon" element (a line of its own at indent 2).
std::string WithoutIcon(std::string definition)
{
    const size_t open = definition.find("\n" + kIconOpen);
    if (open == std::string::npos) return definition;
    const size_t close = definition.find("\n" + kIconClose, open);
    if (close == std::string::npos) return definition;
    definition.erase(open + 1, close + 1 + kIconClose.size() - (open + 1));
    return definition;
}

// The file's text with the icons of the masks; the kinds that got an icon go into used.
std::string ReplaceIcons(const std::string& text, const lwdicons::MaskFile& masks,
                         std::set<std::string>& used)
{
    std::string out;
    size_t pos = 0;
    for (size_t open = text.find(kOpen); open != std::string::npos; open = text.find(kOpen, pos)) {
        const size_t close = text.find(kClose, open);
        if (close == std::string::npos) break;
        out.append(text, pos, open - pos);
        std::string definition = WithoutIcon(text.substr(open, close - open));
        const auto mask = masks.masks.find(DefinitionType(definition));
        if (mask != masks.masks.end()) {
            definition += lwdicons::IconElement(mask->second);
            used.insert(mask->first);
        }
        out += definition + kClose;
        pos = close + kClose.size();
    }
    return out + text.substr(pos);
}

int Run(const std::string& maskPath, const std::string& in, const std::string& out)
{
    if (!lw::FileExists(maskPath)) return Fail("no file " + maskPath);
    if (!lw::FileExists(in)) return Fail("no file " + in);
    const lwdicons::MaskFile masks = lwdicons::ReadMasks(lw::ReadTextFile(maskPath));
    if (!masks.error.empty()) return Fail(maskPath + ", " + masks.error);
    const std::string text = lw::ReadTextFile(in);
    if (text.find('\r') != std::string::npos) return Fail(in + " has carriage returns; line feeds only");
    std::set<std::string> used;
    const std::string result = ReplaceIcons(text, masks, used);
    for (const auto& [type, mask] : masks.masks)
        if (!used.count(type)) return Fail("no definition of the kind " + type + " in " + in);
    lw::WriteTextFile(out, result);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fputs("usage: lwdicons MASKS IN.lwd OUT.lwd\n", stderr);
        return 2;
    }
    try {
        return Run(argv[1], argv[2], argv[3]);
    } catch (const std::exception& error) {
        return Fail(error.what());
    }
}
