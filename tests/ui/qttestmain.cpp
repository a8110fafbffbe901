// The main of the window tests: the application object, then GoogleTest. Windows are drawn offscreen,
// and the settings they keep go to a personal files folder of the run's own.
#include "foundation/settings.h"
#include "support/testsupport.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const lwtest::TempDir documents;
    const lwtest::ScopedEnv personal("LOOMWISE_DOCUMENTS", documents.str());
    int result = 0;
    {
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    lw::ReleaseSettings();  // written into the run's folder, before it goes
    return result;
}
