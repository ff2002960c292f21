/*
 * Turns a generated image size question into page texts and judges the number typed for it. The
 * question sits in m_question; its texts, rows and unit are built from it on each read in the
 * active language, so there is no second copy to keep in step. The typed text lives in one
 * TextController that checking, saving and typedNumbers read and that restoring, a new question
 * and a locked solution write. taskChanged is the signal that makes the page read the computed
 * properties again, so a change to what they depend on has to be followed by it.
 */
#include "image_size_exercise_screen.h"

#include "providers/app_l10n.h"

#include <cmath>
#include <nlohmann/json.hpp>

// Its fields take typed numbers.
static const TypedNumberScreen numberScreenImageSizeExerciseScreen("ImageSizeExerciseScreen");

namespace {

using ItOpsText::in;

} // namespace

// The controller is created with this model as its parent, so Qt deletes it with the model. The
// pointer stays the same for the model's whole life, which the CONSTANT answer property relies on.
ImageSizeExerciseScreenModel::ImageSizeExerciseScreenModel(QObject *parent)
    : ItOpsDifficultyModel({QStringLiteral("imageSize"), ExerciseScoreKind::imageSize}, true, parent),
      m_answer(new TextController(this))
{
    // The page's bindings listen to taskChanged, not to the base class's difficultyChanged, so the
    // one is passed on as the other.
    connect(this, &ItOpsDifficultyModel::difficultyChanged, this, &ImageSizeExerciseScreenModel::taskChanged);
}

QString ImageSizeExerciseScreenModel::formatDim(double value, const QString &language)
{
    // The test is for "not English": a language code other than "en" takes the same branch as
    // German and Spanish.
    return ImageSizeCalc::formatDim(language != u"en", value);
}

QList<DifficultyTileText> ImageSizeExerciseScreenModel::tileTexts() const
{
    // Each text lists German, English and Spanish in that order, followed by the tile's icon name.
    return {{{QStringLiteral("Kleine Maße, niedrige DPI – Antwort meist in KiB"),
              QStringLiteral("Small dimensions, low DPI – answer mostly in KiB"),
              QStringLiteral("Medidas pequeñas, DPI baja – respuesta sobre todo en KiB")},
             QStringLiteral("photo_size_select_small")},
            {{QStringLiteral("Typische Prüfungsgrößen in KiB/MiB"), QStringLiteral("Typical exam sizes in KiB/MiB"),
              QStringLiteral("Tamaños típicos de examen en KiB/MiB")},
             QStringLiteral("photo_size_select_actual")},
            {{QStringLiteral("Große Druckmaße, hohe DPI – große MiB oder GiB"),
              QStringLiteral("Large print sizes, high DPI – large MiB or GiB"),
              QStringLiteral("Grandes medidas de impresión, DPI alta – MiB o GiB grandes")},
             QStringLiteral("photo_size_select_large")}};
}

QString ImageSizeExerciseScreenModel::questionText() const
{
    // Until a task exists m_question holds no generated values, so an empty text is returned
    // instead of a sentence built from them.
    if (!hasTask())
        return {};
    const QString l = ItOpsText::language();
    const ImageSizeQuestion &q = m_question;
    const QString length = formatDim(q.lengthCm, l), width = formatDim(q.widthCm, l);
    const QString depth = QString::number(q.bitDepth), dpi = formatDim(q.dpi, l), unit = q.unit();
    // One arg call with all five values fills the markers in a single pass, so the sentences may
    // place %1 to %5 in a different order per language as long as each number keeps its meaning.
    return in({QStringLiteral("Ein Bild ist %1 cm × %2 cm groß. Es hat eine Farbtiefe von %3 Bit und eine Auflösung von %4 "
                              "DPI. Wie groß ist das Bild in voll aufgerundeten %5?")
                   .arg(length, width, depth, dpi, unit),
               QStringLiteral("An image is %1 cm × %2 cm. It has a color depth of %3 bit and a resolution of %4 DPI. What is "
                              "the fully rounded-up size in %5?")
                   .arg(length, width, depth, dpi, unit),
               QStringLiteral("Una imagen mide %1 cm × %2 cm. Tiene una profundidad de color de %3 bits y una resolución de "
                              "%4 DPI. ¿Cuál es el tamaño, redondeado hacia arriba, en %5?")
                   .arg(length, width, depth, dpi, unit)});
}

