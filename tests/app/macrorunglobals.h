// Runs a macro file with macrorun and reads the globals it prints at the end of the run.
#pragma once

#include "firstpatternwalk.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace lwtest {

// The globals of a run of the macro to its end; fails the test when macrorun reports an error.
inline std::map<std::string, double> RunMacroGlobals(const std::filesystem::path& macro)
{
    QProcess process;
    process.start(LW_MACRORUN_PROGRAM, QStringList{QString::fromStdString(macro.string())});
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return Globals(process.readAllStandardOutput().toStdString());
}

}  // namespace lwtest
