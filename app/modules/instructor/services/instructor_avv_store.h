#pragma once

#include <QCoro/QCoroTask>

#include <QString>

#include <functional>
#include <optional>

// The data-processing agreement an instructor concludes before creating classes and exams.
// The signer's data stays in the acceptance document, which only the signer reads; the user
// document, which other users read, holds only the version, the times and the document's id.
class InstructorAvvStore {
public:
    static constexpr const char *kVersion = "1.2";
    static constexpr const char *kVersionDate = "2026-09-23";
    static constexpr const char *kPdfAssetPath = "assets/legal/AVV_1.2.pdf";
    static constexpr const char *kPdfFileName = "AVV_Quorelle_IT_Tavorin_1.2.pdf";
    static constexpr const char *kAcceptances = "instructor_avv_acceptances";
    static constexpr const char *kAcceptedPreference = "instructor_avv_accepted_v1_2";

    struct Signer {
        QString organization, street, zip, city, fullName, role, email;
    };

    // Whether the signed-in user accepted the current version; signed out: false. Always asks
    // the cloud and writes the answer into the preference.
    static QCoro::Task<bool> hasAcceptedCurrentAvv();
    // Records an acceptance of the current version (texts trimmed). Throws "login required".
    static QCoro::Task<void> acceptAvv(Signer signer);
    // Saves the agreement into the documents folder and, when there is one, the Downloads
    // folder, reveals the saved file and returns its path. Throws when the asset cannot be read
    // or the documents copy cannot be written.
    static QCoro::Task<QString> downloadPdf();
    static std::optional<QString> downloadsDirectory();

    // The platform name stored with an acceptance.
    static QString platformName();
    // Tests see the folder instead of a file manager opening.
    static void setRevealForTests(std::function<void(const QString &)> reveal);
};
