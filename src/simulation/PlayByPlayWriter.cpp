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

// One line written to a file opened for it, then closed again. Straight
// system calls: a game writes about a thousand lines, and the file layer's
// checks around each open cost more than the line itself. The file is opened
// by its name in the held folder, or by its full path when there is none.
bool writeLine(int folderFd, const QByteArray& name, const QByteArray& path, int openFlags, QByteArray& buffer,
               const QString& text)
{
    buffer.resize(0);
    buffer.append(text.toLatin1());
    buffer.append("\r\n", 2);
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | openFlags;
    const int fd = folderFd >= 0 ? ::openat(folderFd, name.constData(), flags, 0666) : ::open(path.constData(), flags, 0666);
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

PlayByPlayFile::~PlayByPlayFile()
{
    if (folderFd_ >= 0)
        ::close(folderFd_);
}

void PlayByPlayFile::holdFolder()
{
    if (folderFd_ >= 0)
        ::close(folderFd_);
    folderFd_ = ::open(QFile::encodeName(folder_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
        holdFolder();
        rememberPath();
        opened_ = true;
        // A file left by an earlier run of the same game is emptied.
        writeLine(folderFd_, encodedName_, encodedPath_, O_TRUNC, buffer_, text);
        return;
    }

    // The name is the writer's shared state; a name set from outside after
    // the first line is followed, as it always was.
    if (pathFor_ != fileName_)
        rememberPath();
    if (!writeLine(folderFd_, encodedName_, encodedPath_, O_APPEND, buffer_, text))
        throw platform::RuntimeError(platform::err::FileError,
                                     QStringLiteral("Path/File access error: the play-by-play file ")
                                         + QDir::toNativeSeparators(path_) + QStringLiteral(" cannot be written"));
}

void PlayByPlayFile::rememberPath()
{
    pathFor_ = fileName_;
    path_ = QDir(folder_).filePath(fileName_);
    encodedPath_ = QFile::encodeName(path_);
    encodedName_ = QFile::encodeName(fileName_);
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
    auto file = std::make_shared<PlayByPlayFile>(s.PbpFileOpened, s.PbpFileName, &platform::Settings::allStarPlayByPlayFolder);
    engine->setWriter([file](const QString& text) { file->write(text); });
    return engine;
}
