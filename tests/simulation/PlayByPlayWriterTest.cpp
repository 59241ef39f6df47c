/*
 * Checks where play-by-play lines end up and in what form, by writing lines and comparing the
 * resulting file, or the in-memory text, byte for byte. The season and game numbers in the global
 * Module1 give the file its name, and the temporary settings give it its folder. The flag
 * PbpFileOpened carries the state between calls: while it is false the next line starts the file
 * afresh, afterwards lines are appended. The all-star engine has a flag and folder of its own, so
 * the two paths are tested side by side.
 */
#include "platform/Errors.h"
#include "shared/Module1.h"
#include "simulation/PlayByPlayText.h"
#include "simulation/PlayByPlayWriter.h"
#include "platform/Settings.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A file that cannot be opened gives a marker instead of an empty array, so a missing file never
// compares equal to an empty one.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class PlayByPlayWriterTest : public ::testing::Test {
protected:
    // Module1 is global and outlives each test, so it is reset on both sides; an open flag left by
    // one test would make the next one append.
    void SetUp() override
    {
        ResetModule1();
        Module1.SeasonID = 12;
        Module1.GameID = 345;
    }
    void TearDown() override { ResetModule1(); }

    // The folder is joined to the name without a separator, so the setting has to end in one.
    QString sharedFile() const { return settings.pbpFolder() + QStringLiteral("Season12Game345.txt"); }

    testing_support::TempSettings settings;
};

TEST_F(PlayByPlayWriterTest, CreatesTheMissingFolderAndWritesCrLfLinesInOrder)
{
    ASSERT_FALSE(QDir(settings.pbpFolder()).exists());
    const QString cwd = QDir::currentPath();
    WritePlayByPlay(QStringLiteral("Visitors wins the jump ball."));
    WritePlayByPlay(QString());
    WritePlayByPlay(QStringLiteral("Game Over!\r\nFinal Score - A 1 B 0"));
    EXPECT_EQ(contents(sharedFile()), QByteArray("Visitors wins the jump ball.\r\n\r\nGame Over!\r\nFinal Score - A 1 B 0\r\n"));
    EXPECT_TRUE(Module1.PbpFileOpened);
    EXPECT_EQ(Module1.PbpFileName, QStringLiteral("Season12Game345.txt"));
    EXPECT_EQ(QDir::currentPath(), cwd);
}

// Reading the folder takes a descriptor itself, which is counted too; only the difference between
// two calls means something.
int openDescriptors() { return static_cast<int>(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size()); }

TEST_F(PlayByPlayWriterTest, ReplayingTheGameReplacesTheFile)
{
    WritePlayByPlay(QStringLiteral("first run"));
    WritePlayByPlay(QStringLiteral("first run, second line"));
    // Taken once the first game is under way, so the folder it holds is already in the count; one
    // leaked descriptor per replay would add three.
    const int held = openDescriptors();
    for (int run = 0; run < 3; ++run) {
        Module1.PbpFileOpened = false; // the start screen's "Next -->"
        WritePlayByPlay(QStringLiteral("next run"));
    }
    EXPECT_EQ(contents(sharedFile()), QByteArray("next run\r\n"));
    // Each game holds its folder open in place of the last game's.
    EXPECT_EQ(openDescriptors(), held);
}

// The folder is the writer's current directory from the game's first line:
// moved while the game runs, it still takes the game's later lines.
TEST_F(PlayByPlayWriterTest, LaterLinesFollowTheFolderOfTheFirstLine)
{
    WritePlayByPlay(QStringLiteral("first"));
    const QString moved = settings.dir() + QStringLiteral("/moved");
    ASSERT_TRUE(QDir().rename(settings.pbpFolder(), moved));
    // The setting still names the old path, so a writer that looked the folder up again for this
    // line would miss the moved file.
    WritePlayByPlay(QStringLiteral("second"));
    EXPECT_EQ(contents(moved + QStringLiteral("/Season12Game345.txt")), QByteArray("first\r\nsecond\r\n"));
}

