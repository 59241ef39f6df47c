/*
 * Checks the settings against a temporary settings file: the defaults, and the rules that keep the
 * database password out of reach of other users and of the program's own writes.
 */
#include "platform/Errors.h"
#include "platform/Settings.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace platform;

TEST(Settings, DefaultsAreTheEmbeddedDemoAndPort1433)
{
    testing_support::TempSettings settings;
    const ConnectionSettings c = Settings::connection();
    EXPECT_TRUE(c.useEmbeddedDemo());
    EXPECT_EQ(c.port, 1433);
    // Nothing has been set, so these values come from the defaults alone.
    EXPECT_EQ(c.provider, QStringLiteral("sqloledb"));
    EXPECT_EQ(Settings::playByPlayFolder(), settings.pbpFolder());
    EXPECT_NE(Settings::playByPlayFolder(), Settings::allStarPlayByPlayFolder());
}

TEST(Settings, APasswordInAFileOthersCanReadIsRefused)
{
    testing_support::TempSettings settings;
    settings.setRaw(QStringLiteral("Database/Server"), QStringLiteral("db"));
    settings.setRaw(QStringLiteral("Database/Password"), QStringLiteral("pw"));
    // One read bit for others is enough for a refusal. The message must name the remedy without
    // quoting the password.
    QFile::setPermissions(settings.iniPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    try {
        (void)Settings::connection();
        ADD_FAILURE() << "a readable password was accepted";
    } catch (const RuntimeError& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("chmod 600")));
        EXPECT_FALSE(e.description().contains(QStringLiteral("pw;")));
    }
    // Only the permissions change here, so the refusal depended on them and not on the contents.
    QFile::setPermissions(settings.iniPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(Settings::connection().password, QStringLiteral("pw"));
}

TEST(Settings, TheProgramNeverWritesThePassword)
{
    testing_support::TempSettings settings;
    // The refusal goes by the key, whatever the value.
    EXPECT_THROW(Settings::setValue(QStringLiteral("Database/Password"), QStringLiteral("x")), RuntimeError);
}
