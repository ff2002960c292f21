#pragma once

#include "l10n/localized_text.h"

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

#include <array>
#include <optional>

// The kinds of editor document saved to disk. The order is fixed: sanitizeStem strips
// kind tags in this order.
enum class VelArtifact {
    network,
    er,
    rel,
    useCase,
    classDiagram,
    sequence,
    state,
    activity,
    pap,
    struktogramm,
    netzplan,
};

inline constexpr std::array<VelArtifact, 11> allVelArtifacts{
    VelArtifact::network, VelArtifact::er, VelArtifact::rel, VelArtifact::useCase,
    VelArtifact::classDiagram, VelArtifact::sequence, VelArtifact::state, VelArtifact::activity,
    VelArtifact::pap, VelArtifact::struktogramm, VelArtifact::netzplan,
};

// The kind's sub-folder under the data root, e.g. "Klassendiagramm".
QString velArtifactFolderName(VelArtifact kind);
// The kind's tag, used as file extension and inside the saved document, e.g. "velCLASS".
QString velArtifactKindTag(VelArtifact kind);

// Where saved editor documents live: <documents>/Veltaro/Data/<kind folder>/<stem>.<kind tag>.
class VelDataPaths {
public:
    VelDataPaths() = delete;

    // The data root, created with its parents when missing. Throws std::runtime_error when
    // the documents folder is unknown or the folder cannot be created.
    static QCoro::Task<QString> veltaroDataRoot();
    // The kind's folder under the data root, created (root included) when missing; throws like
    // veltaroDataRoot.
    static QCoro::Task<QString> artifactDir(VelArtifact kind);

    // stem + "." + kind tag; the stem is taken as it is (clean it with sanitizeStem first).
    static QString fileName(const QString &stem, VelArtifact kind);
    // Turns a typed name into a safe file stem; `fallback` stands in when nothing usable remains.
    static QString sanitizeStem(const QString &name, const QString &fallback);
    // A stem that names a file directly in its folder: not empty, not "." or "..", no separator
    // and no NUL. Dots inside ("v1..2") are part of the name.
    static bool isSafeStem(const QString &stem);

    // Every editor's file above this size is refused unread.
    static constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;
    struct FileRead {
        std::optional<QByteArray> data;
        bool tooLarge = false;
        QString error;  // the system's reason when it could not be read
    };
    // Reads an editor's file whole, unless it is larger than kMaxFileBytes.
    static FileRead readFile(const QString &path);
    // "the file is larger than 4 MB", for the editors' load messages.
    static LocalizedText tooLargeText();
};
