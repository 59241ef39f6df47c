#include "platform/Database.h"

#include "platform/Conversions.h"
#include "platform/Errors.h"

#include <QAtomicInt>
#include <QSqlQuery>
#include <algorithm>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace platform {

namespace {

QString& odbcDriverName()
{
    static QString name = QStringLiteral("FreeTDS");
    return name;
}

QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("karvellon-%1").arg(counter.fetchAndAddRelaxed(1));
}

// An ODBC attribute value, in braces (closing brace doubled) only where it
// needs them: some drivers (PostgreSQL's) take braces around a plain value as
// part of it.
QString odbcValue(const QString& v)
{
    static const QRegularExpression plain(QStringLiteral("^[^;{}=\\s]([^;{}=]*[^;{}=\\s])?$"));
    if (v.isEmpty() || plain.match(v).hasMatch())
        return v;
    QString escaped = v;
    escaped.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + escaped + QLatin1Char('}');
}

// Keeps the password out of every message the program shows.
QString scrub(QString text, const QString& secret)
{
    if (!secret.isEmpty())
        text.replace(secret, QStringLiteral("********"));
    return text;
}

RuntimeError driverError(const QSqlError& e, const QString& secret)
{
    bool ok = false;
    int number = e.nativeErrorCode().toInt(&ok);
    if (!ok) {
        // ODBC codes come as "SQLSTATE;native" or as a bare SQLSTATE.
        const QStringList parts = e.nativeErrorCode().split(QLatin1Char(';'));
        number = parts.size() > 1 ? parts.last().toInt(&ok) : 0;
        if (!ok)
            number = -1;
    }
    QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    if (!e.driverText().isEmpty() && !text.contains(e.driverText()))
        text = e.driverText() + QStringLiteral(": ") + text;
    return RuntimeError(number, scrub(text.trimmed(), secret));
}

} // namespace

ConnectionParts parseConnectionString(const QString& text)
{
    ConnectionParts parts;
    for (const QString& item : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int eq = item.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = item.left(eq).trimmed().toLower();
        const QString value = item.mid(eq + 1);
        if (key == QLatin1String("provider"))
            parts.provider = value.trimmed();
        else if (key == QLatin1String("server")) {
            const int comma = value.lastIndexOf(QLatin1Char(','));
            parts.host = (comma < 0 ? value : value.left(comma)).trimmed();
            parts.port = comma < 0 ? 0 : value.mid(comma + 1).trimmed().toInt();
        } else if (key == QLatin1String("database"))
            parts.database = value;
        else if (key == QLatin1String("user id"))
            parts.login = value;
        else if (key == QLatin1String("password"))
            parts.password = value;
    }
    return parts;
}

Connection::Connection() : qtName_(nextConnectionName()) {}

Connection::~Connection()
{
    close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(qtName_);
}

void Connection::setOdbcDriver(const QString& driverName)
{
    if (!driverName.isEmpty())
        odbcDriverName() = driverName;
}

QString Connection::odbcDriver() { return odbcDriverName(); }

void Connection::open()
{
    const ConnectionParts parts = parseConnectionString(connectionString_);
    const QString provider = parts.provider.toLower();
    if (provider == QLatin1String("sqlite")) {
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), qtName_);
        db_.setDatabaseName(parts.database);
        dialect_ = Dialect::SQLite;
    } else if (provider == QLatin1String("sqloledb") || provider == QLatin1String("odbc")) {
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), qtName_);
        QString dsn = QStringLiteral("DRIVER=") + odbcValue(odbcDriverName()) + QLatin1Char(';')
            + QStringLiteral("SERVER=") + odbcValue(parts.host) + QLatin1Char(';')
            + QStringLiteral("PORT=") + QString::number(parts.port > 0 ? parts.port : 1433) + QLatin1Char(';')
            + QStringLiteral("DATABASE=") + odbcValue(parts.database) + QLatin1Char(';')
            + QStringLiteral("UID=") + odbcValue(parts.login) + QLatin1Char(';')
            + QStringLiteral("PWD=") + odbcValue(parts.password) + QLatin1Char(';');
        if (odbcDriverName().contains(QStringLiteral("TDS"), Qt::CaseInsensitive))
            dsn += QStringLiteral("TDS_Version=7.4;ClientCharset=UTF-8;");
        db_.setDatabaseName(dsn);
    } else {
        throw RuntimeError(3706, QStringLiteral("Provider cannot be found. It may not be properly installed: ") + parts.provider);
    }
    if (!db_.isValid())
        throw RuntimeError(3706, QStringLiteral("The database driver for ") + parts.provider + QStringLiteral(" is not installed."));
    if (dialect_ == Dialect::SQLite && parts.database.isEmpty())
        throw RuntimeError(3709, QStringLiteral("No database file is set."));
    if (!db_.open())
        throw driverError(db_.lastError(), parts.password);
    if (dialect_ != Dialect::SQLite) {
        switch (db_.driver()->dbmsType()) {
        case QSqlDriver::MSSqlServer: dialect_ = Dialect::SqlServer; break;
        case QSqlDriver::PostgreSQL: dialect_ = Dialect::PostgreSQL; break;
        default: dialect_ = Dialect::Other; break;
        }
    }
    if (dialect_ == Dialect::SQLite) {
        QSqlQuery pragma(db_);
        pragma.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    }
}

