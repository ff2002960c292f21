/*
 * Builds the flat list of rows that QML shows as a two-level category tree. rows() puts it
 * together afresh on each read from the provider's categories, the current language and
 * m_expanded, the only state kept here. toggle() changes that state, and rowsChanged tells QML to
 * read again.
 */
#include "hierarchical_category_picker.h"

#include "l10n/quiz_label_localizations.h"
#include "providers/app_l10n.h"
#include "modules/quiz/services/quiz_home_logic.h"
#include "services/quiz_provider.h"

#include <QVariantMap>

HierarchicalCategoryPickerModel::HierarchicalCategoryPickerModel(QObject *parent) : QObject(parent)
{
    // Signal connected to signal: new question data or another language makes QML read the rows
    // again, with fresh counts and labels.
    connect(QuizProvider::instance(), &QuizProvider::changed, this, &HierarchicalCategoryPickerModel::rowsChanged);
    connect(AppL10n::instance(), &AppL10n::changed, this, &HierarchicalCategoryPickerModel::rowsChanged);
}

QVariantList HierarchicalCategoryPickerModel::rows() const
{
    const QuizProvider *quiz = QuizProvider::instance();
    const QString language = AppL10n::instance()->language();
    QVariantList out;
    out.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("all")},
                           {QStringLiteral("main"), QStringLiteral("ALL")},
                           {QStringLiteral("sub"), QString()},
                           {QStringLiteral("icon"), QStringLiteral("quiz")},
                           {QStringLiteral("count"), int(quiz->questions().size())},
                           {QStringLiteral("hasSub"), false},
                           {QStringLiteral("expanded"), false}});
    // With two main categories, one of them expanded with three subcategories, the list has 1 + 2
    // + 3 = 6 rows.
    for (const QString &main : QuizHome::pickerCategoryOrder(quiz->oberkategorien())) {
        const bool hasSub = quiz->hasUnterkategorien(main);
        // A category that has lost its subcategories shows as collapsed even if m_expanded still
        // names it.
        const bool isExpanded = hasSub && m_expanded == main;
        // "main" keeps the untranslated name, which toggle() needs; only "label" depends on the
        // language.
        out.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("main")},
                               {QStringLiteral("main"), main},
                               {QStringLiteral("sub"), QString()},
                               {QStringLiteral("label"), QuizLabelLocalizations::quizCategoryLabel(language, main)},
                               {QStringLiteral("icon"), QuizHome::categoryIcon(main)},
                               {QStringLiteral("count"), quiz->getOberkategorieQuestionCount(main)},
                               {QStringLiteral("hasSub"), hasSub},
                               {QStringLiteral("expanded"), isExpanded}});
        if (!isExpanded)
            continue;
        for (const QString &sub : quiz->getUnterkategorien(main)) {
            out.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("sub")},
                                   {QStringLiteral("main"), main},
                                   {QStringLiteral("sub"), sub},
                                   {QStringLiteral("label"), QuizLabelLocalizations::quizSubcategoryLabel(language, sub)},
                                   {QStringLiteral("icon"), QStringLiteral("subdirectory_arrow_right")},
                                   {QStringLiteral("count"), quiz->getUnterkategorieQuestionCount(main, sub)},
                                   {QStringLiteral("hasSub"), false},
                                   {QStringLiteral("expanded"), false}});
        }
    }
    return out;
}

void HierarchicalCategoryPickerModel::toggle(const QString &main)
{
    if (!QuizProvider::instance()->hasUnterkategorien(main))
        return;
    // An empty optional equals no string, so the first call expands. Since one name is stored,
    // expanding B while A is open closes A.
    if (m_expanded == main)
        m_expanded.reset();
    else
        m_expanded = main;
    Q_EMIT rowsChanged();
}
