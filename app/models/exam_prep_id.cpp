/*
 * Converts exam parts to and from their stored names and supplies the labels shown to the learner.
 * name() is the one source of the stored spelling, since tryParse() compares against its results
 * instead of keeping a second table. The longer texts come as German, English and Spanish triples,
 * from which chooseText takes one for the given language code.
 */
#include "models/exam_prep_id.h"

#include "l10n/app_localizations.h"

namespace ExamPrepIdX {

// Changing a returned text makes values stored under the old one unreadable, because tryParse()
// would no longer find them.
QString name(ExamPrepId id)
{
    switch (id) {
    case ExamPrepId::teil1: return QStringLiteral("teil1");
    case ExamPrepId::teil2Fisi: return QStringLiteral("teil2Fisi");
    case ExamPrepId::teil2Ae: return QStringLiteral("teil2Ae");
    case ExamPrepId::teil2Fidp: return QStringLiteral("teil2Fidp");
    }
    return {};
}

std::optional<ExamPrepId> tryParse(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    // The comparison heeds case and blanks, so "teil2Ae" parses but "Teil2AE" does not. A new part
    // has to be added to kAll as well, or its name would be written but not read back.
    for (ExamPrepId id : kAll) {
        if (name(id) == *text)
            return id;
    }
    return std::nullopt;
}

// The three occupations of part 2 share "AP2", so this label cannot identify a part.
QString shortLabel(ExamPrepId id)
{
    return id == ExamPrepId::teil1 ? QStringLiteral("AP1") : QStringLiteral("AP2");
}

QString fullLabel(ExamPrepId id, const QString &language)
{
    switch (id) {
    case ExamPrepId::teil1:
        // The braces fill a LocalizedText by position: German, English, Spanish. Swapping two
        // would compile and show the wrong language.
        return chooseText(language, {QStringLiteral("Teil 1 (AP1)"), QStringLiteral("Part 1 (AP1)"),
                                     QStringLiteral("Parte 1 (AP1)")});
    case ExamPrepId::teil2Fisi:
        return chooseText(language, {QStringLiteral("Teil 2 FiSi (AP2)"), QStringLiteral("Part 2 FiSi (AP2)"),
                                     QStringLiteral("Parte 2 FiSi (AP2)")});
    case ExamPrepId::teil2Ae:
        return chooseText(language, {QStringLiteral("Teil 2 AE (AP2)"), QStringLiteral("Part 2 AE (AP2)"),
                                     QStringLiteral("Parte 2 AE (AP2)")});
    case ExamPrepId::teil2Fidp:
        return chooseText(language, {QStringLiteral("Teil 2 FiDP (AP2)"), QStringLiteral("Part 2 FiDP (AP2)"),
                                     QStringLiteral("Parte 2 FiDP (AP2)")});
    }
    return {};
}

QString subtitle(ExamPrepId id, const QString &language)
{
    switch (id) {
    case ExamPrepId::teil1:
        return chooseText(language, {QStringLiteral("Zwischenprüfung / Teil 1"), QStringLiteral("Intermediate exam / Part 1"),
                                     QStringLiteral("Examen intermedio / Parte 1")});
    case ExamPrepId::teil2Fisi:
        return chooseText(language, {QString::fromUtf16(u"Abschlussprüfung Teil 2 \u2013 Systemintegration"),
                                     QString::fromUtf16(u"Final exam Part 2 \u2013 systems integration"),
                                     QString::fromUtf16(u"Examen final Parte 2 \u2013 integración de sistemas")});
    case ExamPrepId::teil2Ae:
        return chooseText(language, {QString::fromUtf16(u"Abschlussprüfung Teil 2 \u2013 Anwendungsentwicklung"),
                                     QString::fromUtf16(u"Final exam Part 2 \u2013 application development"),
                                     QString::fromUtf16(u"Examen final Parte 2 \u2013 desarrollo de aplicaciones")});
    case ExamPrepId::teil2Fidp:
        return chooseText(language, {QString::fromUtf16(u"Abschlussprüfung Teil 2 \u2013 Daten- und Prozessanalyse"),
                                     QString::fromUtf16(u"Final exam Part 2 \u2013 data and process analysis"),
                                     QString::fromUtf16(u"Examen final Parte 2 \u2013 análisis de datos y procesos")});
    }
    return {};
}

} // namespace ExamPrepIdX