QSqlQuery& Connection::statement(const QString& sql, bool& prepared)
{
    for (auto it = statements_.begin(); it != statements_.end(); ++it) {
        if (it->text == sql && it->prepared) {
            // The most recent first, so a statement run again and again stays.
            std::rotate(statements_.begin(), it, it + 1);
            prepared = true;
            return *statements_.front().query;
        }
    }
    if (statements_.size() >= KeptStatements)
        statements_.pop_back();
    Statement fresh{sql, std::make_unique<QSqlQuery>(db_), false};
    fresh.query->setForwardOnly(true);
    statements_.insert(statements_.begin(), std::move(fresh));
    prepared = false;
    return *statements_.front().query;
}

void Connection::keep(const QString& sql)
{
    if (!statements_.empty() && statements_.front().text == sql)
        statements_.front().prepared = true;
}

void Connection::forget(const QString& sql)
{
    if (!statements_.empty() && statements_.front().text == sql)
        statements_.erase(statements_.begin());
}

void Connection::close()
{
    statements_.clear();
    if (inTransaction_)
        rollbackTransaction();
    if (db_.isValid() && db_.isOpen())
        db_.close();
}

void Connection::beginTransaction()
{
    if (!isOpen())
        throw RuntimeError(err::ConnectionClosed, QStringLiteral("Operation is not allowed when the object is closed."));
    if (inTransaction_)
        throw RuntimeError(err::StatementRefused, QStringLiteral("A transaction is already open on this connection."));
    if (!db_.transaction())
        throw driverError(db_.lastError(), parseConnectionString(connectionString_).password);
    inTransaction_ = true;
}

void Connection::commitTransaction()
{
    if (!inTransaction_)
        throw RuntimeError(err::StatementRefused, QStringLiteral("No transaction is open on this connection."));
    if (!isOpen()) {
        inTransaction_ = false;
        throw RuntimeError(err::ConnectionClosed, QStringLiteral("Operation is not allowed when the object is closed."));
    }
    if (!db_.commit()) {
        // The transaction is still open: the caller rolls it back.
        throw driverError(db_.lastError(), parseConnectionString(connectionString_).password);
    }
    inTransaction_ = false;
}

void Connection::rollbackTransaction()
{
    if (!inTransaction_)
        return;
    inTransaction_ = false;
    if (isOpen())
        db_.rollback();
}

bool Connection::isOpen() const { return db_.isValid() && db_.isOpen(); }

QString Field::text() const
{
    if (isNull())
        throw err::invalidUseOfNull();
    switch (value_.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return doubleText(value_.toDouble());
    case QMetaType::Bool:
        return value_.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return dateText(toDateTime());
    default:
        return value_.toString();
    }
}

double Field::toDouble() const
{
    if (isNull())
        throw err::invalidUseOfNull();
    switch (value_.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
        return value_.toDouble();
    case QMetaType::Bool:
        return value_.toBool() ? -1.0 : 0.0;
    default:
        return platform::toDouble(value_.toString());
    }
}

std::int16_t Field::toInt16() const { return platform::toInt16(toDouble()); }
std::uint8_t Field::toByte() const { return platform::toByte(toDouble()); }
std::int32_t Field::toInt32() const { return platform::toInt32(toDouble()); }

