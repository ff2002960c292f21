// Commits large batches to the cloud database in the given folder until it is killed.
// Every batch sets all its documents to the same round number; after each commit the round
// goes to stdout.
//   cloud_batch_writer <folder> read   only opens the file, reads it and closes it again, as
//                                      a database shell would, and prints the document count

#include "plugins/cloud_store/local_backend.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <sqlite3.h>

using namespace veltaro::cloud;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    if (argc > 2 && qstrcmp(argv[2], "read") == 0) {
        const QString file = QDir(QString::fromLocal8Bit(argv[1])).filePath(local::LocalBackend::databaseFileName());
        sqlite3 *db = nullptr;
        sqlite3_stmt *count = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
            || sqlite3_prepare_v2(db, "SELECT count(*) FROM docs", -1, &count, nullptr) != SQLITE_OK
            || sqlite3_step(count) != SQLITE_ROW) {
            std::printf("error: %s\n", sqlite3_errmsg(db));
            return 1;
        }
        std::printf("%lld\n", static_cast<long long>(sqlite3_column_int64(count, 0)));
        sqlite3_finalize(count);
        return sqlite3_close(db) == SQLITE_OK ? 0 : 1;
    }
    local::LocalBackend backend;
    backend.open(QString::fromLocal8Bit(argv[1]));
    const QString padding(2000, QLatin1Char('p'));
    for (qint64 round = 1;; ++round) {
        std::vector<Write> writes;
        for (int i = 0; i < Batch::kMaxWrites; ++i)
            writes.push_back(Write{Write::Kind::Set, QStringLiteral("instructor_classes/c%1").arg(i, 3, 10, QLatin1Char('0')),
                                   Map{{"instructorUid", "writer"}, {"round", round}, {"padding", padding}}, {}});
        backend.engine().commit(writes, {}, nullptr);
        std::printf("%lld\n", static_cast<long long>(round));
        std::fflush(stdout);
    }
}
