// A fresh project with the reference tables built, and helpers that register point names and styles.
#pragma once

#include "macrowriter/referencetables.h"
#include "model/modelfixture.h"

#include <string>

namespace lwtest {

class WriterTest : public ModelTest {
protected:
    WriterTest() { lw::BuildReferenceTables(); }
    ~WriterTest() override { lw::FreeReferenceTables(); }

    // Registers names in order, so the first gets index 1, the second 2, and so on.
    void RegisterPointNames(std::initializer_list<const char*> names)
    {
        for (const char* name : names) project().AddPointName(name);
    }

    // A style node appended as the last child of parent.
    static lw::StyleTree& AddStyle(lw::StyleTree& parent, const std::string& caption)
    {
        auto* style = new lw::StyleTree;
        style->Data.Caption = caption;
        parent.AppendChild(style);
        return *style;
    }
};

}  // namespace lwtest
