// Every test executable runs headless with a data and configuration folder of its own, so
// tests never touch the real settings, database or printed files, and can run in parallel.
#pragma once

#include <QApplication>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>

namespace avola::test {

// Points the XDG folders at a fresh temporary folder; call before the application exists.
void PrepareEnvironment();
// The temporary folder of this test run.
QString TestRoot();
// A new path inside the test folder.
QString TempPath(const QString& name);
// The source tree (for resources the tests read, such as the code itself).
inline QString SourceDir() { return QStringLiteral(AVOLA_SOURCE_DIR); }

// The exit code CTest reads as "skipped": a run meant for the test server when there is none.
constexpr int SkippedRun = 77;
bool ServerWantedButMissing();
// Removes the run's temporary folder after a passing run; a failing run keeps it, and says where,
// for a look at what the test left behind. Returns the run's exit code.
int FinishRun(int exitCode);

}  // namespace avola::test

#define AVOLA_TEST_MAIN(TestClass)                                                 \
    int main(int argc, char* argv[])                                               \
    {                                                                              \
        if (avola::test::ServerWantedButMissing()) return avola::test::SkippedRun; \
        avola::test::PrepareEnvironment();                                         \
        QApplication app(argc, argv);                                              \
        QApplication::setApplicationName(QStringLiteral("Avola"));                 \
        TestClass tc;                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                 \
        return avola::test::FinishRun(QTest::qExec(&tc, argc, argv));              \
    }