TEST_F(PlayByPlayWriterTest, WritesWindows1252WithOneQuestionMarkForEachCharacterItCannotHold)
{
    // Some byte strings are split in two because a hex escape takes every hex digit after it: \x92
    // followed directly by "el" would swallow the e. A character beyond 16 bits is two QChars, a
    // surrogate pair, yet must give a single question mark.
    const struct {
        const char* what;
        QString text;
        QByteArray bytes;
    } cases[] = {
        // The quote, the dash and the euro sign lie in 0x80-0x9F, where Latin-1 has none.
        {"a name", QStringLiteral("Jo\u2019el \u00d1u\u00f1ez\u2013Smith \u20ac"), QByteArray("Jo\x92" "el \xd1u\xf1" "ez\x96Smith \x80")},
        {"Latin-1", QStringLiteral("Jos\u00e9 M\u00fcller \u00a0\u00ff"), QByteArray("Jos\xe9 M\xfcller \xa0\xff")},
        {"outside the code page", QStringLiteral("\u0141\u0105ka \u4e2d"), QByteArray("??ka ?")},
        {"beyond 16 bits", QStringLiteral("A\U0001F3C0B\U00020000"), QByteArray("A?B?")},
        {"a lone surrogate", QString(QChar(0xD83C)) + QStringLiteral("x"), QByteArray("?x")},
    };
    // The cases share one game, so the file grows by a line each time and is compared as a whole
    // at the end.
    QByteArray expected;
    for (const auto& c : cases) {
        WritePlayByPlay(c.text);
        expected += c.bytes + "\r\n";
    }
    EXPECT_EQ(contents(sharedFile()), expected);

    // The all-star screen's writer too.
    auto engine = makeAllStarEngine();
    engine->WritePlayByPlay(cases[0].text);
    EXPECT_EQ(contents(settings.allStarPbpFolder() + QStringLiteral("Season12Game345.txt")), cases[0].bytes + "\r\n");
}

TEST_F(PlayByPlayWriterTest, ALaterLineThatCannotBeWrittenEndsTheGame)
{
    WritePlayByPlay(QStringLiteral("first"));
    // The folder goes along with the file, so the append has nowhere to create a new one.
    ASSERT_TRUE(QDir(settings.pbpFolder()).removeRecursively());
    try {
        WritePlayByPlay(QStringLiteral("second"));
        FAIL() << "no error";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), platform::err::FileError);
        EXPECT_TRUE(e.description().contains(QStringLiteral("Season12Game345.txt")));
    }
}

TEST_F(PlayByPlayWriterTest, AFirstLineThatCannotBeWrittenIsLostSilently)
{
    // A folder where the file should be: the folder is fine, the file cannot be made.
    ASSERT_TRUE(QDir().mkpath(sharedFile()));
    EXPECT_NO_THROW(WritePlayByPlay(QStringLiteral("lost")));
    // The flag is set although nothing was written, which is why the next line takes the append
    // path and throws.
    EXPECT_TRUE(Module1.PbpFileOpened);
    // The next line tries to append and ends the game.
    EXPECT_THROW(WritePlayByPlay(QStringLiteral("second")), platform::RuntimeError);
}

