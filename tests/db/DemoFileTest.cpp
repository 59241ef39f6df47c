// Making the demo league's file, and the password file of a server target.

#include "DemoLeague.h"
#include "ServerTarget.h"
#include "platform/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Opening with WriteOnly truncates, so an earlier file at the path is replaced whole. A failed
// ASSERT_TRUE leaves only this helper: the calling test goes on, with the failure recorded.
void writeFile(const QString& path, const QByteArray& content, QFileDevice::Permissions permissions)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    f.setPermissions(permissions);
}

// Counts over a connection of its own, so the number comes from the file at the path and not from
// state left by the code that made it.
int leagueCount(const QString& path)
{
    platform::Connection c;
    c.setConnectionString(demo::SqliteConnectionString(path));
    c.open();
    platform::RecordSet rs;
    rs.open(QStringLiteral("Select * from Leagues"), &c);
    return rs.recordCount();
}

TEST(DemoFile, IsMadeInItsFolderAndReplacesWhatWasThere)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/new/folder/demo.sqlite");
    demo::MakeDemoDatabaseFile(path);
    EXPECT_EQ(leagueCount(path), 3);

    // MakeDemoDatabaseFile builds over whatever is there; EnsureDemoDatabaseFile, tested below,
    // keeps it.
    writeFile(path, "not a database", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    demo::MakeDemoDatabaseFile(path);
    EXPECT_EQ(leagueCount(path), 3);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".part")));
}

TEST(DemoFile, TwoFirstStartsAtOnceBothFindAWholeLeague)
{
    // Which thread gets ahead varies, so the race is run three times, each in a new directory
    // where neither the file nor its folders exist yet.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/data/karvellon/demo.sqlite");
        // One slot per thread, read only after both joins, so no lock is needed.
        QString failures[2];
        auto start = [&path](QString& failure) {
            // An exception that leaves a thread's function ends the whole process, so the error is
            // carried out as text.
            try {
                demo::EnsureDemoDatabaseFile(path);
            } catch (const platform::RuntimeError& e) {
                failure = e.description();
            }
        };
        // std::thread copies its arguments; without std::ref the lambda's QString& could not bind
        // to the slot.
        std::thread first(start, std::ref(failures[0]));
        std::thread second(start, std::ref(failures[1]));
        first.join();
        second.join();
        EXPECT_EQ(failures[0], QString());
        EXPECT_EQ(failures[1], QString());
        EXPECT_EQ(leagueCount(path), 3);
        // Nothing of the copy that came second is left beside the league.
        EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), QStringList{QStringLiteral("demo.sqlite")});
    }
}

// Only a first start, with no file there, builds the league: a file that is
// there is kept as it is, whatever it holds; an empty one is reported.
TEST(DemoFile, AFileThatIsThereIsNeverReplaced)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/demo.sqlite");
    // The marker keeps a failed open from passing for the empty content in the comparison below.
    const auto bytes = [&path] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
    };
    for (const QByteArray& content : {QByteArray(), QByteArray("not a database")}) {
        SCOPED_TRACE(content.toStdString());
        writeFile(path, content, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        try {
            demo::EnsureDemoDatabaseFile(path);
            // Reached only when nothing was thrown, which is right for "not a database" and wrong
            // for the empty file; the handler checks the reverse.
            EXPECT_FALSE(content.isEmpty()) << "an empty file was taken for a league";
        } catch (const platform::RuntimeError& e) {
            EXPECT_TRUE(content.isEmpty()) << e.description().toStdString();
            EXPECT_EQ(e.number(), platform::err::FileError);
            EXPECT_EQ(e.description(), QStringLiteral("The league database file is empty: ") + path);
        }
        EXPECT_EQ(bytes(), content);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("demo.sqlite")});
    }

    ASSERT_TRUE(QFile::remove(path));
    demo::EnsureDemoDatabaseFile(path);
    ASSERT_EQ(leagueCount(path), 3);
    platform::Connection c;
    c.setConnectionString(demo::SqliteConnectionString(path));
    c.open();
    platform::RecordSet rs;
    // Taking one of the three leagues out marks the file: a count of 2 afterwards shows it was
    // kept, while a rebuild would bring back 3.
    rs.open(QStringLiteral("DELETE FROM Leagues WHERE LeagueID = 9"), &c);
    c.close();
    demo::EnsureDemoDatabaseFile(path);
    EXPECT_EQ(leagueCount(path), 2);
}

TEST(DemoFile, WhereNoFileCanBeMadeTheErrorSaysWhere)
{
    QTemporaryDir dir;
    const QString blocker = dir.path() + QStringLiteral("/plain-file");
    // A plain file stands where the folder should be, which stops even root, as a write-protected
    // folder would not.
    writeFile(blocker, "x", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString path = blocker + QStringLiteral("/demo.sqlite");
    try {
        demo::MakeDemoDatabaseFile(path);
        FAIL() << "expected an error";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), platform::err::FileError);
        EXPECT_TRUE(e.description().contains(blocker)) << e.description().toStdString();
    }
    EXPECT_FALSE(QFile::exists(path));
}

TEST(PasswordFile, IsReadOnlyWhenOnlyItsOwnerMayReadIt)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/password");
    // Only the first line counts, without its line break, and a semicolon in it is kept although
    // connection texts use that as separator.
    writeFile(path, "s3cret;x\nsecond line\n", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(demo::ReadPasswordFile(path), QStringLiteral("s3cret;x"));

    // The content stays the same, so the added read right for others alone must cause the error.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    EXPECT_THROW(demo::ReadPasswordFile(path), platform::RuntimeError);
    EXPECT_THROW(demo::ReadPasswordFile(dir.path() + QStringLiteral("/missing")), platform::RuntimeError);
}

TEST(PasswordFile, GoesIntoTheConnectionTextInPlaceOfAnyOther)
{
    const QString text = QStringLiteral("PROVIDER=odbc;Server=127.0.0.1,5432;Database=league;User Id=karv;");
    EXPECT_FALSE(demo::HasPassword(text));
    const QString full = demo::WithPassword(text, QStringLiteral("pw"));
    EXPECT_EQ(full, text + QStringLiteral("Password=pw;"));
    EXPECT_TRUE(demo::HasPassword(full));
    // The earlier entry is replaced, not followed by a second one.
    EXPECT_EQ(demo::WithPassword(full, QStringLiteral("other")), text + QStringLiteral("Password=other;"));
}

} // namespace
