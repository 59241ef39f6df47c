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
#include <unicode/ucnv.h>
#include <unistd.h>

// The files are read on desktops whose code page is Windows-1252: its bytes
// 0x80-0x9F hold the curly quotes, the dashes and the euro sign that Latin-1
// lacks. One converter per writer, made once: a game writes about a thousand
// lines.
class PlayByPlayFile::CodePage {
public:
    CodePage()
    {
        UErrorCode status = U_ZERO_ERROR;
        converter_ = ucnv_open("windows-1252", &status);
        // A character the code page cannot hold, also one beyond 16 bits, is one "?".
        if (U_SUCCESS(status))
            ucnv_setSubstChars(converter_, "?", 1, &status);
        if (U_FAILURE(status) && converter_) {
            ucnv_close(converter_);
            converter_ = nullptr;
        }
    }
    ~CodePage()
    {
        if (converter_)
            ucnv_close(converter_);
    }
    CodePage(const CodePage&) = delete;
    CodePage& operator=(const CodePage&) = delete;

    // Appends the text in the code page to out.
    void append(QByteArray& out, const QString& text) const
    {
        const qsizetype start = out.size();
        if (converter_ && !sameAsLatin1(text)) {
            // At most one byte for each 16-bit unit.
            const auto units = static_cast<int32_t>(text.size());
            out.resize(start + units);
            UErrorCode status = U_ZERO_ERROR;
            const int32_t written = ucnv_fromUChars(converter_, out.data() + start, units,
                                                    reinterpret_cast<const UChar*>(text.utf16()), units, &status);
            if (U_SUCCESS(status)) {
                out.resize(start + written);
                return;
            }
            out.resize(start);
        }
        // Also without the converter (no conversion data).
        out.append(text.toLatin1());
    }

private:
    // Most lines hold only characters that the code page writes as Latin-1
    // does (all but 0x80-0x9F), which Qt writes faster.
    static bool sameAsLatin1(const QString& text)
    {
        for (const QChar c : text)
            if (c.unicode() >= 0x80 && (c.unicode() < 0xA0 || c.unicode() > 0xFF))
                return false;
        return true;
    }

    UConverter* converter_ = nullptr;
};

namespace {

// One line written to a file opened for it, then closed again. Straight
// system calls: a game writes about a thousand lines, and the file layer's
// checks around each open cost more than the line itself. The file is opened
// by its name in the held folder, or by its full path when there is none.
bool writeLine(int folderFd, const QByteArray& name, const QByteArray& path, int openFlags, const QByteArray& buffer)
{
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
    : codePage_(std::make_unique<CodePage>()), opened_(opened), fileName_(fileName), folderSetting_(folderSetting)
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
    buffer_.resize(0);
    codePage_->append(buffer_, text);
    buffer_.append("\r\n", 2);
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
        writeLine(folderFd_, encodedName_, encodedPath_, O_TRUNC, buffer_);
        return;
    }

    // The name is the writer's shared state; a name set from outside after
    // the first line is followed, as it always was.
    if (pathFor_ != fileName_)
        rememberPath();
    if (!writeLine(folderFd_, encodedName_, encodedPath_, O_APPEND, buffer_))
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
