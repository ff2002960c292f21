// Commits large batches to the cloud database in the given folder until it is killed.
// Every batch sets all its documents to the same round number; after each commit the round
// goes to stdout.

#include "plugins/cloud_store/local_backend.h"

#include <QCoreApplication>

#include <cstdio>

using namespace veltaro::cloud;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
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