TEST_F(PlayByPlayWriterTest, AnUnusableFolderPutsTheFileInTheCurrentDirectory)
{
    // Declared before the restorer and so destroyed after it: the process leaves this directory
    // before it is deleted. The restorer's destructor also runs when an ASSERT returns early.
    const QTemporaryDir current;
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(current.path()));
    struct Restore {
        QString dir;
        ~Restore() { QDir::setCurrent(dir); }
    } restore{cwd};

    const struct { const char* what; QString folder; } cases[] = {
        // A file where the folder should be, and a folder below that file.
        {"a file in its place", settings.dir() + QStringLiteral("/blocker")},
        {"below a file", settings.dir() + QStringLiteral("/blocker/playbyplay/")},
    };
    QFile blocker(settings.dir() + QStringLiteral("/blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases write to the same file name, so without a new game the second would append
        // and the file would hold four lines.
        Module1.PbpFileOpened = false;
        platform::Settings::setValue(QStringLiteral("PlayByPlay/PlayByPlayFolder"), c.folder);
        WritePlayByPlay(QStringLiteral("first"));
        EXPECT_NO_THROW(WritePlayByPlay(QStringLiteral("second")));
        EXPECT_EQ(contents(current.filePath(QStringLiteral("Season12Game345.txt"))), QByteArray("first\r\nsecond\r\n"));
        EXPECT_EQ(QDir::currentPath(), QDir(current.path()).absolutePath());
    }
}

TEST_F(PlayByPlayWriterTest, AllStarWriterKeepsItsOwnFlagAndFolder)
{
    auto engine = makeAllStarEngine();
    engine->WritePlayByPlay(QStringLiteral("all-star line"));
    EXPECT_TRUE(engine->state().PbpFileOpened);
    // Both writers use the same file name, so only the folder and the flag keep an all-star game
    // apart from the shared one.
    EXPECT_FALSE(Module1.PbpFileOpened);
    EXPECT_EQ(contents(settings.allStarPbpFolder() + QStringLiteral("Season12Game345.txt")), QByteArray("all-star line\r\n"));
    EXPECT_FALSE(QFile::exists(sharedFile()));

    // Resetting the engine makes its next line start a new game, so the file is replaced and not
    // extended.
    engine->ResetGame();
    engine->WritePlayByPlay(QStringLiteral("next game"));
    EXPECT_EQ(contents(settings.allStarPbpFolder() + QStringLiteral("Season12Game345.txt")), QByteArray("next game\r\n"));
}

TEST_F(PlayByPlayWriterTest, Form1EngineWritesThroughTheSharedWriter)
{
    auto engine = makeForm1Engine();
    // The parts are joined with nothing between them, and the number is written as decimal digits.
    engine->WritePlayByPlay("Score - ", Module1.TeamNameA, ": ", 12, ".");
    EXPECT_EQ(contents(sharedFile()), QByteArray("Score - : 12.\r\n"));
}

TEST(PlayByPlayTextTest, KeepsEveryLineInOrderPastItsFirstCapacityAndStartsAgainWhenCleared)
{
    // A long overtime game writes more than the text first holds.
    PlayByPlayText text;
    // No writer is given; the lines are collected in the text, which is declared first so that it
    // outlives the engine pointing to it.
    GameEngine engine(GameEngine::form1Variant(), GameEngine::Writer());
    engine.setText(&text);
    QString expected;
    // Each round adds a line built from parts, a whole string and an empty line: 72 characters
    // while i has one digit, 75 with four, 298,890 in all.
    for (int i = 0; i < 4000; ++i) {
        engine.WritePlayByPlay("Line ", i, " of a long game, the engine's own parts.");
        engine.WritePlayByPlay(QStringLiteral("Jos\u00e9 as a whole line"));
        engine.WritePlayByPlay(QString());
        expected += QStringLiteral("Line ") + QString::number(i)
            + QStringLiteral(" of a long game, the engine's own parts.\r\nJos\u00e9 as a whole line\r\n\r\n");
    }
    // Guards the test itself: shorter text might never outgrow the first capacity.
    ASSERT_GT(expected.size(), 1 << 16);
    EXPECT_EQ(QStringView(text.text()), expected);

    text.clear();
    // The engine keeps its pointer to the cleared text, so it needs no second setText.
    engine.WritePlayByPlay("after the reset ", -3);
    EXPECT_EQ(QStringView(text.text()), QStringLiteral("after the reset -3\r\n"));
}

} // namespace
