#include "simulation/PlayByPlayWriter.h"

#include "platform/Errors.h"
#include "platform/Settings.h"
#include "shared/Module1.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool writeLine(QFile& file, const QString& text)
{
    QByteArray bytes = text.toLatin1();
    bytes.append("\r\n", 2);
    return file.write(bytes) == bytes.size();
}

// One line appended to the file, opened for it and closed again. Straight
// system calls: a game writes about a thousand lines, and the file layer's
// checks around each open cost more than the line itself.
bool appendLine(const QByteArray& path, QByteArray& buffer, const QString& text)
{
    buffer.resize(0);
    buffer.append(text.toLatin1());
    buffer.append("\r\n", 2);
    const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    const char* data = buffer.constData();
    qsizetype left = buffer.size();
    bool ok = true;
    while (left > 0) {
        const ssize_t n = ::write(fd, data, static_cast<std::size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        data += n;
        left -= n;
    }
    return ::close(fd) == 0 && ok;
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
        rememberPath();
        QFile file(path_);
        opened_ = true;
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            writeLine(file, text);
        return;
    }

    // The name is the writer's shared state; a name set from outside after
    // the first line is followed, as it always was.
    if (pathFor_ != fileName_)
        rememberPath();
    if (!appendLine(encodedPath_, buffer_, text))
        throw platform::RuntimeError(platform::err::FileError,
                                     QStringLiteral("Path/File access error: the play-by-play file ")
                                         + QDir::toNativeSeparators(path_) + QStringLiteral(" cannot be written"));
}

void PlayByPlayFile::rememberPath()
{
    pathFor_ = fileName_;
    path_ = QDir(folder_).filePath(fileName_);
    encodedPath_ = QFile::encodeName(path_);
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
