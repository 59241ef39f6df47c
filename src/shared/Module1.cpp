#include "shared/Module1.h"

#include "platform/Settings.h"

Module1State Module1;

void ResetModule1()
{
    Module1 = Module1State{};
}

void SetConnectionString()
{
    const platform::ConnectionSettings s = platform::Settings::connection();
    platform::Connection::setOdbcDriver(s.odbcDriver);
    QString provider = s.provider;
    QString database = s.database;
    if (s.useEmbeddedDemo()) {
        provider = QStringLiteral("sqlite");
        database = platform::Settings::demoDatabasePath();
    }
    Module1.ConnectionString = QStringLiteral("PROVIDER=") + provider + QLatin1Char(';')
        + QStringLiteral("Server=") + s.server + QLatin1Char(',') + QString::number(s.port) + QLatin1Char(';')
        + QStringLiteral("Database=") + database + QLatin1Char(';')
        + QStringLiteral("User Id=") + s.login + QLatin1Char(';')
        + QStringLiteral("Password=") + s.password + QLatin1Char(';');
}

void OpenDbConnection()
{
    Module1.DbConnection = std::make_unique<platform::Connection>();
    Module1.DbConnection->setClientSideCursors();
    Module1.DbConnection->setConnectionString(Module1.ConnectionString);
    Module1.DbConnection->open();
}

void CloseDbConnection()
{
    if (Module1.DbConnection)
        Module1.DbConnection->close();
    Module1.DbConnection.reset();
}

void ReleaseDbConnection()
{
    Module1.DbConnection.reset();
}