QDateTime Field::toDateTime() const
{
    if (isNull())
        throw err::invalidUseOfNull();
    if (value_.typeId() == QMetaType::QDateTime)
        return value_.toDateTime();
    if (value_.typeId() == QMetaType::QDate)
        return QDateTime(value_.toDate(), QTime(0, 0));
    const QString s = value_.toString().trimmed();
    QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    if (!dt.isValid())
        dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(s, Qt::ISODate);
        if (d.isValid())
            dt = QDateTime(d, QTime(0, 0));
    }
    if (!dt.isValid())
        throw err::typeMismatch();
    return dt;
}

namespace {
StatementFault* activeFault = nullptr;
} // namespace

StatementFault::StatementFault(int nth, QString startingWith, Kind kind)
    : left_(nth), startingWith_(std::move(startingWith)), kind_(kind)
{
    activeFault = this;
}

StatementFault::~StatementFault()
{
    if (activeFault == this)
        activeFault = nullptr;
}

bool StatementFault::strikes(const QString& sql)
{
    if (left_ <= 0 || !sql.trimmed().startsWith(startingWith_, Qt::CaseInsensitive))
        return false;
    return --left_ == 0;
}

void RecordSet::open(const QString& sql, Connection* connection, const QVariantList& params)
{
    close();
    if (activeFault && activeFault->strikes(sql)) {
        if (activeFault->kind_ == StatementFault::Kind::Refused)
            throw RuntimeError(err::StatementRefused, QStringLiteral("The statement was refused by the database: ") + sql);
        if (connection)
            connection->close();
    }
    if (!connection || !connection->isOpen())
        throw RuntimeError(err::ConnectionClosed, QStringLiteral("Operation is not allowed when the object is closed."));
    bool prepared = false;
    QSqlQuery& q = connection->statement(sql, prepared);
    // The password is looked up only to keep it out of an error's text.
    const auto failed = [&q, connection] {
        const RuntimeError e = driverError(q.lastError(), parseConnectionString(connection->connectionString()).password);
        q.finish();
        return e;
    };
    if (!prepared) {
        if (!q.prepare(sql)) {
            const RuntimeError e = failed();
            connection->forget(sql);
            throw e;
        }
        connection->keep(sql);
    }
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    if (!q.exec())
        throw failed();
    rowsAffected_ = q.isSelect() ? 0 : q.numRowsAffected();
    const QSqlRecord rec = q.record();
    names_.reserve(rec.count());
    for (int i = 0; i < rec.count(); ++i)
        names_.push_back(rec.fieldName(i));
    if (q.isSelect()) {
        while (q.next()) {
            QVector<QVariant> row;
            row.reserve(rec.count());
            for (int i = 0; i < rec.count(); ++i)
                row.push_back(q.value(i));
            rows_.push_back(std::move(row));
        }
        if (q.lastError().isValid())
            throw failed();
    }
    q.finish();
    row_ = 0;
    open_ = true;
}

void RecordSet::close()
{
    open_ = false;
    names_.clear();
    rows_.clear();
    row_ = 0;
    rowsAffected_ = 0;
}

void RecordSet::moveFirst()
{
    if (!open_)
        throw RuntimeError(err::ConnectionClosed, QStringLiteral("Operation is not allowed when the object is closed."));
    if (rows_.isEmpty())
        throw err::noCurrentRow();
    row_ = 0;
}

void RecordSet::moveNext()
{
    if (!open_)
        throw RuntimeError(err::ConnectionClosed, QStringLiteral("Operation is not allowed when the object is closed."));
    if (row_ >= rows_.size())
        throw err::noCurrentRow();
    ++row_;
}

int RecordSet::indexOf(const QString& name) const
{
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Field RecordSet::field(const QString& name) const
{
    const int i = indexOf(name);
    if (i < 0)
        throw RuntimeError(err::ItemNotFound,
                           QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal: ") + name);
    return field(i);
}

Field RecordSet::field(int index) const
{
    if (!open_)
        throw RuntimeError(err::ConnectionClosed, QStringLiteral("Operation is not allowed when the object is closed."));
    if (index < 0 || index >= names_.size())
        throw RuntimeError(err::ItemNotFound,
                           QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    if (row_ < 0 || row_ >= rows_.size())
        throw err::noCurrentRow();
    return Field(rows_[row_][index], names_[index]);
}

} // namespace platform
