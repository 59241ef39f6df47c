/*
 * Gives tests throwaway settings, SQLite fixture files, write-protected files, a screen reset
 * between tests and a text dump of a window. The settings and read-only helpers undo their work in
 * their destructors, so the object's scope decides how long the effect lasts. Fixture statements
 * go through the program's own connection and record set classes, on a file that is created first
 * if absent. The window dump is plain text, so two states can be compared as strings.
 */
#include "support/TestSupport.h"

#include "platform/Database.h"
#include "platform/Settings.h"
#include "shared/Forms.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTextStream>
#include <QWidget>
#include <QStringList>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <unistd.h>

namespace testing_support {

TempSettings::TempSettings()
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    platform::Settings::setPath(iniPath());
    // QSettings writes its pending values when it is destroyed, so the file is filled by the time
    // the constructor returns. The two folders are only named here, not created.
    QSettings ini(iniPath(), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Database/DemoFile"), demoPath());
    ini.setValue(QStringLiteral("PlayByPlay/PlayByPlayFolder"), pbpFolder());
    ini.setValue(QStringLiteral("PlayByPlay/AllStarPlayByPlayFolder"), allStarPbpFolder());
}

// This body runs before dir_ is destroyed, so the settings path is reset before the folder is
// removed.
TempSettings::~TempSettings() { platform::Settings::setPath(QString()); }

void TempSettings::setRaw(const QString& key, const QString& value)
{
    QSettings ini(iniPath(), QSettings::IniFormat);
    ini.setValue(key, value);
}

QString sqliteConnectionString(const QString& path)
{
    return QStringLiteral("PROVIDER=sqlite;Server=,1433;Database=") + path + QStringLiteral(";User Id=;Password=;");
}

void runStatements(const QString& path, const QStringList& statements)
{
    createEmptyFile(path);
    platform::Connection c;
    c.setConnectionString(sqliteConnectionString(path));
    c.open();
    for (const QString& s : statements) {
        // A new record set for each statement, destroyed before the next one runs and before the
        // connection goes away.
        platform::RecordSet rs;
        rs.open(s, &c);
    }
}

namespace {

// The start and end events fall outside the fixture's lifetime, so screens registered in a
// fixture's constructor or SetUp are undone too.
class ScreensPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { before_ = Forms::registrations(); }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        Forms::releaseAll();
        Forms::restoreRegistrations(std::move(before_));
        // A moved-from container has an unspecified value; clearing it makes it empty again.
        before_.clear();
    }

    Forms::Registrations before_;
};

} // namespace

// The listener list takes ownership of the object. Call this once, before RUN_ALL_TESTS, as each
// call appends another listener.
void RestoreScreensAfterEachTest() { ::testing::UnitTest::GetInstance()->listeners().Append(new ScreensPerTest); }

void createEmptyFile(const QString& path)
{
    QFile f(path);
    // Append mode creates a missing file but never truncates, so an existing database keeps its
    // contents.
    if (!f.open(QIODevice::Append))
        throw std::runtime_error("cannot create the file " + path.toStdString());
}

ReadOnlyFile::ReadOnlyFile(const QString& path) : path_(path), fd_(::open(QFile::encodeName(path).constData(), O_RDONLY))
{
    if (fd_ < 0)
        throw std::runtime_error("cannot open the file to make it read-only");
    // The flags are read first so that the file's other attributes survive. Setting the immutable
    // one needs a privilege and file system support; if either step fails, immutable_ stays false
    // and permissions are used instead.
    immutable_ = ::ioctl(fd_, FS_IOC_GETFLAGS, &flags_) == 0
        && (flags_ |= FS_IMMUTABLE_FL, ::ioctl(fd_, FS_IOC_SETFLAGS, &flags_) == 0);
    if (!immutable_)
        QFile::setPermissions(path_, QFileDevice::ReadOwner);
}

ReadOnlyFile::~ReadOnlyFile()
{
    // The flag must go first: an immutable file refuses permission changes.
    if (immutable_) {
        flags_ &= ~FS_IMMUTABLE_FL;
        ::ioctl(fd_, FS_IOC_SETFLAGS, &flags_);
    }
    ::close(fd_);
    QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace testing_support

namespace testing_support {

namespace {

QString colours(const QPalette& p)
{
    QString out;
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::Base, QPalette::Window,
                                           QPalette::ButtonText})
        out += p.color(QPalette::Active, role).name() + QLatin1Char(' ') + p.color(QPalette::Disabled, role).name() + QLatin1Char(' ');
    return out;
}

QString contentOf(const QWidget* w)
{
    if (auto* label = qobject_cast<const QLabel*>(w))
        return QStringLiteral("text=") + label->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(w))
        return QStringLiteral("text=") + edit->text() + QStringLiteral(" cursor=") + QString::number(edit->cursorPosition())
            + QStringLiteral(" selected=") + edit->selectedText() + QStringLiteral(" undo=")
            + QString::number(edit->isUndoAvailable());
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return QStringLiteral("text=") + button->text();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(w))
        return QStringLiteral("text=") + plain->toPlainText();
    // With items A and B and the second chosen this gives "items=A|B index=1 text=B"; with no
    // choice the index is -1.
    if (auto* box = qobject_cast<const QComboBox*>(w)) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return QStringLiteral("items=") + items.join(QLatin1Char('|')) + QStringLiteral(" index=")
            + QString::number(box->currentIndex()) + QStringLiteral(" text=") + box->currentText();
    }
    return {};
}

} // namespace

QString windowPicture(const QWidget* window)
{
    QString out;
    QTextStream s(&out);
    // focusWidget remembers the child that last took focus even while the window is inactive.
    const QWidget* focus = window->focusWidget();
    s << "window " << window->objectName() << " title=" << window->windowTitle() << " geometry=" << window->x() << ','
      << window->y() << ' ' << window->width() << 'x' << window->height() << " visible=" << window->isVisible()
      << " focus=" << (focus ? focus->objectName() : QString()) << '\n';
    // The search is recursive but leaves out the window itself, hence its own line above.
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        s << w->metaObject()->className() << ' ' << w->objectName() << " enabled=" << w->isEnabled()
          << " hidden=" << w->isHidden() << " font=" << w->font().toString() << " colours=" << colours(w->palette())
          << " style=" << w->styleSheet() << ' ' << contentOf(w) << '\n';
    }
    for (const QAction* a : window->findChildren<QAction*>())
        s << "action " << a->objectName() << " text=" << a->text() << " enabled=" << a->isEnabled()
          << " visible=" << a->isVisible() << " checked=" << a->isChecked() << '\n';
    return out;
}

} // namespace testing_support
