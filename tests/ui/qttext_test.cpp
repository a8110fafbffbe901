// The crossing of texts between Windows-1252 and QString.
#include "ui/qttext.h"

#include <gtest/gtest.h>

namespace {

TEST(QtTextTest, EveryByteCrossesAndComesBack)
{
    std::string all;
    for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
    EXPECT_EQ(lw::FromQt(lw::ToQt(all)), all);
}

TEST(QtTextTest, MapsTheCodePagesOwnCharacters)
{
    EXPECT_EQ(lw::ToQt("\x80 \xE9 \x93"), QString::fromUtf8("\u20AC \u00E9 \u201C"));
    EXPECT_EQ(lw::FromQt(QString::fromUtf8("\u20AC\u00DF")), "\x80\xDF");
    EXPECT_EQ(lw::FromQt(QString::fromUtf8("\u4E2D")), "?");  // no such character in the code page
}

}  // namespace
