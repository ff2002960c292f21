/*
 * Feeds Qt's messages into one process-wide list through a message handler. A single collector may
 * live at a time, since a second would store handler() as its own predecessor and recurse.
 */
#include "support/qml_test_support.h"

#include <QMutex>

namespace {
QMutex mutex;
QStringList collected;
QtMessageHandler previous = nullptr;

void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The lock ends with this block, so the previous handler runs without it.
    if (type != QtDebugMsg && type != QtInfoMsg && !message.startsWith(QLatin1String("QStandardPaths:"))) {
        QMutexLocker lock(&mutex);
        collected.append(message);
    }
    if (previous)
        previous(type, context, message);
}
} // namespace

WarningCollector::WarningCollector()
{
    previous = qInstallMessageHandler(handler);
}

WarningCollector::~WarningCollector()
{
    qInstallMessageHandler(previous);
}

QStringList WarningCollector::warnings() const
{
    QMutexLocker lock(&mutex);
    return collected;
}

void WarningCollector::clear()
{
    QMutexLocker lock(&mutex);
    collected.clear();
}

QString builtBinDir()
{
    return qEnvironmentVariable("VELTARO_BIN_DIR");
}
