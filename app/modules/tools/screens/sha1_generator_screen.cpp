/*
 * Keeps the state behind a page that shows the SHA-1 of typed text or of a chosen file. Typed text
 * reaches hashText() through a single-shot timer, while a file goes through the coroutine
 * hashFile(), which waits for the digest and then checks that its result is still wanted. Both
 * paths end in the same hash and error fields and announce them with one shared signal. Switching
 * the source raises a generation counter, which is how a file run still in progress learns that it
 * is out of date.
 */
#include "sha1_generator_screen.h"

#include "l10n/localized_text.h"
#include "providers/app_l10n.h"
#include "services/sha1_hash.h"
#include "utils/run_detached.h"
#include "widgets/screen_support.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>

Sha1GeneratorScreenModel::Sha1GeneratorScreenModel(QObject *parent) : QObject(parent)
{
    // A long text hashed on every key would hold up each keystroke.
    m_textPause.setSingleShot(true);
    m_textPause.setInterval(kTextPauseMs);
    connect(&m_textPause, &QTimer::timeout, this, &Sha1GeneratorScreenModel::hashText);
}

void Sha1GeneratorScreenModel::setText(const QString &text)
{
    // The text is kept even in file mode, so setSource() can hash it when the user returns to
    // text.
    m_text = text;
    if (m_source != QLatin1String("text"))
        return;
    // Emptying the field skips the pause, so the old digest disappears at once.
    if (text.isEmpty()) {
        m_textPause.stop();
        hashText();
    } else {
        m_textPause.start();
    }
}

void Sha1GeneratorScreenModel::hashText()
{
    if (m_source != QLatin1String("text"))
        return;
    m_error.clear();
    m_hash = m_text.isEmpty() ? QString() : Sha1Hash::ofText(m_text);
    Q_EMIT changed();
}

void Sha1GeneratorScreenModel::setSource(const QString &source)
{
    if (source == m_source)
        return;
    m_source = source;
    ++m_generation;
    m_error.clear();
    m_busy = false;
    // A pending text hash must not fire after the switch; the text branch below hashes at once
    // instead.
    m_textPause.stop();
    if (source == QLatin1String("text")) {
        m_fileName.clear();
        m_fileSize.clear();
        m_hash = m_text.isEmpty() ? QString() : Sha1Hash::ofText(m_text);
    } else {
        m_hash.clear();
    }
    Q_EMIT changed();
}

void Sha1GeneratorScreenModel::beginChoose()
{
    m_busy = true;
    m_error.clear();
    Q_EMIT changed();
}

void Sha1GeneratorScreenModel::cancelChoose()
{
    m_busy = false;
    Q_EMIT changed();
}

void Sha1GeneratorScreenModel::chooseFile(const QUrl &file)
{
    runDetached(hashFile(file));
}

QCoro::Task<void> Sha1GeneratorScreenModel::hashFile(QUrl file)
{
    // The page can be destroyed during the wait, so this guard has to be tested before any member
    // is touched.
    QPointer<Sha1GeneratorScreenModel> self(this);
    const int generation = m_generation;
    const QString path = file.isLocalFile() ? file.toLocalFile() : file.toString();
    m_busy = true;
    m_error.clear();
    Q_EMIT changed();
    // An empty path ends the run quietly: busy is taken back and no error is set.
    if (path.isEmpty()) {
        m_busy = false;
        Q_EMIT changed();
        co_return;
    }
    QString hash;
    QString failure;
    const qint64 size = QFileInfo(path).size();
    try {
        hash = co_await Sha1Hash::ofFile(path);
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    // The page closed, or the learner switched the source while the file was read.
    if (!self || generation != m_generation || m_source != QLatin1String("file"))
        co_return;
    m_busy = false;
    if (!failure.isEmpty()) {
        m_error = LocalizedText{"Fehler beim Lesen der Datei: ", "Error reading the file: ", "Error al leer el archivo: "}
                      .in(AppL10n::instance()->language())
            + failure;
        m_hash.clear();
    } else {
        m_fileName = QFileInfo(path).fileName();
        m_fileSize = Sha1Hash::sizeText(size);
        m_hash = hash;
        m_error.clear();
    }
    Q_EMIT changed();
}

void Sha1GeneratorScreenModel::copy()
{
    // Never the digest of the text before the last keystroke.
    if (m_textPause.isActive()) {
        m_textPause.stop();
        hashText();
    }
    if (m_hash.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(m_hash);
    ScreenSupport::toast(LocalizedText{"Kopiert", "Copied", "Copiado"});
}
