/*
 * Gets the password for a server database from a file and puts it into the connection text. The
 * file's existence and permissions are checked before it is opened, and each failure is thrown
 * with its own message.
 */
#include "ServerTarget.h"

#include "platform/Database.h"
#include "platform/Errors.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace demo {

namespace {

// Compares only the part before the first "=", without outer spaces or regard to case, so "
// password = x" counts as well.
bool isPasswordItem(const QString& item)
{
    return item.section(QLatin1Char('='), 0, 0).trimmed().compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0;
}

} // namespace

QString ReadPasswordFile(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        throw platform::RuntimeError(platform::err::FileError,
                                     QStringLiteral("The password file is missing: ") + QDir::toNativeSeparators(path));
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
        | QFileDevice::WriteOther;
    // One of these bits is enough to refuse the file: mode 640 fails, 600 passes.
    if (file.permissions() & others)
        throw platform::RuntimeError(platform::err::FileError,
                                     QStringLiteral("Other users can read the password file %1; make it readable by its "
                                                    "owner only (chmod 600).")
                                         .arg(QDir::toNativeSeparators(path)));
    if (!file.open(QIODevice::ReadOnly))
        throw platform::RuntimeError(platform::err::FileError,
                                     QStringLiteral("The password file cannot be read: ") + QDir::toNativeSeparators(path));
    // Only the line ending is removed; spaces belong to the password. An empty file gives an empty
    // password.
    return QString::fromUtf8(file.readLine()).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
}

bool HasPassword(const QString& connectionString)
{
    return !platform::parseConnectionString(connectionString).password.isEmpty();
}

QString WithPassword(const QString& connectionString, const QString& password)
{
    QStringList items;
    // Old password items and blank ones are dropped, and the new item goes last:
    // "Server=h;password=a;" with "b" becomes "Server=h;Password=b;".
    for (const QString& item : connectionString.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!isPasswordItem(item) && !item.trimmed().isEmpty())
            items << item;
    items << QStringLiteral("Password=") + password;
    return items.join(QLatin1Char(';')) + QLatin1Char(';');
}

} // namespace demo
