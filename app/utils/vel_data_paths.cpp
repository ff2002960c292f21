/*
 * Decides where the editors' documents live, what they are called and how they are read. Folder
 * and ending both derive from the artifact kind, and the two folder coroutines create what is
 * missing on the way. sanitizeStem turns a free name into a stem to which fileName adds the
 * ending, while isSafeStem only tests one. readFile reports failures in its result, whereas the
 * folder functions throw.
 */
#include "utils/vel_data_paths.h"

#include "utils/app_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace {

// Counted in UTF-16 units and without the ending that fileName adds.
constexpr qsizetype maxStemLength = 80;

// The regular-expression class \s as ECMAScript defines it: ASCII white space, the Unicode
// space separators, line and paragraph separators and U+FEFF. Used for trimming as well, so
// that a trimmed stem never starts or ends with a character that step 4 would collapse.
bool isStemSpace(QChar c)
{
    const char16_t u = c.unicode();
    // Tab to carriage return and U+FEFF are not in Unicode's separator categories, so the switch
    // below would miss them.
    if ((u >= 0x09 && u <= 0x0D) || u == 0x20 || u == 0xA0 || u == 0xFEFF)
        return true;
    switch (c.category()) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

QString trimmedStem(const QString &s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isStemSpace(s.at(begin)))
        ++begin;
    while (end > begin && isStemSpace(s.at(end - 1)))
        --end;
    return s.mid(begin, end - begin);
}

bool isForbidden(QChar c)
{
    const char16_t u = c.unicode();
    if (u <= 0x1F)
        return true;
    switch (u) {
    case u'<': case u'>': case u':': case u'"': case u'/':
    case u'\\': case u'|': case u'?': case u'*':
        return true;
    default:
        return false;
    }
}

QString ensureDir(const QString &path)
{
    // mkpath also creates missing parents. It fails where a plain file occupies the path, and that
    // ends in the exception.
    if (!QFileInfo(path).isDir() && !QDir().mkpath(path))
        throw std::runtime_error("VelDataPaths: cannot create folder " + path.toStdString());
    return path;
}

} // namespace

// removeSaveLeftovers visits folders by these names too. Renaming one would leave documents
// already saved in the old folder out of reach.
QString velArtifactFolderName(VelArtifact kind)
{
    switch (kind) {
    case VelArtifact::network: return QStringLiteral("Netzwerk");
    case VelArtifact::er: return QStringLiteral("ER");
    case VelArtifact::rel: return QStringLiteral("Datenbankmodell");
    case VelArtifact::useCase: return QStringLiteral("UseCase");
    case VelArtifact::classDiagram: return QStringLiteral("Klassendiagramm");
    case VelArtifact::sequence: return QStringLiteral("Sequenzdiagramm");
    case VelArtifact::state: return QStringLiteral("Zustandsdiagramm");
    case VelArtifact::activity: return QStringLiteral("Aktivitaetsdiagramm");
    case VelArtifact::pap: return QStringLiteral("PAP");
    case VelArtifact::struktogramm: return QStringLiteral("Struktogramm");
    case VelArtifact::netzplan: return QStringLiteral("Netzplan");
    }
    return QString();
}

// The tag is the file ending, the suffix that sanitizeStem strips and part of the leftover
// pattern, so a change affects saving, naming and clean-up together.
QString velArtifactKindTag(VelArtifact kind)
{
    switch (kind) {
    case VelArtifact::network: return QStringLiteral("velNET");
    case VelArtifact::er: return QStringLiteral("velER");
    case VelArtifact::rel: return QStringLiteral("velREL");
    case VelArtifact::useCase: return QStringLiteral("velUSE");
    case VelArtifact::classDiagram: return QStringLiteral("velCLASS");
    case VelArtifact::sequence: return QStringLiteral("velSEQ");
    case VelArtifact::state: return QStringLiteral("velSTATE");
    case VelArtifact::activity: return QStringLiteral("velACT");
    case VelArtifact::pap: return QStringLiteral("velPAP");
    case VelArtifact::struktogramm: return QStringLiteral("velSTRUKT");
    case VelArtifact::netzplan: return QStringLiteral("velNETZPLAN");
    }
    return QString();
}

