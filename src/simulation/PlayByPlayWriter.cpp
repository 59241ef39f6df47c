#include "simulation/PlayByPlayWriter.h"

#include "platform/Errors.h"
#include "platform/Settings.h"
#include "shared/Module1.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool writeLine(QFile& file, const QString& text)
{
    QByteArray bytes = text.toLatin1();
    bytes.append("\r\n", 2);
    return file.write(bytes) == bytes.size();
}

} // namespace

PlayByPlayFile::PlayByPlayFile(bool& opened, QString& fileName, FolderSetting folderSetting)
    : opened_(opened), fileName_(fileName), folderSetting_(folderSetting)
{
}

void PlayByPlayFile::write(const QString& text)
{
    if (!opened_) {
        // The game's first line: nothing here is reported.
        fileName_ = QStringLiteral("Season") + QString::number(Module1.SeasonID) + QStringLiteral("Game")
            + QString::number(Module1.GameID) + QStringLiteral(".txt");
        try {
            folder_ = folderSetting_();
        } catch (const std::exception&) {
            folder_.clear();
        }
        if (!folder_.isEmpty())
            QDir().mkpath(folder_);
        // A folder that can be neither entered nor created leaves the file in
        // the current directory, and the game is told all the same.
        const QFileInfo folder(folder_);
        if (folder_.isEmpty() || !folder.isDir() || !folder.isExecutable())
            folder_ = QDir::currentPath();
        QFile file(QDir(folder_).filePath(fileName_));
        opened_ = true;
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            writeLine(file, text);
        return;
    }

    const QString path = QDir(folder_).filePath(fileName_);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || !writeLine(file, text) || !file.flush())
        throw platform::RuntimeError(platform::err::FileError,
                                     QStringLiteral("Path/File access error: the play-by-play file ")
                                         + QDir::toNativeSeparators(path) + QStringLiteral(" cannot be written"));
}

PlayByPlayFile& sharedPlayByPlayFile()
{
    static PlayByPlayFile file(Module1.PbpFileOpened, Module1.PbpFileName, &platform::Settings::playByPlayFolder);
    return file;
}

void WritePlayByPlay(const QString& text) { sharedPlayByPlayFile().write(text); }

std::unique_ptr<GameEngine> makeForm1Engine()
{
    return std::make_unique<GameEngine>(GameEngine::form1Variant(), [](const QString& text) { WritePlayByPlay(text); });
}

std::unique_ptr<GameEngine> makeAllStarEngine()
{
    auto engine = std::make_unique<GameEngine>(GameEngine::allStarVariant(), GameEngine::Writer());
    GameState& s = engine->state();
    engine->setWriter([file = PlayByPlayFile(s.PbpFileOpened, s.PbpFileName, &platform::Settings::allStarPlayByPlayFolder)](
                          const QString& text) mutable { file.write(text); });
    return engine;
}
