// Fuzz target of the XML scanner: any bytes must parse without fault, with the callbacks that a plain
// position-by-position scan gives.
#include "foundation/xml.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Records the reader's callbacks as texts in the order they come, in the same "push", "start" and
// "end" form that PlainScan builds, so the two lists can be compared directly.
class RecordingReader : public lw::XMLReader {
public:
    using lw::XMLReader::XMLReader;
    std::vector<std::string> events;

    void PushElement(const std::string& name) override
    {
        events.push_back("push " + name);
        // The base class still has to handle the push, since EndTag checks the innermost element.
        lw::XMLReader::PushElement(name);
    }
    void StartTag(const std::string& name) override
    {
        events.push_back("start " + name);
        setContext(context() + 1);
    }
    void EndTag(const std::string& name, const std::string& text) override
    {
        // The element being closed must still be the innermost one while its end is reported.
        if (innermost() == nullptr || innermost()->name != name) std::abort();
        events.push_back("end " + name + "|" + text);
    }
};

// The scan as plainly described; quadratic, so only for short inputs.
std::vector<std::string> PlainScan(std::string text)
{
    // Erasing until no pair is left shrinks each run of carriage returns to a single one.
    for (size_t at; (at = text.find("\r\r")) != std::string::npos;) text.erase(at, 1);
    std::vector<std::string> events;
    std::vector<std::pair<std::string, std::string>> stack;
    // Text belongs to the innermost open element; outside every element it is dropped.
    auto append = [&](size_t from, size_t to) {
        if (from < to && !stack.empty()) stack.back().second += text.substr(from, to - from);
    };
    size_t pos = 0, lt = text.find('<');
    while (lt != std::string::npos) {
        append(pos, lt);
        size_t gt = text.find('>', lt);
        if (gt != std::string::npos && text.find('<', lt + 1) < gt)
            gt = std::string::npos;  // no name holds "<"
        bool handled = false;
        if (gt != std::string::npos && text[lt + 1] == '/') {
            const std::string name = text.substr(lt + 2, gt - lt - 2);
            if (!stack.empty() && stack.back().first == name && name.find(' ') == std::string::npos) {
                events.push_back("end " + name + "|" + stack.back().second);
                stack.pop_back();
                handled = true;
            }
        } else if (gt != std::string::npos) {
            const std::string name = text.substr(lt + 1, gt - lt - 1);
            // A start tag counts only when its end tag occurs somewhere later; otherwise it is
            // plain text. In "<a>x<b>y</a>" the "<b>" has no end, so the events are push a, start
            // a and "end a|x<b>y".
            if (name.find(' ') == std::string::npos &&
                text.find("</" + name + ">", lt) != std::string::npos) {
                events.insert(events.end(), {"push " + name, "start " + name});
                stack.emplace_back(name, "");
                handled = true;
            }
        }
        if (handled) {
            pos = gt + 1;
        } else {
            // A tag that was not accepted becomes text up to the next "<", where the scan goes on.
            // With no further "<" nothing more can close, so elements still open get no end event.
            const size_t next = text.find('<', lt + 1);
            if (next == std::string::npos) break;
            append(lt, next);
            pos = next;
        }
        lt = text.find('<', pos);
    }
    return events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    RecordingReader reader(lw::XMLMemoryText{text});
    reader.Parse();
    // Longer inputs are only parsed, because the plain scan would take too long on them.
    if (size <= 8192 && reader.events != PlainScan(text)) std::abort();
    return 0;
}
