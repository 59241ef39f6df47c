#pragma once

#include "simulation/GameEngine.h"

#include <QByteArray>
#include <QString>
#include <memory>

// The play-by-play file of one game: "Season<season>Game<game>.txt" in a
// play-by-play folder, one line per call, each ended by CR LF, single-byte
// text in Windows-1252, the code page of the desktops that read the files
// (each character it cannot hold becomes one "?"). The file is opened for each
// line and never held open. The writer holds its folder open instead, as its
// own current directory: each line opens the file by its bare name there, so
// the process's current directory is left alone and no line walks the whole
// path again.
//
// The game's first line creates the file (replacing one of the same name) and
// the folder when it is missing; a folder that can be neither entered nor
// created puts the file in the current directory instead. Nothing on that line
// is reported: a line that cannot be written is lost and the file counts as
// created all the same. A later line that cannot be written throws
// platform::RuntimeError, which ends the game.
class PlayByPlayFile {
public:
    using FolderSetting = QString (*)();

    // opened and fileName are the writer's state (Module1's pair for Form1,
    // frmAllStar's own); folderSetting reads the folder on each game's first line.
    PlayByPlayFile(bool& opened, QString& fileName, FolderSetting folderSetting);
    ~PlayByPlayFile();
    PlayByPlayFile(const PlayByPlayFile&) = delete;
    PlayByPlayFile& operator=(const PlayByPlayFile&) = delete;

    void write(const QString& text);

    // The folder of the current game's file, as found on its first line (the
    // current directory of that moment when the setting's folder was unusable).
    const QString& folder() const { return folder_; }

private:
    // Builds the file's path from the folder and the name, once per game.
    void rememberPath();
    // Holds the game's folder open (closing the previous game's), or -1.
    void holdFolder();

    class CodePage;
    std::unique_ptr<CodePage> codePage_;
    bool& opened_;
    QString& fileName_;
    FolderSetting folderSetting_;
    QString folder_;
    // The file's path, built on the first line, and the name it was built for.
    QString pathFor_;
    QString path_;
    QByteArray encodedPath_;
    QByteArray encodedName_;
    // The folder, held open from the game's first line: -1 when it could not
    // be, and then each line opens the file by its full path.
    int folderFd_ = -1;
    QByteArray buffer_;
};

// Form1's writer on Module1.PbpFileOpened / PbpFileName and the
// PlayByPlayFolder setting.
void WritePlayByPlay(const QString& text);
PlayByPlayFile& sharedPlayByPlayFile();

// The screens' engines, each wired to its own writer: Form1's to the shared
// one, frmAllStar's to a file on its own PbpFileOpened / PbpFileName and the
// AllStarPlayByPlayFolder setting.
std::unique_ptr<GameEngine> makeForm1Engine();
std::unique_ptr<GameEngine> makeAllStarEngine();
