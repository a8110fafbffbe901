// A wearer at the dialogs of a macro's run, for the tests that run the project's macro as a wearer
// would: it goes on at every dialog and keeps the offered values, and any error or message shown fails
// the test. Which style it picks at a picture dialog is the subclass's.
#pragma once

#include "macrolang/hostservices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lwtest {

class DialogWearer : public lw::MacroGraphicsInterface {
public:
    void ShowText(const std::string&) override {}
    void ShowDialogText(const std::string&) override {}
    void ShowErrorOnce(const lw::Message& text, int) override { ADD_FAILURE() << text.Text(); }
    void ShowMessage(const lw::Message& text) override { ADD_FAILURE() << text.Text(); }
    bool RunDialog(const std::string&, const std::vector<std::string>&, std::vector<std::string>&) override
    {
        return true;
    }
    int PopUp(const std::string&, const std::vector<std::string>&) override { return 1; }
    int RunPictureDialog(const std::string&) override { return 1; }
    int RunPictureDialogWithDefault(const std::string&, const std::string&) override { return 1; }
    void StartPictureInput(const std::string&) override {}
    void AddPictureInput(const std::string&, const lw::ValueRef&, double, const std::string&) override {}
    bool RunPictureInput() override { return true; }
};

}  // namespace lwtest
