/*
 * Presents one markup task in either JSON or XML, at one of three difficulties. The format chooses
 * the exercise identity, the wording and the kind of document drawn, while the difficulty chosen
 * on a tile decides the instruction and how the question is generated. Drawing a task stores the
 * question and places its starter text in the answer field, which the learner then edits and which
 * is checked as a whole. The format has to be set before a task is drawn, because the draw reads
 * it.
 */
#include "markup_exercise_screen.h"

#include "providers/app_l10n.h"
#include <nlohmann/json.hpp>

using ItOpsText::in;

// Starts with the JSON identity to match the default of m_format, so that both agree even if
// setFormat() is never called.
MarkupExerciseScreenModel::MarkupExerciseScreenModel(QObject *parent)
    : TextAnswerDifficultyModel({QStringLiteral("markupJson"), ExerciseScoreKind::markupXmlJson}, parent)
{
}

void MarkupExerciseScreenModel::setFormat(const QString &format)
{
    // Only the exact text "xml" selects XML; anything else, including an empty string or "XML",
    // falls back to JSON.
    m_format = format == u"xml" ? MarkupFormat::xml : MarkupFormat::json;
    // The identity must change together with m_format. The two formats differ in their key but
    // share one score kind.
    setIdentity({m_format == MarkupFormat::xml ? QStringLiteral("markupXml") : QStringLiteral("markupJson"),
                 ExerciseScoreKind::markupXmlJson});
    // Format name, instruction and the other format-dependent properties all notify through this
    // one signal.
    Q_EMIT taskChanged();
}

QList<DifficultyTileText> MarkupExerciseScreenModel::tileTexts() const
{
    // The order carries meaning: position 0 is easy, 1 medium and 2 hard, the same numbers that
    // instruction() tests. Moving a tile would pair its text with another difficulty's
    // instruction.
    return {{{QStringLiteral("Werte in die Vorlage eintragen"), QStringLiteral("Fill values into the template"),
              QStringLiteral("Rellenar valores en la plantilla")},
             QStringLiteral("edit_note")},
            {{QStringLiteral("Tippfehler und fehlende Eigenschaften korrigieren"), QStringLiteral("Fix typos and missing properties"),
              QStringLiteral("Corregir tipografías y propiedades faltantes")},
             QStringLiteral("build")},
            {{QStringLiteral("Komplette Struktur selbst schreiben"), QStringLiteral("Write the full structure yourself"),
              QStringLiteral("Escribir la estructura completa")},
             QStringLiteral("code")}};
}

