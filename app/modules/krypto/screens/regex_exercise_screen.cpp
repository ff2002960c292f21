/*
 * Turns a regex question into what the screen shows and grades the learner's pattern. generateAt
 * draws a question for a difficulty and puts its starter pattern into the editor inherited from
 * TextAnswerDifficultyModel; checkAnswer later tests the editor text against that same m_question
 * and words the outcome. The sample lists, the instruction and the expected line are worked out on
 * each read from m_question and the state of the base, so taskChanged is what makes a bound view
 * read them again.
 */
#include "regex_exercise_screen.h"

using ItOpsText::in;

RegexExerciseScreenModel::RegexExerciseScreenModel(QObject *parent)
    : TextAnswerDifficultyModel({QStringLiteral("regex"), ExerciseScoreKind::regex}, parent)
{
}

QString RegexExerciseScreenModel::display(const QString &sample)
{
    // replace() changes the string in place, so it runs on a copy of the sample. Each space
    // becomes one U+2423 sign, which keeps the length: "a b" turns into "a␣b". Tabs and other
    // white space stay as they are.
    return QString(sample).replace(u' ', QChar(0x2423));
}

QList<DifficultyTileText> RegexExerciseScreenModel::tileTexts() const
{
    // The position in this list has to agree with the difficulty numbers in instruction(): 0 fills
    // gaps, 1 corrects a pattern, 2 writes it whole. Reordering the tiles alone would show the
    // wrong instruction.
    return {{{QStringLiteral("Lücken in der Vorlage füllen"), QStringLiteral("Fill gaps in the template"),
              QStringLiteral("Rellenar huecos en la plantilla")},
             QStringLiteral("edit_note")},
            {{QStringLiteral("Fehlerhaften RegEx korrigieren"), QStringLiteral("Fix a faulty regex"),
              QStringLiteral("Corregir un regex defectuoso")},
             QStringLiteral("build")},
            {{QStringLiteral("Kompletten RegEx selbst schreiben"), QStringLiteral("Write the full regex yourself"),
              QStringLiteral("Escribir el regex completo")},
             QStringLiteral("code")}};
}

QString RegexExerciseScreenModel::instruction() const
{
    // With no difficulty chosen, value_or(0) leads to the default branch, so the easy text serves
    // both 0 and the state before a choice.
    switch (chosen().value_or(0)) {
    case 1:
        return in({QStringLiteral("Mittel: Der RegEx sieht schon aus wie eine Lösung – enthält aber Fehler (falsche Anzahl, "
                                  "fehlende Anker, zu enge Zeichenklassen …). Korrigiere ihn."),
                   QStringLiteral("Medium: The regex looks almost right but has errors (wrong counts, missing anchors, "
                                  "too-narrow character classes…). Fix it."),
                   QStringLiteral("Medio: El regex parece casi correcto pero tiene errores (conteos, anclas, clases de "
                                  "caracteres…). Corrígelo.")});
    case 2:
        return in({QStringLiteral("Schwer: Schreibe den kompletten RegEx selbst anhand der Aufgabe und der Beispiellisten."),
                   QStringLiteral("Hard: Write the full regex yourself from the task and sample lists."),
                   QStringLiteral("Difícil: Escribe el regex completo a partir de la tarea y las listas de ejemplos.")});
    default:
        return in({QStringLiteral("Leicht: Die Vorlage hat Lücken (z. B. leere Mengen). Ergänze den RegEx so, dass alle "
                                  "positiven Beispiele matchen und die negativen nicht."),
                   QStringLiteral("Easy: The template has gaps (e.g. empty quantifiers). Complete the regex so all positive "
                                  "samples match and negatives do not."),
                   QStringLiteral("Fácil: La plantilla tiene huecos (p. ej. cuantificadores vacíos). Complétala para que "
                                  "coincidan los ejemplos positivos y no los negativos.")});
    }
}

QStringList RegexExerciseScreenModel::positives() const
{
    QStringList out;
    for (const QString &s : m_question.positives)
        out.append(display(s));
    // hasTask() decides what is returned, so samples held in m_question stay hidden while there is
    // no task.
    return hasTask() ? out : QStringList();
}

QStringList RegexExerciseScreenModel::negatives() const
{
    QStringList out;
    for (const QString &s : m_question.negatives)
        out.append(display(s));
    return hasTask() ? out : QStringList();
}

QString RegexExerciseScreenModel::expectedLine() const
{
    // Needs a result that is wrong and a solution already revealed; a correct answer or an
    // unchecked one gives an empty line.
    if (!result() || result()->ok || !solutionShown())
        return {};
    return ItOpsText::expectedPrefix() + m_question.solution;
}

void RegexExerciseScreenModel::generateAt(SeededRandom &random, int difficulty)
{
    m_question = RegexExerciseGenerator::generate(random, RegexDifficulty(difficulty));
    // The starter belongs to the question just drawn, so the question is stored first. The signal
    // comes last, when question and editor text agree.
    answer()->setText(m_question.starter);
    Q_EMIT taskChanged();
}

ExerciseVerdict RegexExerciseScreenModel::checkAnswer() const
{
    // The editor text is checked as typed; the trimming in verdictOf affects the recorded answer,
    // not this check.
    const RegexCheckResult r = RegexExerciseGenerator::check(m_question, answer()->text());
    QString message;
    if (r.ok)
        message = in({QStringLiteral("Stimmt – weiter zur nächsten Aufgabe."), QStringLiteral("Correct – continue to the next task."),
                      QStringLiteral("Correcto – siguiente tarea.")});
    else if (r.reason == u"compile")
        message = in({QStringLiteral("Der Ausdruck lässt sich nicht kompilieren – Syntax prüfen."),
                      QStringLiteral("The expression does not compile – check the syntax."),
                      QStringLiteral("La expresión no compila – revisa la sintaxis.")});
    else if (r.reason == u"should_match")
        message = in({QStringLiteral("Sollte matchen, tut es nicht: "), QStringLiteral("Should match, but does not: "),
                      QStringLiteral("Debería coincidir, pero no: ")})
                  + display(r.sample);
    else if (r.reason == u"should_not")
        message = in({QStringLiteral("Sollte nicht matchen, tut es aber: "), QStringLiteral("Should not match, but does: "),
                      QStringLiteral("No debería coincidir, pero sí: ")})
                  + display(r.sample);
    else
        message = in({QStringLiteral("Noch nicht – prüfe Anker (^/$), Mengen und Zeichenklassen."),
                      QStringLiteral("Not yet – check anchors (^/$), quantifiers, and character classes."),
                      QStringLiteral("Aún no – revisa anclas (^/$), cuantificadores y clases.")});
    return verdictOf(r.ok, message);
}