QVariantList ImageSizeExerciseScreenModel::givenRows() const
{
    if (!hasTask())
        return {};
    using ItOpsText::givenRow;
    // The sizes go through formatDim as in questionText, so the table and the sentence write a
    // number the same way.
    const QString l = ItOpsText::language();
    return {givenRow(in({QStringLiteral("Länge (cm)"), QStringLiteral("Length (cm)"), QStringLiteral("Largo (cm)")}),
                     formatDim(m_question.lengthCm, l) + QStringLiteral(" cm")),
            givenRow(in({QStringLiteral("Breite (cm)"), QStringLiteral("Width (cm)"), QStringLiteral("Ancho (cm)")}),
                     formatDim(m_question.widthCm, l) + QStringLiteral(" cm")),
            givenRow(QStringLiteral("DPI"), formatDim(m_question.dpi, l)),
            givenRow(in({QStringLiteral("Farbtiefe"), QStringLiteral("Color depth"), QStringLiteral("Profundidad de color")}),
                     QString::number(m_question.bitDepth)
                         + in({QStringLiteral(" Bit"), QStringLiteral(" bit"), QStringLiteral(" bits")}))};
}

QString ImageSizeExerciseScreenModel::answerLabel() const
{
    return in({QStringLiteral("Dateigröße in "), QStringLiteral("File size in "), QStringLiteral("Tamaño de archivo en ")}) + unit()
           + in({QStringLiteral(" (aufgerundet)"), QStringLiteral(" (rounded up)"), QStringLiteral(" (redondeado)")});
}

QString ImageSizeExerciseScreenModel::answerHint() const
{
    return in({QStringLiteral("z.\u202FB. 7 "), QStringLiteral("e.g. 7 "), QStringLiteral("p. ej. 7 ")}) + unit();
}

QString ImageSizeExerciseScreenModel::expectedLine() const
{
    // result() has to be tested before result()->ok, since there is no verdict to read before the
    // first check. A correct answer needs no expected line, even with the solution shown.
    if (!solutionShown() || !result() || result()->ok)
        return {};
    return ItOpsText::expectedPrefix() + QString::number(m_question.answer) + u' ' + m_question.unit();
}

void ImageSizeExerciseScreenModel::generateAt(SeededRandom &random, int difficulty)
{
    // difficulty must be the number of an ImageSizeDifficulty value, as the cast does not check
    // it. The question is replaced and the field emptied before the signal goes out, so a binding
    // that reads at once finds both new.
    m_question = ImageSizeExerciseGenerator::generate(random, ImageSizeDifficulty(difficulty));
    m_answer->clear();
    Q_EMIT taskChanged();
}

ExerciseVerdict ImageSizeExerciseScreenModel::checkAnswer() const
{
    // The same trimmed text is judged and stored as given, so " 7 " is checked and recorded as
    // "7". With one field the score is either 1 of 1 or 0 of 1.
    const QString answer = m_answer->text().trimmed();
    const ImageSizeCheckResult r = ImageSizeExerciseGenerator::check(m_question, answer);
    ExerciseVerdict v = ItOpsText::verdict(*this, r.correct, {QStringLiteral("Noch nicht – prüfe die aufgerundete Dateigröße."),
                                                       QStringLiteral("Not yet – check the rounded-up file size."),
                                                       QStringLiteral("Aún no – revisa el tamaño redondeado.")});
    v.given = answer;
    v.correctParts = r.correct ? 1 : 0;
    v.totalParts = 1;
    return v;
}

nlohmann::ordered_json ImageSizeExerciseScreenModel::answerState() const
{
    // The key "answer" is the first one restoreAnswer looks for. toStdString yields UTF-8, the
    // encoding the JSON library expects.
    return {{"answer", m_answer->text().trimmed().toStdString()}};
}

void ImageSizeExerciseScreenModel::restoreAnswer(const QVariantMap &state)
{
    // The first key present wins, even when its value is null: {"answer": null, "value": 7} gives
    // an empty field, while {"value": 7} alone gives "7". A missing key yields an invalid QVariant
    // and the search goes on.
    for (const char *key : {"answer", "value", "given"}) {
        const QVariant stored = state.value(QString::fromLatin1(key));
        if (stored.isValid()) {
            m_answer->setText(stored.isNull() ? QString() : stored.toString());
            return;
        }
    }
    // Without a stored answer the field is emptied, so that text from an earlier task does not
    // stay in it.
    m_answer->clear();
}

QString ImageSizeExerciseScreenModel::applySolution()
{
    // After the dialog the learner's text stays and the expected line shows the solution; only
    // a review fills the field in.
    if (locked())
        m_answer->setText(QString::number(m_question.answer));
    // expectedLine also depends on whether the solution is shown, which can change while
    // m_question stays the same, so the page has to be told to read it again.
    Q_EMIT taskChanged();
    return {};
}

QList<TypedNumberText> ImageSizeExerciseScreenModel::typedNumbers() const
{
    // The text is passed as typed, without the trimming that checkAnswer does.
    return {TypedNumberText{m_answer->text(), unit()}};
}
