// make-demo-db: writes the demo league into a new SQLite file or into an
// empty database on a server.
//
//   make-demo-db FILE
//   make-demo-db --connection "PROVIDER=odbc;Server=HOST,PORT;Database=DB;User Id=LOGIN;"
//                --password-file FILE [--odbc-driver NAME]
//   make-demo-db --print-schema sqlite|postgresql|sqlserver

#include "DemoLeague.h"
#include "ServerTarget.h"
#include "platform/Conversions.h"
#include "platform/Errors.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace {

// Serves both as the exit code for a wrong command line and as the error number that main() maps
// back to that code.
constexpr int UsageError = 2;

void print(FILE* to, const QString& text) { std::fputs(qPrintable(text + QLatin1Char('\n')), to); }

// Returns the exit code so that run() can print the help and leave in one statement.
int usage()
{
    print(stderr, QStringLiteral(
                      "usage: make-demo-db FILE\n"
                      "       make-demo-db --connection \"PROVIDER=odbc;Server=HOST,PORT;Database=DB;User Id=LOGIN;\"\n"
                      "                    --password-file FILE [--odbc-driver NAME]\n"
                      "       make-demo-db --print-schema sqlite|postgresql|sqlserver\n"
                      "The server's database must be empty; the password file must be readable by its owner only."));
    return UsageError;
}

// Every check on the password comes before the connection is opened, so a bad file or a password
// in the connection text stops the run with the database untouched. The tables are created before
// the league is filled in, since the rows need them.
void loadIntoServer(const QString& connection, const QString& passwordFile, const QString& driver)
{
    if (demo::HasPassword(connection))
        throw platform::RuntimeError(UsageError, QStringLiteral("Keep the password off the command line: put it in a file "
                                                                "and pass --password-file."));
    if (!driver.isEmpty())
        platform::Connection::setOdbcDriver(driver);
    platform::Connection c;
    c.setConnectionString(demo::WithPassword(connection, demo::ReadPasswordFile(passwordFile)));
    c.open();
    demo::CreateSchema(c);
    demo::FillDemoLeague(c);
    c.close();
}

// Tries the three command forms in turn and returns the exit code; failures in the work itself
// arrive in main() as exceptions.
int run(const QStringList& args)
{
    if (args.size() == 2 && args[0] == QLatin1String("--print-schema")) {
        for (const QString& sql : demo::SchemaStatements(demo::DialectFromName(args[1])))
            print(stdout, sql + QLatin1Char(';'));
        return 0;
    }
    // A lone argument starting with "--" isn't taken as a file name; it falls through to the usage
    // text below.
    if (args.size() == 1 && !args[0].startsWith(QLatin1String("--"))) {
        demo::MakeDemoDatabaseFile(args[0]);
        return 0;
    }
    QString connection, passwordFile, driver;
    // Reads option and value in pairs, in any order; a repeated option keeps its last value. With
    // three arguments the loop handles one pair and stops, and the odd count is caught after it.
    for (int i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--connection"))
            connection = args[i + 1];
        else if (args[i] == QLatin1String("--password-file"))
            passwordFile = args[i + 1];
        else if (args[i] == QLatin1String("--odbc-driver"))
            driver = args[i + 1];
        else
            return usage();
    }
    if (args.size() % 2 != 0 || connection.isEmpty() || passwordFile.isEmpty())
        return usage();
    loadIntoServer(connection, passwordFile, driver);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    // The first argument is the program's own name, which run() doesn't expect.
    args.removeFirst();
    try {
        return run(args);
    } catch (const platform::RuntimeError& e) {
        print(stderr, QStringLiteral("make-demo-db: error ") + platform::numberText(e.number()) + QStringLiteral(": ")
                          + e.description());
        // A password in the connection text exits with 2, like a wrong command line; other runtime
        // errors, such as an unknown database kind (number 5), exit with 1.
        return e.number() == UsageError ? UsageError : 1;
    }
}
