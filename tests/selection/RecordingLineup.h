#pragma once

#include "shared/Forms.h"
#include "shared/Module1.h"

#include <QStringList>

// A line-up screen stand-in that records what the start screen handed it.
// By default it behaves like a valid line-up: its hand-over closes it.
class RecordingLineup : public Form {
public:
    explicit RecordingLineup(const QString& n) : Form(n) {}
    static inline QStringList loaded;
    static inline bool stayForEditing = false;
    static inline bool pbpOpenAtLoad = true;
    static inline std::int32_t gameAtLoad = 0;

protected:
    QWidget* createWindow() override { return new FormWindow(this); }
    void onLoad() override
    {
        loaded << name();
        pbpOpenAtLoad = Module1.PbpFileOpened;
        gameAtLoad = Module1.GameID;
        UnloadOtherForms(name());
        if (stayForEditing) {
            setAwaitingOperator(true);
            Show();
        } else {
            Unload();
        }
    }
};

inline void RegisterRecordingLineups()
{
    for (const char* n : {"frmTeamA", "frmAllStarTeamA", "frmOlympicTeamA"})
        Forms::registerForm(QString::fromLatin1(n), [n] { return std::make_unique<RecordingLineup>(QString::fromLatin1(n)); });
}
