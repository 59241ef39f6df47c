/*
 * Holds the shared game state and the program's single database connection. SetConnectionString
 * has to run before OpenDbConnection, which reads the string from Module1; ResetModule1 clears the
 * string and drops the connection.
 */
#include "shared/Module1.h"

#include "platform/Settings.h"

Module1State Module1;

namespace {
platform::Connection* connection = nullptr;

// Takes ownership of next and deletes the connection held before; passing null leaves none held.
void replaceConnection(platform::Connection* next)
{
    delete connection;
    connection = next;
}
} // namespace

platform::Connection* DbConnection()
{
    return connection;
}

void ResetModule1()
{
    Module1 = Module1State{};
    ReleaseDbConnection();
}

void SetConnectionString()
{
    const platform::ConnectionSettings s = platform::Settings::connection();
    platform::Connection::setOdbcDriver(s.odbcDriver);
    QString provider = s.provider;
    QString database = s.database;
    // The demo replaces only the provider and the database; server, port, login and password still
    // come from the settings.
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
    replaceConnection(new platform::Connection);
    connection->setClientSideCursors();
    connection->setConnectionString(Module1.ConnectionString);
    connection->open();
}

void CloseDbConnection()
{
    if (connection)
        connection->close();
    replaceConnection(nullptr);
}

void ReleaseDbConnection()
{
    replaceConnection(nullptr);
}