QCoro::Task<QString> VelDataPaths::veltaroDataRoot()
{
    // An empty path would otherwise put the data below the working directory. As this is a
    // coroutine, the exception surfaces where the task is awaited.
    const QString documents = AppFolders::documentsDir();
    if (documents.isEmpty())
        throw std::runtime_error("VelDataPaths: the documents folder is unknown");
    co_return ensureDir(QDir(documents).filePath(QStringLiteral("Veltaro/Data")));
}

QCoro::Task<QString> VelDataPaths::artifactDir(VelArtifact kind)
{
    const QString root = co_await veltaroDataRoot();
    co_return ensureDir(QDir(root).filePath(velArtifactFolderName(kind)));
}

QString VelDataPaths::fileName(const QString &stem, VelArtifact kind)
{
    return stem + QLatin1Char('.') + velArtifactKindTag(kind);
}

QString VelDataPaths::sanitizeStem(const QString &name, const QString &fallback)
{
    QString source = trimmedStem(name);
    if (source.isEmpty())
        source = fallback;

    // Replacement comes before collapsing, so a tab inside the name, being a control character,
    // becomes "_" and not a blank: "a", tab, "b" gives "a_b".
    QString replaced;
    replaced.reserve(source.size());
    for (const QChar c : source)
        replaced.append(isForbidden(c) ? QChar(u'_') : c);

    QString collapsed;
    collapsed.reserve(replaced.size());
    bool inSpace = false;
    for (const QChar c : replaced) {
        if (isStemSpace(c)) {
            if (!inSpace)
                collapsed.append(QChar(u' '));
            inSpace = true;
        } else {
            collapsed.append(c);
            inSpace = false;
        }
    }
    QString stem = trimmedStem(collapsed);

    // One pass in the fixed order: a tag cut late is never followed by an earlier tag's test.
    for (const VelArtifact kind : allVelArtifacts) {
        // A name typed with its ending, such as "Plan.velER", is cut to "Plan"; otherwise fileName
        // would produce "Plan.velER.velER". Letter case is ignored.
        const QString suffix = QLatin1Char('.') + velArtifactKindTag(kind);
        if (stem.endsWith(suffix, Qt::CaseInsensitive))
            stem = trimmedStem(stem.left(stem.size() - suffix.size()));
    }

    // Reached when the name was nothing but an ending. The fallback is returned as given, without
    // replacement or length limit, so it must already be a usable stem.
    if (stem.isEmpty())
        return fallback;
    if (stem.size() <= maxStemLength)
        return stem;
    // If the 80th unit is the first half of a surrogate pair, the cut moves to 79. The final trim
    // removes a blank that the cut has left at the end.
    qsizetype cut = maxStemLength;
    // Never split a surrogate pair: half a character cannot be written to a file name.
    if (stem.at(cut - 1).isHighSurrogate())
        --cut;
    return trimmedStem(stem.left(cut));
}

bool VelDataPaths::isSafeStem(const QString &stem)
{
    // Separators and the two dot names would make the joined path point to another folder.
    // Characters such as ":" or "*" are not tested here; replacing them is left to sanitizeStem.
    return !stem.isEmpty() && stem != u"." && stem != u".." && !stem.contains(u'/') && !stem.contains(u'\\')
        && !stem.contains(QChar(0));
}

// A caller must look at error and tooLarge before data, since an empty file also yields empty
// data.
VelDataPaths::FileRead VelDataPaths::readFile(const QString &path)
{
    FileRead read;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.error = file.errorString();
        return read;
    }
    // Read one byte past the cap: a file that grew after the size was taken is caught too.
    if (file.size() > kMaxFileBytes) {
        read.tooLarge = true;
        return read;
    }
    QByteArray data = file.read(kMaxFileBytes + 1);
    // Tested before the size, because a failed read can return fewer bytes and would pass for a
    // short file.
    if (file.error() != QFile::NoError) {
        read.error = file.errorString();
        return read;
    }
    if (data.size() > kMaxFileBytes) {
        read.tooLarge = true;
        return read;
    }
    read.data = std::move(data);
    return read;
}

// The limit is fixed wording in three languages and does not follow kMaxFileBytes.
LocalizedText VelDataPaths::tooLargeText()
{
    return {QStringLiteral("Die Datei ist größer als 4 MB."), QStringLiteral("the file is larger than 4 MB."),
            QStringLiteral("el archivo supera 4 MB.")};
}