QString MarkupExerciseScreenModel::instruction() const
{
    // Before a difficulty is chosen this falls back to 0, so the easy text is returned rather than
    // an empty one.
    const int d = chosen().value_or(0);
    const bool xml = m_format == MarkupFormat::xml;
    if (d == 2)
        return xml ? in({QStringLiteral("Schwer: Schreibe das komplette XML-Dokument selbst (inkl. Deklaration) anhand der "
                                        "Struktur und der Tabelle."),
                         QStringLiteral("Hard: Write the complete XML document yourself (including the declaration) from the "
                                        "structure and table."),
                         QStringLiteral("Difícil: Escribe el documento XML completo tú mismo (incluida la declaración) a partir "
                                        "de la estructura y la tabla.")})
                   : in({QStringLiteral("Schwer: Schreibe das komplette JSON-Dokument selbst anhand der Struktur und der Tabelle."),
                         QStringLiteral("Hard: Write the complete JSON document yourself from the structure and table."),
                         QStringLiteral("Difícil: Escribe el documento JSON completo tú mismo a partir de la estructura y la "
                                        "tabla.")});
    if (d == 1)
        return xml ? in({QStringLiteral("Mittel: Die Vorlage ist fast fertig – aber es fehlen Eigenschaften oder sie sind falsch "
                                        "geschrieben. Korrigiere die Namen und ergänze fehlende bzw. leere Werte aus der Tabelle."),
                         QStringLiteral("Medium: The template is almost done – but properties are missing or misspelled. Fix "
                                        "the names and fill missing/empty values from the table."),
                         QStringLiteral("Medio: La plantilla casi está lista – faltan propiedades o están mal escritas. Corrige "
                                        "los nombres y completa valores vacíos/faltantes de la tabla.")})
                   : in({QStringLiteral("Mittel: Die Vorlage ist fast fertig – aber Schlüssel fehlen oder sind falsch "
                                        "geschrieben. Korrigiere die Schlüssel und ergänze fehlende bzw. leere Werte aus der "
                                        "Tabelle."),
                         QStringLiteral("Medium: The template is almost done – but keys are missing or misspelled. Fix the keys "
                                        "and fill missing/empty values from the table."),
                         QStringLiteral("Medio: La plantilla casi está lista – faltan claves o están mal escritas. Corrige las "
                                        "claves y completa valores vacíos/faltantes de la tabla.")});
    // Reached for 0 and for any value other than 1 or 2.
    return xml ? in({QStringLiteral("Leicht: Die XML-Struktur steht schon da. Trage nur die Werte aus der Tabelle ein (Attribute "
                                    "und Elemente)."),
                     QStringLiteral("Easy: The XML structure is ready. Enter only the values from the table (attributes and "
                                    "elements)."),
                     QStringLiteral("Fácil: La estructura XML ya está. Solo introduce los valores de la tabla (atributos y "
                                    "elementos).")})
               : in({QStringLiteral("Leicht: Die JSON-Struktur steht schon da. Trage nur die Werte aus der Tabelle in die leeren "
                                    "Zeichenketten ein."),
                     QStringLiteral("Easy: The JSON structure is ready. Enter only the values from the table into the empty "
                                    "strings."),
                     QStringLiteral("Fácil: La estructura JSON ya está. Solo introduce los valores de la tabla en las cadenas "
                                    "vacías.")});
}

QVariantList MarkupExerciseScreenModel::rows() const
{
    QVariantList out;
    // Without a task the list stays empty, so rows of a question that is not in play are not
    // shown.
    if (hasTask()) {
        // Each row is appended as one nested list, not flattened: two rows of three texts give two
        // entries, not six.
        for (const QStringList &row : m_question.rows)
            out.append(row);
    }
    return out;
}

void MarkupExerciseScreenModel::generateAt(SeededRandom &random, int difficulty)
{
    // The number is cast straight to the enum without a range check, so the caller must pass a
    // valid difficulty and the enum's values must keep to the tile order.
    m_question = MarkupExerciseGenerator::generate(random, MarkupDifficulty(difficulty), m_format);
    // Overwrites whatever the field held with the new question's starter. Both the question and
    // the field are in place before the signal, so a view that reacts to it sees them matching.
    answer()->setText(m_question.starter);
    Q_EMIT taskChanged();
}

ExerciseVerdict MarkupExerciseScreenModel::checkAnswer() const
{
    // The text goes to the checker untrimmed, exactly as typed; how much whitespace matters is
    // left to the checker.
    const bool ok = MarkupExerciseGenerator::check(m_question, answer()->text()).ok;
    if (ok)
        return verdictOf(true, in({QStringLiteral("Stimmt – weiter zur nächsten Aufgabe."),
                                   QStringLiteral("Correct – continue to the next task."),
                                   QStringLiteral("Correcto – siguiente tarea.")}));
    // The hint names what to look at in the given format: element names and attributes for XML,
    // keys and values for JSON. It depends on the format alone, not on which mistake was found.
    return verdictOf(false, m_format == MarkupFormat::xml
                                ? in({QStringLiteral("Noch nicht – prüfe Elementnamen, Attribute und Verschachtelung."),
                                      QStringLiteral("Not yet – check element names, attributes, and nesting."),
                                      QStringLiteral("Aún no – revisa nombres, atributos y anidación.")})
                                : in({QStringLiteral("Noch nicht – prüfe Schlüssel, Werte und Verschachtelung."),
                                      QStringLiteral("Not yet – check keys, values, and nesting."),
                                      QStringLiteral("Aún no – revisa claves, valores y anidación.")}));
}
