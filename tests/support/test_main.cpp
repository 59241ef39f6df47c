#include "platform/Database.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    testing_support::RestoreScreensAfterEachTest();
    const int status = RUN_ALL_TESTS();
    // Pooled connections close while the SQL drivers still live.
    platform::Connection::emptyPool();
    return status;
}
