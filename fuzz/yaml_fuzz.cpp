// Fuzz target of the YAML subset reader: any text reads, writes and reads again without harm.
#include "foundation/errors.h"
#include "foundation/yaml.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    lw::Yaml doc(text);
    lw::Yaml again(doc.ToText());
    (void)again.ToText();
    (void)doc.Root()->AsString();
    try {
        lw::YamlChild(doc.Child("k"), "v")->SetValue("x\ny");
        doc.Item(2)->SetValue("z");
    } catch (const lw::LWError&) {
        // "Type Error" on a node of the other kind is expected.
    }
    (void)doc.ToText();

    lw::Yaml oneLine;  // the whole input as a single line, line feeds and all
    oneLine.AddLine(text);
    (void)oneLine.ToText();
    return 0;
}
