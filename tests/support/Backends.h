#pragma once

#include "platform/Database.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The database-facing tests run against every backend: the embedded SQLite
// file, and a real PostgreSQL server reached over ODBC like the league's
// server, when the environment names one (scripts/with-postgres.sh does):
//
//   KARVELLON_TEST_PG_CONNECTION     "PROVIDER=odbc;Server=HOST,PORT;Database=DB;User Id=LOGIN;"
//                                    DB holds the demo league that make-demo-db loaded
//   KARVELLON_TEST_PG_PASSWORD_FILE  the login's password, a file only its owner may read
//   KARVELLON_TEST_PG_ODBC_DRIVER    the ODBC driver's name (default "PostgreSQL Unicode")
//
// A test suite derives from BackendTest and is instantiated with
//   INSTANTIATE_TEST_SUITE_P(Backends, MySuite, ::testing::ValuesIn(testing_support::AllBackends()),
//                            testing_support::BackendName);
// Its PostgreSQL instances end in "/PostgreSQL"; karv_add_backend_test
// registers them in CTest with the label "postgres".
namespace testing_support {

enum class Backend { SQLite, PostgreSQL };

std::vector<Backend> AllBackends();
std::string BackendName(const ::testing::TestParamInfo<Backend>& info);

// Whether the backend can be used here; when not, why.
bool BackendAvailable(Backend backend, QString* why = nullptr);

// A fresh demo league of its own on a backend, removed with the object: a
// copy of a newly generated SQLite file, or a new database on the test
// server copied from the demo database.
class DemoLeagueDb {
public:
    explicit DemoLeagueDb(Backend backend);
    ~DemoLeagueDb();
    DemoLeagueDb(const DemoLeagueDb&) = delete;
    DemoLeagueDb& operator=(const DemoLeagueDb&) = delete;

    Backend backend() const { return backend_; }

    // The connection string the program would build for this database
    // (with the password), and the ODBC driver it needs.
    QString connectionString() const { return connectionString_; }
    QString odbcDriver() const { return odbcDriver_; }

    // Sets the ODBC driver and opens the connection on this database.
    void open(platform::Connection& connection) const;

    // Runs statements on the database (fixture changes).
    void run(const QStringList& statements) const;
    // The rows of a select, each as "column=value|..." (testing_support::Rows).
    QStringList rows(const QString& select) const;

    // Points a settings file (the program's INI) at this database, so the
    // program's own SetConnectionString reaches it.
    void writeSettings(const QString& iniPath) const;

    // An ascending ORDER BY puts NULLs first here, as on SQL Server.
    bool nullsSortFirst() const { return backend_ == Backend::SQLite; }

private:
    Backend backend_;
    QString connectionString_;
    QString odbcDriver_;
    QString name_;  // the SQLite file, or the server's database
};

// A test of the database on the backend of its parameter. Skips where the
// backend is not available.
class BackendTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override;
    static void TearDownTestSuite();

    // The suite's demo league on this backend, made on first use; tests that
    // change it should take a fresh one instead.
    DemoLeagueDb& league();
    std::unique_ptr<DemoLeagueDb> freshLeague() const { return std::make_unique<DemoLeagueDb>(GetParam()); }

private:
    static std::map<Backend, std::unique_ptr<DemoLeagueDb>>& shared();
};

} // namespace testing_support
