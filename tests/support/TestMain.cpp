/*
 * Owns the per-run temporary folder that each test executable works in. PrepareEnvironment creates
 * it and points the XDG folders, the Qt platform and the locale at it. TestRoot and TempPath build
 * paths inside it, falling back to the system temp folder before it exists. FinishRun deletes it,
 * or keeps it after a failed run. The folder pointer lives in one static reached through root(),
 * so these calls must come in that order within one process.
 */
#include "TestMain.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace avola::test {

namespace {
// Returned by reference so FinishRun can reset the pointer to null after deleting the folder.
QTemporaryDir*& root()
{
    static QTemporaryDir* dir = nullptr;
    return dir;
}
}  // namespace

void PrepareEnvironment()
{
    // QTemporaryDir fills in the XXXXXX and removes the whole tree when deleted, unless
    // auto-remove was switched off.
    root() = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/avola-test-XXXXXX"));
    const QString base = root()->path();
    for (const char* sub : {"data", "config", "runtime", "home", "cache"}) QDir(base).mkpath(QLatin1String(sub));
    // The XDG base directory rules require the runtime folder to be reachable by its owner only.
    QFile::setPermissions(base + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_DATA_HOME", (base + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (base + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_CACHE_HOME", (base + QStringLiteral("/cache")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", (base + QStringLiteral("/runtime")).toUtf8());
    // A platform the caller already chose, such as xcb for watching a test, is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Tests compare numbers typed with a comma, as a Belgian centre types them.
    qputenv("LC_ALL", "C.UTF-8");
}

QString TestRoot() { return root() ? root()->path() : QDir::tempPath(); }

QString TempPath(const QString& name) { return QDir(TestRoot()).filePath(name); }

// Only a zero exit code lets the folder be removed; any other code keeps it and prints its path.
int FinishRun(int exitCode)
{
    if (QTemporaryDir* dir = root()) {
        if (exitCode != 0) {
            dir->setAutoRemove(false);
            std::fprintf(stderr, "the test's files are kept in %s\n", qPrintable(dir->path()));
        }
        delete dir;
        root() = nullptr;
    }
    return exitCode;
}

// True only when the engine asks for PostgreSQL (any letter case) and AVOLA_TEST_PG is empty.
// AVOLA_TEST_MAIN then returns SkippedRun before any folder or application exists.
bool ServerWantedButMissing()
{
    if (qEnvironmentVariable("AVOLA_TEST_ENGINE").compare(QLatin1String("postgresql"), Qt::CaseInsensitive) != 0 ||
        !qEnvironmentVariableIsEmpty("AVOLA_TEST_PG"))
        return false;
    std::fprintf(stderr, "skipped: AVOLA_TEST_ENGINE=postgresql, but AVOLA_TEST_PG names no test server\n");
    return true;
}

}  // namespace avola::test
